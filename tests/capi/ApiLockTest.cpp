#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "LockProbe.h"

namespace {

using com::kest::quor::capi::ApiLock;
using com::kest::quor::capi::apiMutex;

TEST(ApiLock, OwnerReentersThroughTheInterface) {
    ApiLock outer(apiMutex());
    QUOR_Constant c = QUOR_constantGet("QUOR_SEARCH_POINT");
    EXPECT_STREQ(QUOR_constantToString(c), "QUOR_SEARCH_POINT");
    EXPECT_TRUE(outer.owns_lock());
}

TEST(ApiLock, SecondThreadWaitsForTheOwner) {
    QUOR_Constant c = QUOR_constantGet("QUOR_SHAPE_ALL");
    EXPECT_TRUE(capitest::waitsForTheLock([c] { EXPECT_STREQ(QUOR_constantToString(c), "QUOR_SHAPE_ALL"); }));
}

TEST(ApiLock, UnwindingReleasesTheLock) {
    try {
        ApiLock lock(apiMutex());
        throw std::runtime_error("engine failure");
    } catch (const std::runtime_error&) {
    }
    bool taken = false;
    std::thread other([&] {
        taken = apiMutex().try_lock();
        if (taken) apiMutex().unlock();
    });
    other.join();
    EXPECT_TRUE(taken);
}

}  // namespace
