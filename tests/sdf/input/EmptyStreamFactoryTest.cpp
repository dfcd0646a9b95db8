#include <gtest/gtest.h>

#include "sdf/input/EmptyStreamFactory.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/String.h"

using com::kest::sdf::input::EmptyStreamFactory;
using com::kest::sdf::input::StreamFactory;
using com::kest::sdf::input::StreamFactoryPtr;
using tolv::base::java::lang::String;
using tolv::base::java::lang::StringPtr;

TEST(EmptyStreamFactoryTest, HasNoResources) {
    const StreamFactoryPtr factory(new EmptyStreamFactory());
    for (const char* name : {"", "a.sdf", "/etc/hostname", "http://x/y"}) {
        EXPECT_TRUE(factory->openStream(String::fromUTF8(name)).isNull()) << name;
    }
    EXPECT_TRUE(factory->openStream(StringPtr()).isNull());
}

// The interface's own operation is for implementing classes to give.
TEST(EmptyStreamFactoryTest, InterfaceOperationIsNotImplemented) {
    struct Bare : StreamFactory {};
    Bare bare;
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare.StreamFactory::openStream(String::fromUTF8("a")); }));
}
