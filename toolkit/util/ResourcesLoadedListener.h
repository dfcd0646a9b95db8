#pragma once
// Told when the resources an object waits for have been loaded.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(ResourcesLoadedListener);
class ResourcesLoadedListener : public java::lang::InterfaceExtends<ResourcesLoadedListener> {
    TOLV_INTERFACE(ResourcesLoadedListener, "com.kest.map.tarnel.util.ResourcesLoadedListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void resourcesLoaded();
};

}  // namespace com::kest::map::tarnel::util
