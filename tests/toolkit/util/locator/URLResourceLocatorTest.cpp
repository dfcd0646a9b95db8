#include <gtest/gtest.h>

#include <string>

#include "support/StdoutCapture.h"
#include "support/StreamText.h"
#include "support/URLHandlerDoubles.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/URLResourceLocator.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::util::locator::ResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::URLResourceLocator;
using com::kest::map::tarnel::util::locator::URLResourceLocatorPtr;

namespace {
lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }
constexpr const char* kPackage = "velmo.test.urlloc";
}  // namespace

TEST(URLResourceLocatorTest, URLsAndStreamsBelowTheBase) {
    const URLResourceLocatorPtr u(new URLResourceLocator(text("tweb://h/maps")));
    const ResourceLocatorPtr r(static_cast<const lang::ObjectPtr&>(u));
    EXPECT_TRUE(r->getURL(text("a.sdf")).isNull());
    EXPECT_TRUE(r->openStream(text("a.sdf")).isNull());

    velmo::test::setHandlerPackages(kPackage);
    velmo::test::registerHandler<velmo::test::RecordingHandler>(kPackage, "tweb");
    EXPECT_EQ(std::string(r->getURL(text("a.sdf"))->toExternalForm()->toUTF8()), "tweb://h/maps/a.sdf");
    // The handler's connection serves the URL's file text.
    EXPECT_EQ(velmo::test::readAll(r->openStream(text("a.sdf"))), "/maps/a.sdf");
    EXPECT_TRUE(r->getFile(text("a.sdf")).isNull());
    EXPECT_TRUE(r->getFiles(text("a.sdf")).isNull());
    EXPECT_TRUE(r->getImage(text("a.sdf")).isNull());
    EXPECT_TRUE(r->createImage(lang::ByteArrayPtr(new lang::ByteArray(1))).isNull());
    EXPECT_EQ(std::string(u->toString()->toUTF8()), "com.kest.map.tarnel.util.locator.URLResourceLocator(tweb://h/maps)");
    const URLResourceLocatorPtr copy(u->clone());
    EXPECT_EQ(std::string(copy->getURL(text("b"))->toExternalForm()->toUTF8()), "tweb://h/maps/b");
}

// A failing stream is turned into null, its stack trace on standard output.
TEST(URLResourceLocatorTest, StreamErrorsGiveNull) {
    velmo::test::setHandlerPackages(kPackage);
    velmo::test::registerHandler<velmo::test::FailingStreamHandler>(kPackage, "tdown");
    const URLResourceLocatorPtr u(new URLResourceLocator());
    velmo::test::StdoutCapture out;
    EXPECT_TRUE(u->openStream(text("tdown://h/a.sdf")).isNull());
    EXPECT_NE(out.text().find("unreachable"), std::string::npos) << out.text();
}
