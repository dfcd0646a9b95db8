#pragma once
// A 32-bit (IPv4) host address with an optional host name. Names are resolved only through an
// implementation object, which the class set-up looks for under a name that no library class
// carries: no implementation exists, so no name lookup ever succeeds and nothing touches the
// network. Dotted quads ("1.2.3.4") are read without any lookup.
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/net/InetAddressImpl.h"
#include "tolv/base/java/util/Hashtable.h"

namespace tolv::base::java::net {

TOLV_DECLARE_PTR(InetAddress, lang::ObjectPtr);
using InetAddressArray = lang::TypedObjectArray<InetAddressPtr>;
using InetAddressArrayPtr = lang::TypedObjectArrayPtr<InetAddressPtr>;

class InetAddress : public lang::Extends<InetAddress, lang::Object, io::Serializable> {
    TOLV_CLASS(InetAddress, "tolv.base.java.net.InetAddress", Default)
public:
    // No name, address 0; the family comes from the implementation object (0 without one).
    InetAddress();
    // The name copied, the first of the 4 bytes in the top 8 bits; ArrayIndexOutOfBoundsException
    // for fewer than 4 bytes.
    InetAddress(const lang::StringPtr& hostName, const lang::ByteArrayPtr& addr);
    InetAddress(const InetAddress&) = default;
    InetAddress& operator=(const InetAddress&) = delete;
    ~InetAddress() override;

    // The address; host names take no part in the hash or in equality.
    std::int32_t hashCode() override;
    bool equals(const lang::ObjectPtr& other) override;
    // Asks getHostAddress first, so it throws "NOT IMPLEMENTED".
    lang::StringPtr toString() override;

    // 224.0.0.0 to 239.255.255.255.
    virtual bool isMulticastAddress();
    // The name, asked of the implementation when not known; a failure gives getHostAddress.
    virtual lang::StringPtr getHostName();
    // Not provided: each throws "NOT IMPLEMENTED".
    virtual lang::ByteArrayPtr getAddress();
    virtual lang::StringPtr getHostAddress();

    // An empty or null host gives the loopback address (empty here); a dotted quad gives a new
    // address without a name; any other text goes to getAllByName. UnknownHostException.
    static InetAddressPtr getByName(const lang::StringPtr& host);
    // A copy of the cached addresses of the host, looked up on a miss. UnknownHostException.
    static InetAddressArrayPtr getAllByName(const lang::StringPtr& host);

    // Host name to address array, made on first use.
    TOLV_STATIC_FIELD(const util::HashtablePtr, addressCache, new util::Hashtable())
    TOLV_STATIC_FIELD(InetAddressImplPtr, impl)
    TOLV_STATIC_FIELD(InetAddressPtr, unknownAddress)
    TOLV_STATIC_FIELD(InetAddressPtr, anyLocalAddress)
    TOLV_STATIC_FIELD(InetAddressPtr, localHost)
    TOLV_STATIC_FIELD(InetAddressPtr, loopbackHost)
    // Marks an unknown host inside a lookup.
    TOLV_STATIC_FIELD(InetAddressArrayPtr, unknownArray)

    // Looks for the implementation class and, without one, stops before making any address.
    static void initializeStatics();

protected:
    lang::StringPtr hostName;
    std::int32_t address = 0;
    std::int32_t family = 0;
};

}  // namespace tolv::base::java::net
