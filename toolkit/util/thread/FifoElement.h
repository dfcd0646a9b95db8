#pragma once
// One link of a FifoBuffer's chain.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::thread {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(FifoElement, java::lang::ObjectPtr);
class FifoElement : public java::lang::Extends<FifoElement, java::lang::Object> {
    TOLV_CLASS(FifoElement, "com.kest.map.tarnel.util.thread.FifoElement", Default)
public:
    FifoElement() = default;
    FifoElement(const FifoElement&) = default;
    // Releases the rest of the chain one link after the other, so that dropping a long queue does
    // not recurse once per element.
    ~FifoElement() override;

    java::lang::ObjectPtr object;
    // The following element; null for the last one.
    FifoElementPtr next;
};

}  // namespace com::kest::map::tarnel::util::thread
