#include <gtest/gtest.h>

#include <string>

#include "support/StreamText.h"
#include "support/TemporaryDirectory.h"
#include "support/URLHandlerDoubles.h"
#include "support/UserDirectory.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/ClasspathResourceLocator.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::util::locator::ClasspathResourceLocator;
using com::kest::map::tarnel::util::locator::ClasspathResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::ResourceLocatorPtr;

namespace {
lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }
}  // namespace

// The class path is the working directory; its resources are streams only.
TEST(ClasspathResourceLocatorTest, StreamsOnly) {
    velmo::test::TemporaryDirectory root;
    root.writeFile("a.sdf", "a");
    const velmo::test::UserDirectory user(root.path());
    const ClasspathResourceLocatorPtr c(new ClasspathResourceLocator());
    const ResourceLocatorPtr r(static_cast<const lang::ObjectPtr&>(c));
    EXPECT_EQ(velmo::test::readAll(r->openStream(text("a.sdf"))), "a");
    EXPECT_EQ(velmo::test::readAll(r->openStream(text("/a.sdf"))), "a");
    EXPECT_TRUE(r->getFile(text("a.sdf")).isNull());
    EXPECT_TRUE(r->getFiles(text("a.sdf")).isNull());
    EXPECT_TRUE(r->getImage(text("a.sdf")).isNull());
    EXPECT_TRUE(r->createImage(lang::ByteArrayPtr(new lang::ByteArray(1))).isNull());
    EXPECT_EQ(std::string(c->toString()->toUTF8()), "com.kest.map.tarnel.util.locator.ClasspathResourceLocator");
}

// URLs come from the runtime's class resources: none without a handler for the name.
TEST(ClasspathResourceLocatorTest, URLsThroughTheClassResources) {
    const ClasspathResourceLocatorPtr c(new ClasspathResourceLocator());
    for (const char* name : {"a.sdf", "/a.sdf", "http://h/a.sdf", "tcp://h/a.sdf"}) {
        EXPECT_TRUE(c->getURL(text(name)).isNull()) << name;
    }
    velmo::test::setHandlerPackages("velmo.test.cpurl");
    velmo::test::registerHandler<velmo::test::RecordingHandler>("velmo.test.cpurl", "tcp");
    velmo::test::registerHandler<velmo::test::RecordingHandler>("velmo.test.cpurl", "http");
    const auto url = c->getURL(text("tcp://h/a.sdf"));
    ASSERT_FALSE(url.isNull());
    EXPECT_EQ(std::string(url->toExternalForm()->toUTF8()), "tcp://h/a.sdf");
    EXPECT_TRUE(c->getURL(text("http://h/a.sdf")).isNull());
    EXPECT_TRUE(c->getURL(lang::StringPtr()).isNull());
}
