#pragma once
// The geocoder's shared vocabulary of address slots: their field names, the map name types that
// fill them and their weights in the whole score.
#include <array>
#include <cstdint>

#include "base/Containers.h"

namespace com::kest::quor::geo {

// Slot numbers 0 to 10; 11 also answers "no slot".
inline constexpr std::uint32_t ADDRESS_SLOT_COUNT = 11;

enum AddressSlot : std::uint32_t {
    kSlotCountry = 0,
    kSlotState = 1,
    kSlotCounty = 2,
    kSlotZip = 3,
    kSlotCity = 4,
    kSlotDistrict = 5,
    kSlotStreet = 6,
    kSlotStreetNumber = 7,
    kSlotSight = 8,
    kSlotHouseNumber = 9,
    kSlotCrossing = 10,
};

class AddressFieldNames {
public:
    using SlotNames = std::array<com::kest::base::KString, ADDRESS_SLOT_COUNT>;
    // Keyed by the interned name type; pointer order only serves membership.
    using NameTypeSlotMap = com::kest::base::KMap<const char*, std::uint32_t>;
    using SlotWeights = std::array<double, ADDRESS_SLOT_COUNT>;

    // Fills the table on the first call; later calls do nothing.
    static void ensure();
    static void build();

    // slot below ADDRESS_SLOT_COUNT.
    static const com::kest::base::KString& slotName(std::uint32_t slot);
    // Trimmed and lower-cased by the "C" classification; ADDRESS_SLOT_COUNT when no slot has the name.
    static std::uint32_t slotOfFieldName(std::string_view text);
    // ADDRESS_SLOT_COUNT for a type that feeds no slot, and for null.
    static std::uint32_t slotOfNameType(const char* internedNameType);
    static double slotWeight(std::uint32_t slot);

    static SlotNames& slotNames();
    static NameTypeSlotMap& nameTypeSlotMap();
    // Written by the point-of-interest pass, which raises city and district for the process.
    static SlotWeights& slotWeights();
};

}  // namespace com::kest::quor::geo
