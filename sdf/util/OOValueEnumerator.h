#pragma once
// Hands out the values of an SDFHashtable from the highest live slot down, over the arrays the
// table had when the enumerator was made; null after the end (and for a key stored with null).
#include "sdf/util/ObjectSlotEnumerator.h"

namespace com::kest::sdf::util {

TOLV_DECLARE_PTR(OOValueEnumerator, java::lang::ObjectPtr);
class OOValueEnumerator : public ObjectSlotEnumerator<OOValueEnumerator> {
    TOLV_CLASS(OOValueEnumerator, "com.kest.sdf.util.OOValueEnumerator", None)
public:
    OOValueEnumerator(const java::lang::ObjectArrayPtr& keys, const java::lang::ObjectArrayPtr& values);
    OOValueEnumerator(const OOValueEnumerator&) = default;
    ~OOValueEnumerator() override;
};

}  // namespace com::kest::sdf::util
