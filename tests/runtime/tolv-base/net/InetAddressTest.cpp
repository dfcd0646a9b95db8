#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "support/ClassRegistrations.h"
#include "support/Failures.h"
#include "support/URLHandlerDoubles.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/InetAddress.h"
#include "tolv/base/java/net/InetAddressImpl.h"
#include "tolv/base/java/net/URL.h"
#include "tolv/base/java/net/UnknownHostException.h"

using namespace tolv::base::java;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::String;
using lang::StringPtr;
using net::InetAddress;
using net::InetAddressPtr;
using velmo::test::notImplemented;

namespace {
// The message of the UnknownHostException that fn throws.
template <class Fn>
std::string unknownHost(Fn fn) {
    return velmo::test::failureOf<net::UnknownHostExceptionPtr>(fn);
}
}  // namespace

namespace {

StringPtr text(const char* s) { return s == nullptr ? StringPtr() : String::fromUTF8(s); }

ByteArrayPtr bytes(std::initializer_list<int> values) {
    ByteArrayPtr array(new ByteArray(static_cast<std::int32_t>(values.size())));
    std::int32_t i = 0;
    for (int v : values) array->data[i++] = static_cast<std::int8_t>(v);
    return array;
}

// Reads the protected fields of any address through member pointers.
class AddressProbe : public InetAddress {
public:
    static StringPtr hostNameOf(const InetAddressPtr& a) { return a.get()->*&AddressProbe::hostName; }
    static std::int32_t addressOf(const InetAddressPtr& a) { return a.get()->*&AddressProbe::address; }
    static std::int32_t familyOf(const InetAddressPtr& a) { return a.get()->*&AddressProbe::family; }
};

}  // namespace

TEST(InetAddressTest, DottedQuadsAreReadWithoutLookup) {
    struct Case {
        const char* host;
        bool isQuad;
        std::uint32_t address;
    };
    const Case table[] = {
        {"1.2.3.4", true, 0x01020304u},
        {"0.0.0.0", true, 0u},
        {"255.255.255.255", true, 0xFFFFFFFFu},
        {"127.0.0.1", true, 0x7F000001u},
        {"01.2.3.4", true, 0x01020304u},
        {"1.2.3.0004", true, 0x01020304u},
        {"192.168.000.255", true, 0xC0A800FFu},
        {"1.2.3", false, 0},
        {"1.2.3.4.", false, 0},
        {"1.2.3.4.5", false, 0},
        {"1..2.3", false, 0},
        {"1.2.3.256", false, 0},
        {"1a.2.3.4", false, 0},
        {".1.2.3", false, 0},
        {"1.2.3.", false, 0},
        {"99999999999.1.1.1", false, 0},
        {"1.2.3.4 ", false, 0},
        {"1.2.3.-4", false, 0},
        {"\xD9\xA3.2.3.4", false, 0},  // an Arabic-Indic digit: a digit, but not one of '0' to '9'
        {"localhost", false, 0},
        {"a.example", false, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.host);
        if (c.isQuad) {
            const InetAddressPtr a = InetAddress::getByName(text(c.host));
            EXPECT_EQ(static_cast<std::uint32_t>(a->hashCode()), c.address);
            EXPECT_TRUE(AddressProbe::hostNameOf(a).isNull());
        } else {
            EXPECT_EQ(unknownHost([&] { InetAddress::getByName(text(c.host)); }), c.host);
        }
    }
    EXPECT_EQ(InetAddress::getByName(text("255.255.255.255"))->hashCode(), -1);
    // Neither the quads nor the failed names are cached.
    EXPECT_EQ(InetAddress::addressCache()->size(), 0);
    EXPECT_EQ(unknownHost([] { InetAddress::getAllByName(text("a.example")); }), "a.example");
    EXPECT_EQ(InetAddress::addressCache()->size(), 0);
}

TEST(InetAddressTest, EmptyHostGivesTheLoopbackStaticWhichIsEmpty) {
    EXPECT_TRUE(InetAddress::getByName(text("")).isNull());
    EXPECT_TRUE(InetAddress::getByName(StringPtr()).isNull());
    EXPECT_THROW(InetAddress::getAllByName(StringPtr()), lang::NullPointerExceptionPtr);
}

TEST(InetAddressTest, SetUpStopsWithoutAnImplementation) {
    InetAddress::classInfo();
    EXPECT_TRUE(InetAddress::impl().isNull());
    EXPECT_TRUE(InetAddress::loopbackHost().isNull());
    EXPECT_TRUE(InetAddress::localHost().isNull());
    EXPECT_TRUE(InetAddress::anyLocalAddress().isNull());
    EXPECT_TRUE(InetAddress::unknownAddress().isNull());
    EXPECT_TRUE(InetAddress::unknownArray().isNull());
    EXPECT_EQ(InetAddress::addressCache()->size(), 0);
}

