#pragma once
// The name services behind InetAddress. The library provides none: each operation throws
// "NOT IMPLEMENTED".
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::net {

TOLV_DECLARE_PTR(InetAddress, lang::ObjectPtr);
using AddressBytesArray = lang::TypedObjectArray<lang::ByteArrayPtr>;
using AddressBytesArrayPtr = lang::TypedObjectArrayPtr<lang::ByteArrayPtr>;

TOLV_DECLARE_PTR(InetAddressImpl, lang::ObjectPtr);
class InetAddressImpl : public lang::Extends<InetAddressImpl, lang::Object> {
    TOLV_CLASS(InetAddressImpl, "tolv.base.java.net.InetAddressImpl", Default)
public:
    InetAddressImpl() = default;
    InetAddressImpl(const InetAddressImpl&) = default;
    ~InetAddressImpl() override;

    virtual lang::StringPtr getLocalHostName();
    virtual void makeAnyLocalAddress(const InetAddressPtr& address);
    // The host's addresses, 4 bytes each; UnknownHostException for a name it does not know.
    virtual AddressBytesArrayPtr lookupAllHostAddr(const lang::StringPtr& host);
    // UnknownHostException for an address without a name.
    virtual lang::StringPtr getHostByAddr(std::int32_t address);
    virtual std::int32_t getInetFamily();
};

}  // namespace tolv::base::java::net
