#include "tolv/base/java/net/InetAddress.h"

#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/SecurityException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/net/UnknownHostException.h"

namespace tolv::base::java::net {

using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {

std::int32_t familyOfImplementation() {
    const InetAddressImplPtr& implementation = InetAddress::impl();
    return implementation.isNull() ? 0 : implementation->getInetFamily();
}

// A copy of the text; a null name stays null.
StringPtr copyOf(const StringPtr& s) { return s.isNull() ? s : StringPtr(new String(s)); }

[[noreturn]] void throwUnknownHost(const StringPtr& host) {
    throw UnknownHostExceptionPtr(new UnknownHostException(host));
}

// The four parts of a dotted quad, first part in the top byte; false for anything else. A part
// stops being read once it passes 255, so no length of digits can overflow.
bool parseDottedQuad(const String& host, std::uint32_t& result) {
    std::uint32_t address = 0;
    std::uint32_t part = 0;
    std::int32_t parts = 0;
    std::int32_t digits = 0;
    const std::int32_t n = host.length();
    for (std::int32_t i = 0; i < n; ++i) {
        const char16_t c = host.charAt(i);
        if (c == u'.') {
            if (digits == 0 || ++parts > 3) return false;
            address = (address << 8) | part;
            part = 0;
            digits = 0;
        } else if (c >= u'0' && c <= u'9') {
            part = part * 10 + static_cast<std::uint32_t>(c - u'0');
            ++digits;
            if (part > 255) return false;
        } else {
            return false;
        }
    }
    // Also refuses a host that ends with '.'.
    if (digits == 0 || parts != 3) return false;
    result = (address << 8) | part;
    return true;
}

}  // namespace

InetAddress::InetAddress() : family(familyOfImplementation()) {}

InetAddress::InetAddress(const StringPtr& name, const ByteArrayPtr& addr) {
    if (addr->length < 4) {
        throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(addr->length));
    }
    hostName = copyOf(name);
    family = familyOfImplementation();
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(addr->data[i]);
    address = static_cast<std::int32_t>(value);
}

InetAddress::~InetAddress() = default;

std::int32_t InetAddress::hashCode() { return address; }

bool InetAddress::equals(const ObjectPtr& other) {
    return Object::instanceOf(other, classInfo().get()) && InetAddressPtr(other)->address == address;
}

StringPtr InetAddress::toString() {
    const StringPtr text = getHostAddress();
    return getHostName() + "/" + text;
}

bool InetAddress::isMulticastAddress() {
    return (static_cast<std::uint32_t>(address) & 0xF0000000u) == 0xE0000000u;
}

StringPtr InetAddress::getHostName() {
    if (!hostName.isNull()) return hostName;
    const InetAddressImplPtr& implementation = impl();
    // Without an implementation no name is known: the failure path.
    if (implementation.isNull()) {
        hostName = getHostAddress();
        return hostName;
    }
    try {
        hostName = copyOf(implementation->getHostByAddr(address));
        const ObjectPtr cached = addressCache()->get(hostName);
        if (!cached.isNull()) {
            // The name must lead back to this address, else the number stands for the host.
            const InetAddressArrayPtr known(cached);
            for (std::int32_t i = 0; i < known->length; ++i) {
                InetAddress* a = (*known)[i].get();
                if (a != nullptr && hostName->equalsIgnoreCase(a->hostName) && a->address != address) {
                    hostName = getHostAddress();
                    break;
                }
            }
        } else {
            addressCache()->put(hostName, InetAddressArrayPtr(new InetAddressArray({InetAddressPtr(this)})));
        }
    } catch (const UnknownHostExceptionPtr&) {
        hostName = getHostAddress();
    } catch (const lang::SecurityExceptionPtr&) {
        hostName = getHostAddress();
    }
    return hostName;
}

ByteArrayPtr InetAddress::getAddress() { lang::throwNotImplemented(); }

