#include "engine/geo/AddressFieldNames.h"

#include <string_view>

#include "engine/base/CSpaceTrim.h"
#include "engine/base/NamedPools.h"

namespace com::kest::quor::geo {

using com::kest::base::KString;

AddressFieldNames::SlotNames& AddressFieldNames::slotNames() {
    static SlotNames names;
    return names;
}

AddressFieldNames::NameTypeSlotMap& AddressFieldNames::nameTypeSlotMap() {
    static NameTypeSlotMap map;
    return map;
}

AddressFieldNames::SlotWeights& AddressFieldNames::slotWeights() {
    static SlotWeights weights{};
    return weights;
}

void AddressFieldNames::ensure() {
    // Callers hold the API lock, so a plain flag is enough.
    static bool filled = false;
    if (filled) return;
    build();
    filled = true;
}

void AddressFieldNames::build() {
    SlotNames& names = slotNames();
    if (!names[0].empty()) return;
    static constexpr std::string_view fieldNames[ADDRESS_SLOT_COUNT] = {
        "country", "state", "county", "zip", "city", "district",
        "street", "streetnumber", "sight", "housenumber", "crossing"};
    for (std::uint32_t i = 0; i < ADDRESS_SLOT_COUNT; ++i) names[i] = KString(fieldNames[i]);

    struct Alias {
        const char* nameType;
        std::uint32_t slot;
    };
    static constexpr Alias aliases[] = {
        {"Staat", 0},        {"Land", 1},     {"Landkreis", 2}, {"Postleitzahl", 3}, {"Strassenname", 6},
        {"Strassennummer", 7}, {"Gemeinde", 4}, {"Stadtname", 5}, {"Hausnummer", 9},
    };
    NameTypeSlotMap& map = nameTypeSlotMap();
    for (const Alias& alias : aliases) map[base::internNameType(alias.nameType, 0, true)] = alias.slot;

    slotWeights().fill(1.0);
}

const KString& AddressFieldNames::slotName(std::uint32_t slot) { return slotNames().at(slot); }

std::uint32_t AddressFieldNames::slotOfFieldName(std::string_view text) {
    ensure();
    KString key(base::trimCSpace(text));
    base::lowerCInPlace(key);
    const SlotNames& names = slotNames();
    for (std::uint32_t i = 0; i < ADDRESS_SLOT_COUNT; ++i) {
        if (names[i] == key) return i;
    }
    return ADDRESS_SLOT_COUNT;
}

std::uint32_t AddressFieldNames::slotOfNameType(const char* internedNameType) {
    if (internedNameType == nullptr) return ADDRESS_SLOT_COUNT;
    const NameTypeSlotMap& map = nameTypeSlotMap();
    const auto it = map.find(internedNameType);
    return it == map.end() ? ADDRESS_SLOT_COUNT : it->second;
}

double AddressFieldNames::slotWeight(std::uint32_t slot) { return slotWeights().at(slot); }

}  // namespace com::kest::quor::geo
