#pragma once
// Objects found by a 32-bit identifier. Every key value can be stored, negative ones included.
#include "toolkit/util/table/IOValueEnumerator.h"
#include "toolkit/util/table/KeyedHashtable.h"

namespace com::kest::map::tarnel::util::table {

TOLV_DECLARE_PTR(IOHashtable, java::lang::ObjectPtr);
class IOHashtable : public KeyedHashtable<IOHashtable, java::lang::IntArray, IOValueEnumerator> {
    TOLV_CLASS(IOHashtable, "com.kest.map.tarnel.util.table.IOHashtable", Default)
public:
    // Capacity 101, load factor 75.
    IOHashtable();
    IOHashtable(const IOHashtable&) = default;
    ~IOHashtable() override;
};

}  // namespace com::kest::map::tarnel::util::table
