#include "tolv/base/java/net/InetAddressImpl.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::net {

InetAddressImpl::~InetAddressImpl() = default;

lang::StringPtr InetAddressImpl::getLocalHostName() { lang::throwNotImplemented(); }

void InetAddressImpl::makeAnyLocalAddress(const InetAddressPtr&) { lang::throwNotImplemented(); }

AddressBytesArrayPtr InetAddressImpl::lookupAllHostAddr(const lang::StringPtr&) {
    lang::throwNotImplemented();
}

lang::StringPtr InetAddressImpl::getHostByAddr(std::int32_t) { lang::throwNotImplemented(); }

std::int32_t InetAddressImpl::getInetFamily() { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(InetAddressImpl)

}  // namespace tolv::base::java::net
