#pragma once
// The value enumeration of IOHashtable.
#include "toolkit/util/table/KeyedValueEnumerator.h"

namespace com::kest::map::tarnel::util::table {

TOLV_DECLARE_PTR(IOValueEnumerator, java::lang::ObjectPtr);
class IOValueEnumerator : public KeyedValueEnumerator<IOValueEnumerator, java::lang::IntArray> {
    TOLV_CLASS(IOValueEnumerator, "com.kest.map.tarnel.util.table.IOValueEnumerator", None)
public:
    using KeyedValueEnumerator::KeyedValueEnumerator;
    IOValueEnumerator(const IOValueEnumerator&) = default;
    ~IOValueEnumerator() override;
};

}  // namespace com::kest::map::tarnel::util::table
