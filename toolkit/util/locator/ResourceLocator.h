#pragma once
// A locator that hands a resource out as a stream, a file, an image or a URL.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/locator/FileLocator.h"
#include "toolkit/util/locator/ImageLocator.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/locator/URLLocator.h"

namespace com::kest::map::tarnel::util::locator {

TOLV_DECLARE_INTERFACE_PTR(ResourceLocator, StreamLocatorPtr);
class ResourceLocator
    : public java::lang::InterfaceExtends<ResourceLocator, StreamLocator, FileLocator, ImageLocator, URLLocator> {
    TOLV_INTERFACE(ResourceLocator, "com.kest.map.tarnel.util.locator.ResourceLocator")
};

}  // namespace com::kest::map::tarnel::util::locator
