#include "engine/routing/TypeCodeEntry.h"

#include "engine/base/TypeCode.h"

namespace com::kest::quor::routing {

namespace {

// The null code's slot; its entry is freed at exit.
struct NullCodeSlot {
    TypeCodeEntry* entry = nullptr;
    ~NullCodeSlot() { TypeCodeEntry::destroy(&entry); }
};

TypeCodeEntry** nullCodeSlot() {
    static NullCodeSlot slot;
    return &slot.entry;
}

TypeCodeEntry** slotOf(const char* typeCode) {
    if (typeCode == nullptr) return nullCodeSlot();
    return base::typeCodePool().headerSlot<TypeCodeEntry*>(typeCode);
}

}  // namespace

TypeCodeEntry** TypeCodeEntry::get(const char* typeCode) {
    TypeCodeEntry** slot = slotOf(typeCode);
    if (*slot == nullptr) replace(slot, new TypeCodeEntry());
    return slot;
}

TypeCodeEntry* TypeCodeEntry::existing(const char* typeCode) { return *slotOf(typeCode); }

void TypeCodeEntry::replace(TypeCodeEntry** slot, TypeCodeEntry* entry) {
    if (*slot != entry) delete *slot;
    *slot = entry;
}

void TypeCodeEntry::destroy(TypeCodeEntry** slot) {
    delete *slot;
    *slot = nullptr;
}

std::uint8_t TypeCodeEntry::getFlags(const char* typeCode) {
    const TypeCodeEntry* entry = existing(typeCode);
    return entry != nullptr ? entry->shapes : std::uint8_t{0};
}

bool TypeCodeEntry::hasLeftHouseNumbers(const char* typeCode) {
    const TypeCodeEntry* entry = existing(typeCode);
    return entry != nullptr && (entry->properties & (1u << 3)) != 0;
}

bool TypeCodeEntry::hasRightHouseNumbers(const char* typeCode) {
    const TypeCodeEntry* entry = existing(typeCode);
    return entry != nullptr && (entry->properties & (1u << 4)) != 0;
}

bool TypeCodeEntry::hasNameType(const char* typeCode, const char* nameType) {
    const TypeCodeEntry* entry = existing(typeCode);
    if (entry == nullptr) return false;
    for (const char* n : entry->nameTypes) {
        if (n == nameType) return true;
    }
    return false;
}

const char* const& emptyTypeCodeName() {
    static const char* const name = nullptr;
    return name;
}

}  // namespace com::kest::quor::routing
