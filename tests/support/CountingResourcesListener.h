#pragma once
// A resources listener that counts its calls, for tests of what hands listeners to images.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/ResourcesLoadedListener.h"

namespace velmo::test {

TOLV_DECLARE_PTR(CountingResourcesListener, ::tolv::base::java::lang::ObjectPtr);
class CountingResourcesListener
    : public ::tolv::base::java::lang::Extends<CountingResourcesListener, ::tolv::base::java::lang::Object,
                                               ::com::kest::map::tarnel::util::ResourcesLoadedListener> {
    TOLV_CLASS(CountingResourcesListener, "velmo.test.CountingResourcesListener", None)
public:
    void resourcesLoaded() override { ++calls; }
    std::int32_t calls = 0;
};

}  // namespace velmo::test
