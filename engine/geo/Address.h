#pragma once
// One geocoder result: eleven address slots with their scores and type codes, the whole score, the
// position and further key/value fields.
#include <array>
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/Position.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/WeightedScore.h"

namespace com::kest::quor::geo {

class Address {
public:
    using KString = com::kest::base::KString;

    Address();
    Address(const Address& other);
    Address& operator=(const Address& other);

    void clear();
    // Adds every slot mean with its slot weight to score; run only while scoreMissing holds.
    void computeScore();
    bool scoreMissing() const { return score.weight == 0.0; }
    // The short form: "UNDEFINED" without a position.
    KString toText() const;
    // "output=...|longitude=...|latitude=..." with the filled slots, the extra fields and "|ptc=".
    KString resultText() const;
    // The slots whose value is not empty.
    static std::uint32_t filledSlotCount(const Address& address);

    std::array<KString, ADDRESS_SLOT_COUNT> slotValues;
    std::array<WeightedScore, ADDRESS_SLOT_COUNT> slotScores;
    std::array<const char*, ADDRESS_SLOT_COUNT> slotTypeCodes;  // interned type codes, null: none
    access::Position position;
    WeightedScore score;
    com::kest::base::KMap<KString, KString> extraFields;
};

// Name types the address searches ask for, interned on first use.
const char* nameTypeStreetName();
const char* nameTypeHouseNumber();
const char* nameTypeCityName();
const char* nameTypePostcode();
const char* nameTypePostcodeLeft();
const char* nameTypePostcodeRight();

}  // namespace com::kest::quor::geo