StringPtr InetAddress::getHostAddress() { lang::throwNotImplemented(); }

InetAddressPtr InetAddress::getByName(const StringPtr& host) {
    if (host.isNull() || host->length() == 0) return loopbackHost();
    std::uint32_t quad = 0;
    if (lang::Character::isDigit(host->charAt(0)) && parseDottedQuad(*host, quad)) {
        InetAddressPtr result(new InetAddress());
        result->address = static_cast<std::int32_t>(quad);
        return result;
    }
    const InetAddressArrayPtr all = getAllByName(host);
    if (all->length == 0) throwUnknownHost(host);
    return (*all)[0];
}

InetAddressArrayPtr InetAddress::getAllByName(const StringPtr& host) {
    // No security manager is ever installed, so no connection check comes first.
    ObjectPtr entry;
    bool unknown = false;
    {
        const util::HashtablePtr& cache = addressCache();
        const lang::MonitorGuard guard(cache);
        entry = cache->get(host);
        if (entry.isNull()) {
            const InetAddressImplPtr& implementation = impl();
            if (implementation.isNull()) {
                unknown = true;
            } else {
                try {
                    const AddressBytesArrayPtr found = implementation->lookupAllHostAddr(host);
                    InetAddressArrayPtr addresses(new InetAddressArray(found->length));
                    for (std::int32_t i = 0; i < found->length; ++i)
                        (*addresses)[i] = new InetAddress(host, (*found)[i]);
                    entry = addresses;
                } catch (const UnknownHostExceptionPtr&) {
                    unknown = true;
                }
            }
            // A failed name is asked again next time.
            if (!unknown) cache->put(host, entry);
        }
    }
    if (unknown || (!unknownArray().isNull() && entry.get() == unknownArray().get())) throwUnknownHost(host);
    const InetAddressArrayPtr cached(entry);
    InetAddressArrayPtr copy(new InetAddressArray(cached->length));
    for (std::int32_t i = 0; i < cached->length; ++i) (*copy)[i] = (*cached)[i];
    return copy;
}

void InetAddress::initializeStatics() {
    lang::System::loadLibrary(String::fromUTF8("net"));
    // Read and not used further.
    lang::System::getProperty(String::fromUTF8("impl.prefix"), String::fromUTF8(""));
    impl() = InetAddressImplPtr();
    try {
        // No library class carries this name, so the set-up ends here.
        const ObjectPtr candidate =
            lang::Class::forName(String::fromUTF8("java.net.InetAddressImpl"))->newInstance();
        if (!Object::instanceOf(candidate, InetAddressImpl::classInfo().get())) return;
        impl() = InetAddressImplPtr(candidate);
    } catch (const lang::ExceptionPtr&) {
        return;
    }
    unknownAddress() = new InetAddress();
    anyLocalAddress() = new InetAddress();
    impl()->makeAnyLocalAddress(anyLocalAddress());
    loopbackHost() =
        new InetAddress(String::fromUTF8("localhost"), ByteArrayPtr(new ByteArray({127, 0, 0, 1})));
    try {
        InetAddressPtr local(new InetAddress());
        local->hostName = copyOf(impl()->getLocalHostName());
        local->address = -1;
        localHost() = local;
    } catch (const lang::ExceptionPtr&) {
        localHost() = unknownAddress();
    }
    const auto unknown = static_cast<std::uint32_t>(unknownAddress()->address);
    ByteArrayPtr bytes(new ByteArray(4));
    for (std::int32_t i = 0; i < 4; ++i) bytes->data[i] = static_cast<std::int8_t>(unknown >> (24 - 8 * i));
    const StringPtr anyName = String::fromUTF8("0.0.0.0");
    unknownArray() = new InetAddressArray({InetAddressPtr(new InetAddress(anyName, bytes))});
    addressCache()->put(anyName, unknownArray());
}

TOLV_REGISTER_CLASS_AT_LOAD(InetAddress)

}  // namespace tolv::base::java::net
