#include "engine/base/NameTypeEntry.h"

#include "engine/access/NameRecord.h"
#include "engine/base/NamedPools.h"

namespace com::kest::quor::base {

namespace {

// The null name type's slot; its entry is freed at exit.
struct NullNameTypeSlot {
    NameTypeEntry* entry = nullptr;
    ~NullNameTypeSlot() {
        delete entry;
        entry = nullptr;
    }
};

NameTypeEntry** nullNameTypeSlot() {
    static NullNameTypeSlot slot;
    return &slot.entry;
}

}  // namespace

NameTypeEntry** NameTypeEntry::get(const char* nameType) {
    NameTypeEntry** slot =
        nameType == nullptr ? nullNameTypeSlot() : nameTypePool().headerSlot<NameTypeEntry*>(nameType);
    if (*slot == nullptr) *slot = new NameTypeEntry();
    return slot;
}

void NameTypeEntry::reset(NameTypeEntry** slot, NameTypeEntry* entry) {
    NameTypeEntry* old = *slot;
    *slot = entry;
    if (old != entry) delete old;
}

bool NameTypeEntry::hasLocalNumber(const access::NameRecord& record, const char* nameType) {
    const NameTypeEntry& entry = **get(nameType);
    if (entry.totalTables == 0) return false;
    // The sparse table answers -1 for every map index it holds nothing for, the ones beyond its
    // last entry included.
    return entry.tableByMap(record.mapIndex) != -1;
}

}  // namespace com::kest::quor::base
