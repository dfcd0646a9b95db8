#include <gtest/gtest.h>

#include <string>

#include "sdf/input/URLStreamFactory.h"
#include "support/StdoutCapture.h"
#include "support/StreamText.h"
#include "support/URLHandlerDoubles.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace io = tolv::base::java::io;
using velmo::test::readAll;
namespace lang = tolv::base::java::lang;
using com::kest::sdf::input::URLStreamFactory;
using com::kest::sdf::input::URLStreamFactoryPtr;

namespace {

lang::StringPtr text(const char* s) { return s == nullptr ? lang::StringPtr() : lang::String::fromUTF8(s); }

constexpr const char* kPackage = "velmo.test.sdfurl";

}  // namespace

TEST(URLStreamFactoryTest, WithoutAHandlerNoTextIsAURL) {
    const URLStreamFactoryPtr f(new URLStreamFactory(text("tproto://h/maps")));
    for (const char* name : {"a.sdf", "tproto://h/a.sdf", "http://h/a.sdf", "file:///a.sdf"}) {
        EXPECT_TRUE(f->getURL(text(name)).isNull()) << name;
        EXPECT_TRUE(f->openStream(text(name)).isNull()) << name;
    }
    EXPECT_TRUE(f->getURL(lang::StringPtr()).isNull());
}

TEST(URLStreamFactoryTest, NamesBelowTheBaseURL) {
    velmo::test::setHandlerPackages(kPackage);
    velmo::test::registerHandler<velmo::test::RecordingHandler>(kPackage, "tproto");
    struct Case {
        const char* base;  // null: none
        const char* name;
        const char* url;   // null: no URL
    };
    const Case cases[] = {
        {"tproto://h/maps", "a.sdf", "tproto://h/maps/a.sdf"},
        {"tproto://h/maps/", "a.sdf", "tproto://h/maps//a.sdf"},
        {nullptr, "a.sdf", nullptr},
        {"tproto://h/maps", "tproto://other/b.sdf", "tproto://other/b.sdf"},
        {"noproto", "a.sdf", nullptr},
        {nullptr, "tproto:x", "tproto:x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base == nullptr ? "(none)" : c.base) + " | " + c.name);
        const URLStreamFactoryPtr f(c.base == nullptr ? new URLStreamFactory() : new URLStreamFactory(text(c.base)));
        const tolv::base::java::net::URLPtr url = f->getURL(text(c.name));
        if (c.url == nullptr) {
            EXPECT_TRUE(url.isNull());
        } else {
            ASSERT_FALSE(url.isNull());
            EXPECT_EQ(std::string(url->toExternalForm()->toUTF8()), c.url);
        }
    }
    // The test handler's stream is the URL's file part.
    const URLStreamFactoryPtr f(new URLStreamFactory(text("tproto://h/maps")));
    EXPECT_EQ(readAll(f->openStream(text("a.sdf"))), "/maps/a.sdf");
}

TEST(URLStreamFactoryTest, StreamErrorsPrintTheirTraceAndGiveNull) {
    velmo::test::setHandlerPackages(kPackage);
    velmo::test::registerHandler<velmo::test::FailingStreamHandler>(kPackage, "tfail");
    const URLStreamFactoryPtr f(new URLStreamFactory());
    velmo::test::StdoutCapture capture;
    EXPECT_TRUE(f->openStream(text("tfail://h/a.sdf")).isNull());
    lang::System::out()->flush();
    const std::string out = capture.text();
    // One trace: the runtime's trace is the exception's text line.
    EXPECT_EQ(out, "tolv.base.java.io.IOException: unreachable\n");
}

TEST(URLStreamFactoryTest, TextNamesTheBaseURL) {
    EXPECT_EQ(std::string(URLStreamFactoryPtr(new URLStreamFactory(text("http://x/")))->toString()->toUTF8()),
              "com.kest.sdf.input.URLStreamFactory(http://x/)");
    EXPECT_EQ(std::string(URLStreamFactoryPtr(new URLStreamFactory())->toString()->toUTF8()),
              "com.kest.sdf.input.URLStreamFactory((null))");
}
