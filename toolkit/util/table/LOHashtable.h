#pragma once
// Objects found by a 64-bit identifier: features, map-file records, tiles. Every key value can be
// stored, including negative ones such as the ids of edited features.
#include "toolkit/util/ObjectFilter.h"
#include "toolkit/util/table/KeyedHashtable.h"
#include "toolkit/util/table/LOValueEnumerator.h"

namespace com::kest::map::tarnel::util::table {

TOLV_DECLARE_PTR(LOHashtable, java::lang::ObjectPtr);
class LOHashtable : public KeyedHashtable<LOHashtable, java::lang::LongArray, LOValueEnumerator> {
    TOLV_CLASS(LOHashtable, "com.kest.map.tarnel.util.table.LOHashtable", Default)
public:
    // Capacity 101, load factor 75.
    LOHashtable();
    LOHashtable(const LOHashtable&) = default;
    ~LOHashtable() override;

    // Removes every entry whose value f does not accept, from the highest slot down.
    // NullPointerException for a null filter.
    void filter(const ObjectFilterPtr& f);
};

}  // namespace com::kest::map::tarnel::util::table
