#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "support/ClassRegistrations.h"
#include "support/Failures.h"
#include "support/URLHandlerDoubles.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassLoader.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/MalformedURLException.h"
#include "tolv/base/java/net/URL.h"
#include "tolv/base/java/util/SystemClassLoader.h"

using namespace tolv::base::java;
using lang::String;
using lang::StringPtr;
using net::URL;
using net::URLPtr;
using velmo::test::FailingParseHandler;
using velmo::test::NotAHandler;
using velmo::test::NullConnectionHandler;
using velmo::test::ParseFailure;
using velmo::test::RecordingHandler;
using velmo::test::registerClass;
using velmo::test::registerHandler;
using velmo::test::setHandlerPackages;

namespace {

StringPtr text(const char* s) { return s == nullptr ? StringPtr() : String::fromUTF8(s); }

std::string utf8(const StringPtr& s) { return s.isNull() ? std::string("<null>") : std::string(s->toUTF8()); }

// The default package that the handler lookup always tries last.
constexpr const char* kDefaultPackage = "sun.net.www.protocol";

// The message of the MalformedURLException that making a URL from spec throws.
std::string failure(const StringPtr& spec) {
    return velmo::test::failureOf<net::MalformedURLExceptionPtr>([&] { URLPtr(new URL(spec)); });
}

URLPtr url(const char* spec) { return URLPtr(new URL(text(spec))); }

std::string readAll(const io::InputStreamPtr& in) {
    std::string bytes;
    for (std::int32_t c = in->read(); c != -1; c = in->read()) bytes += static_cast<char>(c);
    return bytes;
}

struct UrlParseCase {
    const char* spec;
    const char* protocol;
    std::int32_t start;
    std::int32_t limit;
    const char* ref;
    const char* message;
};

// Made by tools/NetMathOracle.java (url) under OpenJDK 17, which hands each text to a recording
// handler through new URL(null, spec, handler).
const UrlParseCase kUrlParseCases[] = {
    {"  URL:HTTP://host/path  ", "http", 11, 22, nullptr, nullptr},
    {"url:file:x", "file", 9, 10, nullptr, nullptr},
    {"uRl:TProto:data/x.txt", "tproto", 11, 21, nullptr, nullptr},
    {"Tproto:data/x.txt#ref#more", "tproto", 7, 17, "ref#more", nullptr},
    {"tproto:data#frag   ", "tproto", 7, 11, "frag", nullptr},
    {"tproto:", "tproto", 7, 7, nullptr, nullptr},
    {"tproto:#", "tproto", 7, 7, "", nullptr},
    {"\x09"
     "tproto:x\x0a"
     "",
     "tproto", 8, 9, nullptr, nullptr},
    {"  tproto:x#y  ", "tproto", 9, 10, "y", nullptr},
    {"tproto:a/b:c", "tproto", 7, 12, nullptr, nullptr},
    {"mailto:someone", "mailto", 7, 14, nullptr, nullptr},
    {"tproto://h:80/f?q#r", "tproto", 7, 17, "r", nullptr},
    {"tproto:x#", "tproto", 7, 8, "", nullptr},
    {"a/b:c", nullptr, -1, -1, nullptr, "no protocol: a/b:c"},
    {" /x:y ", nullptr, -1, -1, nullptr, "no protocol:  /x:y "},
    {"#tproto:x", nullptr, -1, -1, nullptr, "no protocol: #tproto:x"},
    {"url:#x", nullptr, -1, -1, nullptr, "no protocol: url:#x"},
    {"", nullptr, -1, -1, nullptr, "no protocol: "},
    {"   ", nullptr, -1, -1, nullptr, "no protocol:    "},
    {"URL:", nullptr, -1, -1, nullptr, "no protocol: URL:"},
    {"nocolon", nullptr, -1, -1, nullptr, "no protocol: nocolon"},
};

// The parse table needs a handler for each of its protocols.
void registerTableHandlers() {
    for (const char* protocol : {"http", "file", "tproto", "mailto"})
        registerHandler<RecordingHandler>(kDefaultPackage, protocol);
}

void expectParseTable() {
    for (const UrlParseCase& c : kUrlParseCases) {
        SCOPED_TRACE(c.spec);
        if (c.message != nullptr) {
            EXPECT_EQ(failure(text(c.spec)), c.message);
            continue;
        }
        RecordingHandler::calls.clear();
        const URLPtr u = url(c.spec);
        ASSERT_EQ(RecordingHandler::calls.size(), 1u);
        EXPECT_EQ(RecordingHandler::calls[0].spec, c.spec);
        EXPECT_EQ(RecordingHandler::calls[0].start, c.start);
        EXPECT_EQ(RecordingHandler::calls[0].limit, c.limit);
        EXPECT_EQ(utf8(u->getProtocol()), c.protocol);
        EXPECT_EQ(utf8(u->getRef()), c.ref == nullptr ? "<null>" : c.ref);
    }
}

}  // namespace