TEST(InetAddressTest, MulticastRange) {
    struct Case {
        const char* host;
        bool multicast;
    };
    const Case table[] = {{"224.0.0.0", true},        {"239.255.255.255", true}, {"230.1.2.3", true},
                          {"223.255.255.255", false}, {"240.0.0.0", false},      {"0.0.0.0", false},
                          {"255.255.255.255", false}};
    for (const Case& c : table)
        EXPECT_EQ(InetAddress::getByName(text(c.host))->isMulticastAddress(), c.multicast) << c.host;
}

TEST(InetAddressTest, EqualityAndHashUseTheAddressOnly) {
    const InetAddressPtr a(new InetAddress(text("one"), bytes({1, 2, 3, 4})));
    const InetAddressPtr b(new InetAddress(text("two"), bytes({1, 2, 3, 4})));
    const InetAddressPtr quad = InetAddress::getByName(text("1.2.3.4"));
    EXPECT_TRUE(a->equals(lang::ObjectPtr(b)));
    EXPECT_TRUE(b->equals(lang::ObjectPtr(quad)));
    EXPECT_EQ(a->hashCode(), b->hashCode());
    EXPECT_EQ(a->hashCode(), 0x01020304);
    EXPECT_FALSE(a->equals(lang::ObjectPtr(new InetAddress(text("one"), bytes({1, 2, 3, 5})))));
    EXPECT_FALSE(a->equals(lang::ObjectPtr()));
    EXPECT_FALSE(a->equals(lang::ObjectPtr(text("1.2.3.4"))));
}

TEST(InetAddressTest, ConstructorsWithoutImplementation) {
    const InetAddressPtr made(lang::Class::forName(text("tolv.base.java.net.InetAddress"))->newInstance());
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(AddressProbe::hostNameOf(made).isNull());
    EXPECT_EQ(AddressProbe::addressOf(made), 0);
    EXPECT_EQ(AddressProbe::familyOf(made), 0);

    // Bytes above 127 count unsigned; the name is copied; a fifth byte is not read.
    const StringPtr name = text("host");
    const InetAddressPtr named(new InetAddress(name, bytes({200, 1, 255, 128, 9})));
    EXPECT_EQ(static_cast<std::uint32_t>(AddressProbe::addressOf(named)), 0xC801FF80u);
    EXPECT_NE(AddressProbe::hostNameOf(named).get(), name.get());
    EXPECT_EQ(named->getHostName()->compareTo(name), 0);
    EXPECT_EQ(AddressProbe::familyOf(named), 0);
    EXPECT_THROW(InetAddressPtr(new InetAddress(name, bytes({1, 2, 3}))),
                 lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(InetAddressPtr(new InetAddress(name, ByteArrayPtr())), lang::NullPointerExceptionPtr);

    const InetAddressPtr copy(named->clone());
    EXPECT_EQ(AddressProbe::hostNameOf(copy).get(), AddressProbe::hostNameOf(named).get());
    EXPECT_TRUE(copy->equals(lang::ObjectPtr(named)));
    EXPECT_TRUE(io::Serializable::classInfo()->isInstance(lang::ObjectPtr(named)));
}

TEST(InetAddressTest, NameServicesAreNotImplemented) {
    const InetAddressPtr quad = InetAddress::getByName(text("1.2.3.4"));
    const InetAddressPtr named(new InetAddress(text("host"), bytes({1, 2, 3, 4})));
    EXPECT_TRUE(notImplemented([&] { quad->toString(); }));
    EXPECT_TRUE(notImplemented([&] { named->toString(); }));
    EXPECT_TRUE(notImplemented([&] { named->getAddress(); }));
    EXPECT_TRUE(notImplemented([&] { named->getHostAddress(); }));
    EXPECT_TRUE(notImplemented([&] { quad->getHostName(); }));
    EXPECT_TRUE(AddressProbe::hostNameOf(quad).isNull());

    const net::InetAddressImplPtr impl(
        lang::Class::forName(text("tolv.base.java.net.InetAddressImpl"))->newInstance());
    ASSERT_FALSE(impl.isNull());
    EXPECT_TRUE(notImplemented([&] { impl->getLocalHostName(); }));
    EXPECT_TRUE(notImplemented([&] { impl->makeAnyLocalAddress(named); }));
    EXPECT_TRUE(notImplemented([&] { impl->lookupAllHostAddr(text("host")); }));
    EXPECT_TRUE(notImplemented([&] { impl->getHostByAddr(0x01020304); }));
    EXPECT_TRUE(notImplemented([&] { impl->getInetFamily(); }));
}

TEST(InetAddressTest, ClassesAreDeclaredWithTheirNamesAndSuperclasses) {
    InetAddress::classInfo();
    net::InetAddressImpl::classInfo();
    net::UnknownHostException::classInfo();
    const velmo::test::RegisteredClass table[] = {
        {"tolv.base.java.net.InetAddress", "tolv.base.java.lang.Object", "tolv.base.java.io.Serializable",
         true},
        {"tolv.base.java.net.InetAddressImpl", "tolv.base.java.lang.Object", nullptr, true},
        {"tolv.base.java.net.UnknownHostException", "tolv.base.java.io.IOException", nullptr, true},
    };
    for (const velmo::test::RegisteredClass& c : table) velmo::test::expectRegistered(c);
}

// The runtime never resolves a name itself: none of the system resolver's entry points is linked.
TEST(InetAddressTest, RuntimeLibraryCallsNoResolver) {
    const std::string command = std::string("nm -u ") + VELMO_RUNTIME_LIBRARY + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string symbols;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) symbols.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << symbols;
    // The list is real: the runtime does call the C library.
    EXPECT_NE(symbols.find(" U memcpy"), std::string::npos);
    for (const char* name : {"getaddrinfo", "gethostbyname", "gethostbyname_r", "gethostbyaddr",
                             "getnameinfo", "gethostbyname2", "res_query"}) {
        EXPECT_EQ(symbols.find(std::string(" U ") + name + "\n"), std::string::npos) << name;
        EXPECT_EQ(symbols.find(std::string(" U ") + name + "@"), std::string::npos) << name;
    }
}

