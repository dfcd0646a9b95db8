#include <gtest/gtest.h>

#include <string>

#include "support/StdoutCapture.h"
#include "support/StreamText.h"
#include "support/URLHandlerDoubles.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/HttpResourceLocator.h"

namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;
namespace net = tolv::base::java::net;
using com::kest::map::tarnel::util::locator::HttpResourceLocator;
using com::kest::map::tarnel::util::locator::HttpResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::URLLocatorPtr;
using velmo::test::ServingHandler;

namespace {

lang::StringPtr text(const char* s) { return s == nullptr ? lang::StringPtr() : lang::String::fromUTF8(s); }

std::string urlText(const net::URLPtr& u) { return u.isNull() ? "(null)" : std::string(u->toExternalForm()->toUTF8()); }

constexpr const char* kPackage = "velmo.test.httploc";

class HttpResourceLocatorTest : public testing::Test {
protected:
    HttpResourceLocatorTest() {
        velmo::test::setHandlerPackages(kPackage);
        velmo::test::registerHandler<ServingHandler>(kPackage, "http");
        velmo::test::registerHandler<ServingHandler>(kPackage, "tweb");
    }
    const HttpResourceLocatorPtr locator_{new HttpResourceLocator(text("http://maps.example/base"), lang::StringPtr())};
};

}  // namespace

// Gateway URLs and tags from an independent Python 3 script:
//   M = 0x9E3779B9; h = r = 0; per byte: h = (((h << 8) & 0xFFFFFFFF) | byte) ^ M; r ^= h
//   prefix + base64.b64encode(struct.pack('<I', r) + url_bytes)
TEST_F(HttpResourceLocatorTest, GatewayRewrite) {
    struct Case {
        const char* host;    // gateway host, null: none
        const char* prefix;  // gateway prefix, null: no gateway
        const char* name;
        const char* url;
    };
    const Case cases[] = {
        {"gw.example", nullptr, "a.sdf", "http://maps.example/base/a.sdf"},
        {"gw.example", "http://gw.example/g?q=", "http://gw.example/direct.sdf", "http://gw.example/direct.sdf"},
        {"gw.example", "http://gw.example/g?q=", "a.sdf",
         "http://gw.example/g?q=QJ87v2h0dHA6Ly9tYXBzLmV4YW1wbGUvYmFzZS9hLnNkZg=="},
        {nullptr, "http://gw.example/g?q=", "http://other.example/x.sdf",
         "http://gw.example/g?q=CNdz92h0dHA6Ly9vdGhlci5leGFtcGxlL3guc2Rm"},
        // No host counts as another host.
        {"gw.example", "http://gw.example/g?q=", "tweb:/nohost.sdf", "http://gw.example/g?q=T5A0sHR3ZWI6L25vaG9zdC5zZGY="},
        // The host comparison is exact.
        {"MAPS.example", "http://gw.example/g?q=", "a.sdf",
         "http://gw.example/g?q=QJ87v2h0dHA6Ly9tYXBzLmV4YW1wbGUvYmFzZS9hLnNkZg=="},
        {"maps.example", "http://gw.example/g?q=", "a.sdf", "http://maps.example/base/a.sdf"},
    };
    const URLLocatorPtr urls(static_cast<const lang::ObjectPtr&>(locator_));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        locator_->setGateway(text(c.host), text(c.prefix));
        EXPECT_EQ(urlText(urls->getURL(text(c.name))), c.url);
    }
}

TEST_F(HttpResourceLocatorTest, RequestTags) {
    struct Case {
        const char* bytes;
        std::int32_t tag;
    };
    // From the Python script above.
    const Case cases[] = {{"", 0}, {"a", -1640531496}, {"http://maps.example/base/a.sdf", -1086611648}};
    for (const Case& c : cases) {
        const std::string s = c.bytes;
        const lang::ByteArrayPtr b(new lang::ByteArray(static_cast<std::int32_t>(s.size()), s.data()));
        EXPECT_EQ(locator_->requestTag(b), c.tag) << c.bytes;
    }
}

// Every rejected gateway URL gives null and prints its stack trace.
TEST_F(HttpResourceLocatorTest, InvalidPrefix) {
    locator_->setGateway(lang::StringPtr(), text("nowhere"));
    velmo::test::StdoutCapture out;
    EXPECT_TRUE(locator_->getURL(text("a.sdf")).isNull());
    EXPECT_TRUE(locator_->openStream(text("a.sdf")).isNull());
    const std::string printed = out.text();
    std::size_t traces = 0;
    for (std::size_t at = printed.find("MalformedURLException"); at != std::string::npos;
         at = printed.find("MalformedURLException", at + 1)) {
        ++traces;
    }
    EXPECT_EQ(traces, 2u) << printed;
}

TEST_F(HttpResourceLocatorTest, ConnectionsReadInputAndCarryTheReferer) {
    ServingHandler::serve("http://maps.example/base/a.sdf", "a = \"1\"");
    EXPECT_EQ(velmo::test::readAll(locator_->openStream(text("a.sdf"))), "a = \"1\"");
    const net::URLConnectionPtr plain = locator_->openConnection(text("a.sdf"));
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(plain->getDoInput());
    EXPECT_TRUE(plain->getRequestProperty(text("Referer")).isNull());

    const HttpResourceLocatorPtr withReferer(
        new HttpResourceLocator(text("http://maps.example/base"), text("http://app.example/")));
    const net::URLConnectionPtr c = withReferer->openConnection(text("a.sdf"));
    EXPECT_TRUE(c->getDoInput());
    EXPECT_EQ(std::string(c->getRequestProperty(text("Referer"))->toUTF8()), "http://app.example/");
    // A copy keeps the base URL, the referer and the gateway.
    const HttpResourceLocatorPtr copy(withReferer->clone());
    EXPECT_EQ(std::string(copy->openConnection(text("a.sdf"))->getRequestProperty(text("Referer"))->toUTF8()),
              "http://app.example/");
    EXPECT_EQ(std::string(copy->toString()->toUTF8()),
              "com.kest.map.tarnel.util.locator.HttpResourceLocator(http://maps.example/base)");
    for (const net::URLConnectionPtr& made : ServingHandler::connections) EXPECT_TRUE(made->getDoInput());

    // Nothing is caught: a stream error reaches the caller.
    EXPECT_THROW(locator_->openStream(text("missing.sdf")), io::IOExceptionPtr);
    // Images and files are never found.
    EXPECT_TRUE(locator_->getImage(text("a.sdf")).isNull());
    EXPECT_TRUE(locator_->getFile(text("a.sdf")).isNull());
}

// A line break in the referer would add header lines: refused, no "Referer" set.
TEST_F(HttpResourceLocatorTest, LineBreaksInTheRefererAreRefused) {
    for (const char* referer : {"http://app.example/\r\nX-Evil: 1", "a\nb", "a\rb"}) {
        locator_->setReferer(text(referer));
        const std::size_t before = ServingHandler::connections.size();
        try {
            locator_->openConnection(text("a.sdf"));
            ADD_FAILURE() << "accepted " << referer;
        } catch (const lang::IllegalArgumentExceptionPtr& e) {
            EXPECT_EQ(std::string(e->getMessage()->toUTF8()), "referer contains a line break");
        }
        ASSERT_EQ(ServingHandler::connections.size(), before + 1);
        EXPECT_TRUE(ServingHandler::connections.back()->getRequestProperty(text("Referer")).isNull());
    }
}
