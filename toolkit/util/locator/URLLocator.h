#pragma once
// Resources handed out as URLs.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/net/URL.h"

namespace com::kest::map::tarnel::util::locator {

namespace java = ::tolv::base::java;

// Implementing classes provide the operation; this interface's body throws "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(URLLocator);
class URLLocator : public java::lang::InterfaceExtends<URLLocator> {
    TOLV_INTERFACE(URLLocator, "com.kest.map.tarnel.util.locator.URLLocator")
public:
    // The URL of the name, or null.
    virtual java::net::URLPtr getURL(const java::lang::StringPtr& name);
};

}  // namespace com::kest::map::tarnel::util::locator
