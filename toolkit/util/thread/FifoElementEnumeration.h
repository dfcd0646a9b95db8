#pragma once
// Walks a FifoBuffer's chain from a start element, following each element's link as it is when
// the walk advances. Each step holds the buffer's monitor, because the buffer's operations
// replace links under it; the walk as a whole is not atomic. Null at the end, and on every later
// call.
#include "toolkit/util/ObjectEnumeration.h"
#include "toolkit/util/thread/FifoElement.h"

namespace com::kest::map::tarnel::util::thread {

TOLV_DECLARE_PTR(FifoBuffer, java::lang::ObjectPtr);

TOLV_DECLARE_PTR(FifoElementEnumeration, java::lang::ObjectPtr);
class FifoElementEnumeration
    : public java::lang::Extends<FifoElementEnumeration, java::lang::Object, ObjectEnumeration> {
    TOLV_CLASS(FifoElementEnumeration, "com.kest.map.tarnel.util.thread.FifoElementEnumeration", None)
public:
    // The buffer whose monitor guards the chain, and the element whose object comes first.
    FifoElementEnumeration(const FifoBufferPtr& buffer, const FifoElementPtr& start);
    FifoElementEnumeration(const FifoElementEnumeration& other);
    ~FifoElementEnumeration() override;

    java::lang::ObjectPtr nextElement() override;

    // The element whose object comes next; null at the end.
    FifoElementPtr current;

private:
    FifoBufferPtr buffer;
};

}  // namespace com::kest::map::tarnel::util::thread
