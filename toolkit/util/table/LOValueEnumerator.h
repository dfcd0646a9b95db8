#pragma once
// The value enumeration of LOHashtable.
#include "toolkit/util/table/KeyedValueEnumerator.h"

namespace com::kest::map::tarnel::util::table {

TOLV_DECLARE_PTR(LOValueEnumerator, java::lang::ObjectPtr);
class LOValueEnumerator : public KeyedValueEnumerator<LOValueEnumerator, java::lang::LongArray> {
    TOLV_CLASS(LOValueEnumerator, "com.kest.map.tarnel.util.table.LOValueEnumerator", None)
public:
    using KeyedValueEnumerator::KeyedValueEnumerator;
    LOValueEnumerator(const LOValueEnumerator&) = default;
    ~LOValueEnumerator() override;
};

}  // namespace com::kest::map::tarnel::util::table