TEST(URLTest, ClassesAreDeclaredWithTheirNamesAndSuperclasses) {
    // Made first: this test executable links only the classes it uses.
    URL::classInfo();
    net::URLStreamHandler::classInfo();
    net::URLConnection::classInfo();
    net::MalformedURLException::classInfo();
    const lang::ClassPtr& factory = net::URLStreamHandlerFactory::classInfo();
    const velmo::test::RegisteredClass table[] = {
        {"tolv.base.java.net.URL", "tolv.base.java.lang.Object", "tolv.base.java.io.Serializable", false},
        {"tolv.base.java.net.URLStreamHandler", "tolv.base.java.lang.Object", nullptr, false},
        {"tolv.base.java.net.URLConnection", "tolv.base.java.lang.Object", nullptr, false},
        {"tolv.base.java.net.URLStreamHandlerFactory", "tolv.base.java.lang.Interface", nullptr, false},
        {"tolv.base.java.net.MalformedURLException", "tolv.base.java.io.IOException", nullptr, true},
    };
    for (const velmo::test::RegisteredClass& c : table) velmo::test::expectRegistered(c);
    EXPECT_TRUE(factory->isInterface());
    EXPECT_FALSE(URL::classInfo()->isInterface());
}

TEST(URLTest, WithoutHandlersEveryTextFails) {
    struct Case {
        const char* spec;
        const char* message;
    };
    const Case table[] = {
        {"  URL:HTTP://host/path  ", "unknown protocol: http"},
        {"http://x", "unknown protocol: http"},
        {"URL:FILE:x", "unknown protocol: file"},
        {"file:a/b.txt", "unknown protocol: file"},
        {"a/b:c", "no protocol: a/b:c"},
        {" /x:y ", "no protocol:  /x:y "},
        {"#http:x", "no protocol: #http:x"},
        {"", "no protocol: "},
        {"  ", "no protocol:   "},
        // Protocols need not start with a letter here, and may hold blanks.
        {"url: tproto:x", "unknown protocol:  tproto"},
        {"1abc:x", "unknown protocol: 1abc"},
        {":x", "unknown protocol: "},
    };
    for (const Case& c : table) EXPECT_EQ(failure(text(c.spec)), c.message) << c.spec;
    // A null text fails as any other exception does: the URL text, ": " and the exception's text.
    EXPECT_EQ(failure(StringPtr()), "(null): tolv.base.java.lang.NullPointerException");
    EXPECT_EQ(URL::handlers()->size(), 0);
}

TEST(URLTest, HandlerIsLookedUpInTheListedPackagesThenTheDefault) {
    setHandlerPackages(" a | b ");
    registerHandler<RecordingHandler>("b", "p1");
    registerClass("a.p2.Handler", &velmo::test::makeInstance<NotAHandler>, "tolv.base.java.lang.Object");
    registerHandler<RecordingHandler>("b", "p2");
    registerClass("a.p3.Handler", nullptr);
    registerHandler<RecordingHandler>("b", "p3");
    registerClass("a.p4.Handler", &velmo::test::makeInstance<NotAHandler>, "tolv.base.java.lang.Object");
    registerHandler<RecordingHandler>(kDefaultPackage, "p5");
    registerHandler<RecordingHandler>("elsewhere", "p6");
    // A factory that fails with an exception counts as no class; "NOT IMPLEMENTED" passes out.
    registerClass("a.p7.Handler", []() -> lang::Object* {
        throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
    });
    registerHandler<RecordingHandler>("b", "p7");
    registerClass("a.p8.Handler", []() -> lang::Object* { lang::throwNotImplemented(); });
    registerHandler<RecordingHandler>("b", "p8");

    for (const char* protocol : {"p1", "p2", "p3", "p5", "p7"}) {
        SCOPED_TRACE(protocol);
        const net::URLStreamHandlerPtr handler = URL::getURLStreamHandler(text(protocol));
        EXPECT_NE(dynamic_cast<RecordingHandler*>(handler.get()), nullptr);
        EXPECT_EQ(URL::handlers()->get(text(protocol)).get(), handler.get());
    }
    EXPECT_EQ(failure(text("p4:x")), "unknown protocol: p4");
    EXPECT_EQ(failure(text("p6:x")), "unknown protocol: p6");
    EXPECT_THROW(url("p8:x"), char*);
    EXPECT_TRUE(URL::handlers()->get(text("p8")).isNull());
    // A failed lookup is not remembered: a handler registered later is found.
    EXPECT_TRUE(URL::handlers()->get(text("p4")).isNull());
    registerHandler<RecordingHandler>("b", "p4");
    EXPECT_FALSE(URL::getURLStreamHandler(text("p4")).isNull());
}

