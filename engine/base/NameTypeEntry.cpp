#include "engine/base/NameTypeEntry.h"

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

}  // namespace com::kest::quor::base
