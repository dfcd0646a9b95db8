#pragma once
// Hands out the keys of an SDFHashtable from the highest live slot down, over the key array the
// table had when the enumerator was made; null after the end.
#include "sdf/util/ObjectSlotEnumerator.h"

namespace com::kest::sdf::util {

TOLV_DECLARE_PTR(OOKeyEnumerator, java::lang::ObjectPtr);
class OOKeyEnumerator : public ObjectSlotEnumerator<OOKeyEnumerator> {
    TOLV_CLASS(OOKeyEnumerator, "com.kest.sdf.util.OOKeyEnumerator", None)
public:
    explicit OOKeyEnumerator(const java::lang::ObjectArrayPtr& keys);
    OOKeyEnumerator(const OOKeyEnumerator&) = default;
    ~OOKeyEnumerator() override;
};

}  // namespace com::kest::sdf::util