TEST(URLTest, WithThePropertyUnsetOnlyTheDefaultPackageIsTried) {
    EXPECT_TRUE(lang::System::getProperty(URL::protocolPathProp()).isNull());
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    registerHandler<RecordingHandler>("a", "other");
    EXPECT_EQ(utf8(url("tproto:x")->getProtocol()), "tproto");
    EXPECT_EQ(failure(text("other:x")), "unknown protocol: other");
}

TEST(URLTest, HandlerParsesBetweenStartAndLimit) {
    registerTableHandlers();
    expectParseTable();
}

// Under Turkish case rules "FILE" would lower-case to "f\u0131le".
TEST(URLTest, ProtocolCaseIgnoresTheProcessLocale) {
    const char* const locales[] = {"tr_TR.UTF-8", "de_DE.UTF-8"};
    for (const char* locale : locales) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        EXPECT_EQ(failure(text("URL:FILE:x")), "unknown protocol: file") << locale;
    }
    registerTableHandlers();
    for (const char* locale : locales) {
        SCOPED_TRACE(locale);
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        expectParseTable();
    }
    std::setlocale(LC_ALL, "C");
}

TEST(URLTest, ExceptionsOfTheHandlersParse) {
    registerHandler<FailingParseHandler<ParseFailure::IO>>(kDefaultPackage, "tio");
    registerHandler<FailingParseHandler<ParseFailure::Malformed>>(kDefaultPackage, "tbad");
    registerHandler<FailingParseHandler<ParseFailure::NotImplemented>>(kDefaultPackage, "tni");
    // Other exceptions are wrapped with the URL text as passed in, blanks included.
    EXPECT_EQ(failure(text(" tio:abc ")), " tio:abc : tolv.base.java.io.IOException: x");
    try {
        url("tbad:abc");
        ADD_FAILURE() << "no exception";
    } catch (const net::MalformedURLExceptionPtr& e) {
        EXPECT_EQ(e.get(), FailingParseHandler<ParseFailure::Malformed>::thrown.get());
    }
    EXPECT_THROW(url("tni:abc"), char*);
}

TEST(URLTest, OneHandlerInstanceServesItsProtocol) {
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    const URLPtr a = url("tproto://a/x");
    const URLPtr b = url("TPROTO://b/y");
    EXPECT_EQ(RecordingHandler::instances.load(), 1);
    EXPECT_EQ(URL::getURLStreamHandler(text("tproto")).get(), URL::handlers()->get(text("tproto")).get());
    EXPECT_EQ(RecordingHandler::instances.load(), 1);
    EXPECT_EQ(RecordingHandler::calls.size(), 2u);
}

