#pragma once
// Makes protocol handlers by protocol name.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::net {

TOLV_DECLARE_PTR(URLStreamHandler, lang::ObjectPtr);

TOLV_DECLARE_INTERFACE_PTR(URLStreamHandlerFactory);
class URLStreamHandlerFactory : public lang::InterfaceExtends<URLStreamHandlerFactory> {
    TOLV_INTERFACE(URLStreamHandlerFactory, "tolv.base.java.net.URLStreamHandlerFactory")
public:
    // A handler for the protocol, or null.
    virtual URLStreamHandlerPtr createURLStreamHandler(const lang::StringPtr& protocol) = 0;
};

}  // namespace tolv::base::java::net