namespace {

// Name services over a fixed table, for running the set-up and the lookups as they would run
// with an implementation. Counts its lookups.
class TableImpl : public net::InetAddressImpl {
public:
    StringPtr getLocalHostName() override { return text("here"); }
    void makeAnyLocalAddress(const InetAddressPtr& address) override { filled = address.get(); }
    net::AddressBytesArrayPtr lookupAllHostAddr(const StringPtr& host) override {
        ++lookups;
        const std::string name = host->toUTF8();
        if (name == "alpha")
            return net::AddressBytesArrayPtr(
                new net::AddressBytesArray({bytes({10, 0, 0, 1}), bytes({10, 0, 0, 2})}));
        if (name == "beta")
            return net::AddressBytesArrayPtr(new net::AddressBytesArray({bytes({10, 0, 0, 1})}));
        if (name == "empty") return net::AddressBytesArrayPtr(new net::AddressBytesArray(0));
        if (name == "short") return net::AddressBytesArrayPtr(new net::AddressBytesArray({bytes({10, 0})}));
        throw net::UnknownHostExceptionPtr(new net::UnknownHostException(host));
    }
    StringPtr getHostByAddr(std::int32_t address) override {
        switch (address) {
            case 0x0A000001:
                return text("beta");
            case 0x0A000009:
                return text("alpha");
            case 0x0A000007:
                return text("gamma");
            default:
                throw net::UnknownHostExceptionPtr(new net::UnknownHostException());
        }
    }
    std::int32_t getInetFamily() override { return 2; }

    static inline int lookups = 0;
    static inline InetAddress* filled = nullptr;
};

class NotAnImpl : public lang::Object {};

void setUpWithTableImpl() {
    velmo::test::registerClass("java.net.InetAddressImpl", &velmo::test::makeInstance<TableImpl>,
                               "tolv.base.java.net.InetAddressImpl");
    InetAddress::initializeStatics();
}

}  // namespace

TEST(InetAddressTest, SetUpWithAnImplementationMakesTheFixedAddresses) {
    setUpWithTableImpl();
    ASSERT_NE(dynamic_cast<TableImpl*>(InetAddress::impl().get()), nullptr);
    const InetAddressPtr& loopback = InetAddress::loopbackHost();
    EXPECT_EQ(std::string(AddressProbe::hostNameOf(loopback)->toUTF8()), "localhost");
    EXPECT_EQ(AddressProbe::addressOf(loopback), 0x7F000001);
    EXPECT_EQ(AddressProbe::familyOf(loopback), 2);
    EXPECT_EQ(InetAddress::getByName(text("")).get(), loopback.get());
    EXPECT_EQ(std::string(AddressProbe::hostNameOf(InetAddress::localHost())->toUTF8()), "here");
    EXPECT_EQ(AddressProbe::addressOf(InetAddress::localHost()), -1);
    EXPECT_EQ(TableImpl::filled, InetAddress::anyLocalAddress().get());
    EXPECT_EQ(AddressProbe::addressOf(InetAddress::unknownAddress()), 0);
    const net::InetAddressArrayPtr& unknown = InetAddress::unknownArray();
    ASSERT_EQ(unknown->length, 1);
    EXPECT_EQ(std::string(AddressProbe::hostNameOf((*unknown)[0])->toUTF8()), "0.0.0.0");
    EXPECT_EQ(InetAddress::addressCache()->get(text("0.0.0.0")).get(), unknown.get());
    // The marker stands for an unknown host; the quad itself never reaches the cache.
    EXPECT_EQ(unknownHost([] { InetAddress::getAllByName(text("0.0.0.0")); }), "0.0.0.0");
    EXPECT_EQ(InetAddress::getByName(text("0.0.0.0"))->hashCode(), 0);
}