TEST(URLTest, PartsAndTextFormComeFromTheHandler) {
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    const URLPtr u = url("tproto://host:8080/dir/file.txt#part");
    EXPECT_EQ(utf8(u->getProtocol()), "tproto");
    EXPECT_EQ(utf8(u->getHost()), "host");
    EXPECT_EQ(u->getPort(), 8080);
    EXPECT_EQ(utf8(u->getFile()), "/dir/file.txt");
    EXPECT_EQ(utf8(u->getRef()), "part");
    EXPECT_EQ(utf8(u->toString()), "tproto://host:8080/dir/file.txt#part");
    EXPECT_EQ(utf8(u->toExternalForm()), utf8(u->toString()));
    EXPECT_TRUE(io::Serializable::classInfo()->isInstance(lang::ObjectPtr(u)));
    // The copy shares the texts and the handler.
    const URLPtr copy(u->clone());
    EXPECT_EQ(copy->getHost().get(), u->getHost().get());
    EXPECT_EQ(copy->getPort(), 8080);
    EXPECT_EQ(utf8(copy->toString()), utf8(u->toString()));
    EXPECT_TRUE(copy->equals(lang::ObjectPtr(u)));
    EXPECT_THROW(u->writeObject(lang::ObjectPtr()), char*);
    EXPECT_THROW(u->readObject(lang::ObjectPtr()), char*);
}

TEST(URLTest, HashIsTheXorOfHostFileAndProtocolHashes) {
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    // Java String hashes worked out by hand (python3): "host.example" 0xf6efef24, "/file"
    // 0x02c6462b, "tproto" 0xcc51f1f4; the XOR is 947411195.
    const URLPtr u = url("tproto://Host.Example:80/file#r");
    EXPECT_EQ(u->hashCode(), 947411195);
    // Port and ref take no part; a null host and file count 0.
    EXPECT_EQ(url("tproto://host.example:81/file#other")->hashCode(), 947411195);
    EXPECT_EQ(url("tproto://host.example/file")->hashCode(), 947411195);
    EXPECT_EQ(url("tproto:")->hashCode(), -867044876);
    // set leaves the cached value.
    u->set(text("tproto"), text("else"), 80, text("/other"), StringPtr());
    EXPECT_EQ(u->hashCode(), 947411195);
    EXPECT_EQ(utf8(u->getHost()), "else");
}

TEST(URLTest, EqualityIsAsymmetricOverTheRef) {
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    const URLPtr withRef = url("tproto://h/f#r");
    const URLPtr without = url("tproto://h/f");
    EXPECT_FALSE(withRef->equals(lang::ObjectPtr(without)));
    EXPECT_TRUE(without->equals(lang::ObjectPtr(withRef)));
    EXPECT_TRUE(withRef->equals(lang::ObjectPtr(url("tproto://h/f#r"))));
    EXPECT_FALSE(withRef->equals(lang::ObjectPtr(url("tproto://h/f#s"))));
    EXPECT_FALSE(withRef->equals(lang::ObjectPtr(url("tproto://h/g#r"))));
    EXPECT_FALSE(without->equals(lang::ObjectPtr()));
    EXPECT_FALSE(without->equals(lang::ObjectPtr(text("tproto://h/f"))));
}

TEST(URLTest, SameFileComparesProtocolHostPortAndFile) {
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    registerHandler<RecordingHandler>(kDefaultPackage, "tother");
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case table[] = {
        {"tproto://1.2.3.4/f", "tproto://001.002.003.004/f#x", true},  // dotted quads, no lookup
        {"tproto://1.2.3.4/f", "tproto://1.2.3.5/f", false},
        {"tproto://a/f", "tproto://a/f", true},
        {"tproto://a/f", "tproto://b/f", false},  // names are never resolved here
        {"tproto://a/f", "tproto://A/f", false},
        {"tproto:/f", "tproto:/f", true},      // both hosts null
        {"tproto:/f", "tproto://a/f", false},  // a null host and a name
        {"tproto://a", "tproto://a", true},    // both files null
        {"tproto://a", "tproto://a/f", false},
        {"tproto://a:1/f", "tproto://a:2/f", false},
        {"tproto://a/f", "tother://a/f", false},
    };
    for (const Case& c : table) {
        EXPECT_EQ(url(c.a)->sameFile(url(c.b)), c.same) << c.a << " " << c.b;
        EXPECT_EQ(url(c.b)->sameFile(url(c.a)), c.same) << c.b << " " << c.a;
    }
}

