#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "support/RuntimeThreads.h"
#include "support/URLHandlerDoubles.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/URL.h"

using namespace tolv::base::java;
using net::URL;
using net::URLPtr;
using velmo::test::RecordingHandler;

// Lookups are serialised on URL's class object: racing first uses make one handler, and the
// hash that racing threads cache is the same.
TEST(URLConcurrency, RacingLookupsMakeOneHandlerAndOneHash) {
    velmo::test::registerHandler<RecordingHandler>("sun.net.www.protocol", "tproto");
    std::atomic<std::int32_t> hashes[4];
    const URLPtr shared(new URL(lang::String::fromUTF8("tproto://host/file")));
    velmo::test::onRuntimeThreads(4, [&](int t) {
        const URLPtr own(new URL(lang::String::fromUTF8("tproto://other/file")));
        hashes[t] = shared->hashCode();
    });
    EXPECT_EQ(RecordingHandler::instances.load(), 1);
    for (const auto& h : hashes) EXPECT_EQ(h.load(), shared->hashCode());
}