TEST(InetAddressTest, LookupsGoThroughTheImplementationAndTheCache) {
    setUpWithTableImpl();
    const net::InetAddressArrayPtr first = InetAddress::getAllByName(text("alpha"));
    ASSERT_EQ(first->length, 2);
    EXPECT_EQ((*first)[0]->hashCode(), 0x0A000001);
    EXPECT_EQ((*first)[1]->hashCode(), 0x0A000002);
    EXPECT_EQ(std::string(AddressProbe::hostNameOf((*first)[1])->toUTF8()), "alpha");
    const net::InetAddressArrayPtr second = InetAddress::getAllByName(text("alpha"));
    EXPECT_EQ(TableImpl::lookups, 1);
    EXPECT_NE(second.get(), first.get());
    EXPECT_NE(second.get(), InetAddress::addressCache()->get(text("alpha")).get());
    EXPECT_EQ((*second)[1].get(), (*first)[1].get());
    EXPECT_EQ(InetAddress::getByName(text("alpha")).get(), (*first)[0].get());

    // Unknown names are asked again each time; a lookup without addresses is no address.
    EXPECT_EQ(unknownHost([] { InetAddress::getByName(text("nowhere")); }), "nowhere");
    EXPECT_EQ(unknownHost([] { InetAddress::getByName(text("nowhere")); }), "nowhere");
    EXPECT_EQ(TableImpl::lookups, 3);
    EXPECT_EQ(InetAddress::getAllByName(text("empty"))->length, 0);
    EXPECT_EQ(unknownHost([] { InetAddress::getByName(text("empty")); }), "empty");
    EXPECT_THROW(InetAddress::getByName(text("short")), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_TRUE(InetAddress::addressCache()->get(text("short")).isNull());
    EXPECT_TRUE(InetAddress::addressCache()->get(text("nowhere")).isNull());

    // Host names that differ as texts are equal when they resolve to one address.
    velmo::test::registerHandler<velmo::test::RecordingHandler>("sun.net.www.protocol", "tproto");
    const net::URLPtr u(new net::URL(text("tproto:x")));
    EXPECT_TRUE(u->hostsEqual(text("alpha"), text("beta")));
    EXPECT_TRUE(u->hostsEqual(text("beta"), text("10.0.0.1")));
    EXPECT_FALSE(u->hostsEqual(text("alpha"), text("nowhere")));
}

TEST(InetAddressTest, HostNamesComeFromTheImplementationAndMustLeadBack) {
    setUpWithTableImpl();
    InetAddress::getAllByName(text("alpha"));
    InetAddress::getAllByName(text("beta"));
    // "beta" is cached with this very address: the name stands.
    const InetAddressPtr beta = InetAddress::getByName(text("10.0.0.1"));
    EXPECT_EQ(std::string(beta->getHostName()->toUTF8()), "beta");
    // "gamma" is not cached yet: it is, under this address.
    const InetAddressPtr gamma = InetAddress::getByName(text("10.0.0.7"));
    EXPECT_EQ(std::string(gamma->getHostName()->toUTF8()), "gamma");
    const net::InetAddressArrayPtr cached(InetAddress::addressCache()->get(text("gamma")));
    ASSERT_FALSE(cached.isNull());
    EXPECT_EQ((*cached)[0].get(), gamma.get());
    // "alpha" is cached with other addresses, and 10.0.0.8 has no name: both end
    // in the address text, which is not provided.
    EXPECT_TRUE(notImplemented([] { InetAddress::getByName(text("10.0.0.9"))->getHostName(); }));
    EXPECT_TRUE(notImplemented([] { InetAddress::getByName(text("10.0.0.8"))->getHostName(); }));
}

TEST(InetAddressTest, SetUpTakesOnlyAnImplementationObject) {
    velmo::test::registerClass("java.net.InetAddressImpl", &velmo::test::makeInstance<NotAnImpl>,
                               "tolv.base.java.lang.Object");
    InetAddress::initializeStatics();
    EXPECT_TRUE(InetAddress::impl().isNull());
    EXPECT_TRUE(InetAddress::loopbackHost().isNull());
    // The library's own implementation class meets "NOT IMPLEMENTED" at its first operation.
    velmo::test::registerClass("java.net.InetAddressImpl", &velmo::test::makeInstance<net::InetAddressImpl>,
                               "tolv.base.java.lang.Object");
    EXPECT_TRUE(notImplemented([] { InetAddress::initializeStatics(); }));
}