TEST(URLTest, HostsAreEqualAsTextsOrAsDottedQuads) {
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    const URLPtr u = url("tproto:x");
    struct Case {
        const char* h1;
        const char* h2;
        bool equal;
    };
    const Case table[] = {
        {nullptr, nullptr, true},
        {"a", "a", true},
        {"", "", true},
        {"1.2.3.4", "001.002.003.004", true},
        {"1.2.3.4", "1.2.3.5", false},
        {"a", "b", false},
        {"", "a", false},
        {nullptr, "1.2.3.4", false},
        {"1.2.3.4", "", false},
        {"localhost", "127.0.0.1", false},
    };
    for (const Case& c : table) {
        EXPECT_EQ(u->hostsEqual(text(c.h1), text(c.h2)), c.equal)
            << (c.h1 ? c.h1 : "<null>") << " " << (c.h2 ? c.h2 : "<null>");
    }
}

TEST(URLTest, OpenStreamReadsTheConnection) {
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    registerHandler<NullConnectionHandler>(kDefaultPackage, "tnull");
    EXPECT_EQ(readAll(url("tproto://h/some/data.txt")->openStream()), "/some/data.txt");
    EXPECT_FALSE(url("tproto:x")->openConnection().isNull());
    const URLPtr none = url("tnull:x");
    EXPECT_TRUE(none->openConnection().isNull());
    EXPECT_THROW(none->openStream(), lang::NullPointerExceptionPtr);
}

TEST(URLTest, ConnectionKeepsTheInputFlagAndRequestProperties) {
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    const net::URLConnectionPtr c = url("tproto://h/x")->openConnection();
    ASSERT_FALSE(c.isNull());
    EXPECT_FALSE(c->getDoInput());
    c->setDoInput(true);
    EXPECT_TRUE(c->getDoInput());
    c->setDoInput(false);
    EXPECT_FALSE(c->getDoInput());

    EXPECT_TRUE(c->getRequestProperty(text("Referer")).isNull());
    c->setRequestProperty(text("Referer"), text("http://a/"));
    c->setRequestProperty(text("Accept"), text("*/*"));
    c->setRequestProperty(text("Referer"), text("http://b/"));
    EXPECT_EQ(utf8(c->getRequestProperty(text("Referer"))), "http://b/");
    EXPECT_EQ(utf8(c->getRequestProperty(text("Accept"))), "*/*");
    // Names are exact texts.
    EXPECT_TRUE(c->getRequestProperty(text("referer")).isNull());
    EXPECT_THROW(c->setRequestProperty(StringPtr(), text("v")), lang::NullPointerExceptionPtr);
    EXPECT_THROW(c->setRequestProperty(text("n"), StringPtr()), lang::NullPointerExceptionPtr);
    // Each connection has its own settings.
    const net::URLConnectionPtr other = url("tproto://h/x")->openConnection();
    EXPECT_FALSE(other->getDoInput());
    EXPECT_TRUE(other->getRequestProperty(text("Accept")).isNull());
}

TEST(URLTest, ResourceLookupsReachTheHandler) {
    const lang::InterfaceSlot none[] = {{nullptr, 0}};
    const lang::ClassPtr xyz(new lang::Class("x.y.Z", nullptr, nullptr, true, none));
    // Without a handler every name gives null.
    for (const char* name : {"a/b.txt", "file:a/b.txt", "tproto:data/x.txt"}) {
        EXPECT_TRUE(lang::ClassLoader::getSystemResource(text(name)).isNull()) << name;
    }
    registerHandler<RecordingHandler>(kDefaultPackage, "tproto");
    const URLPtr found[] = {
        lang::ClassLoader::getSystemResource(text("tproto:data/x.txt")),
        util::SystemClassLoader::getInstance()->getResource(text("tproto:data/x.txt")),
        xyz->getResource(text("/tproto:data/x.txt")),
    };
    for (const URLPtr& u : found) {
        ASSERT_FALSE(u.isNull());
        EXPECT_EQ(readAll(u->openStream()), "data/x.txt");
    }
    // A relative name gets the package path in front, before any protocol.
    EXPECT_TRUE(xyz->getResource(text("tproto:data/x.txt")).isNull());
    EXPECT_TRUE(xyz->getResource(text("c.txt")).isNull());
    // Every failure of making the URL is null here, "NOT IMPLEMENTED" included.
    registerHandler<FailingParseHandler<ParseFailure::NotImplemented>>(kDefaultPackage, "tni");
    EXPECT_TRUE(lang::ClassLoader::getSystemResource(text("tni:x")).isNull());
    EXPECT_THROW(url("tni:x"), char*);
}
