#include "engine/geo/Address.h"

#include <ios>
#include <locale>
#include <sstream>

#include "engine/base/NamedPools.h"

namespace com::kest::quor::geo {

using access::Position;
using com::kest::base::KString;

Address::Address() {
    AddressFieldNames::ensure();
    slotTypeCodes.fill(nullptr);
    position = Position::invalid;
}

Address::Address(const Address& other) : Address() { *this = other; }

Address& Address::operator=(const Address& other) {
    if (this == &other) return *this;
    position = other.position;
    score = other.score;
    extraFields = other.extraFields;
    for (std::uint32_t i = 0; i < ADDRESS_SLOT_COUNT; ++i) {
        slotValues[i] = other.slotValues[i];
        slotScores[i] = other.slotScores[i];
        slotTypeCodes[i] = other.slotTypeCodes[i];
    }
    return *this;
}

void Address::clear() {
    position = Position::invalid;
    score = WeightedScore{};
    extraFields.clear();
    for (std::uint32_t i = 0; i < ADDRESS_SLOT_COUNT; ++i) {
        slotValues[i].clear();
        slotScores[i] = WeightedScore{};
        slotTypeCodes[i] = nullptr;
    }
}

void Address::computeScore() {
    for (std::uint32_t i = 0; i < ADDRESS_SLOT_COUNT; ++i) {
        score.add(slotScores[i].mean, AddressFieldNames::slotWeight(i));
    }
}

std::uint32_t Address::filledSlotCount(const Address& address) {
    std::uint32_t count = 0;
    for (const KString& value : address.slotValues) count += value.empty() ? 0u : 1u;
    return count;
}

KString Address::toText() const {
    if (position == Position::invalid) return KString("UNDEFINED");
    KString text;
    bool opened = false;
    if (!slotValues[kSlotSight].empty()) {
        text += slotValues[kSlotSight];
        opened = true;
    } else if (!slotValues[kSlotStreet].empty()) {
        text += slotValues[kSlotStreet];
        if (!slotValues[kSlotHouseNumber].empty()) {
            text += ' ';
            text += slotValues[kSlotHouseNumber];
        } else if (!slotValues[kSlotCrossing].empty()) {
            text += '/';
            text += slotValues[kSlotCrossing];
        }
        opened = true;
    }
    if (!slotValues[kSlotCity].empty()) {
        if (opened) text += " (";
        text += slotValues[kSlotCity];
        const KString& district = slotValues[kSlotDistrict];
        if (!district.empty() && district != slotValues[kSlotCity]) {
            text += '/';
            text += district;
        }
    } else {
        static constexpr std::uint32_t fallbacks[] = {kSlotDistrict, kSlotCounty, kSlotState, kSlotZip,
                                                      kSlotCountry};
        const KString* found = nullptr;
        for (const std::uint32_t slot : fallbacks) {
            if (!slotValues[slot].empty()) {
                found = &slotValues[slot];
                break;
            }
        }
        if (found == nullptr) return text;
        if (opened) text += " (";
        text += *found;
    }
    if (opened) text += ')';
    return text;
}

KString Address::resultText() const {
    std::ostringstream out;
    // A host's global locale must not change the decimal point.
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(7);
    out << "output=" << toText();
    out << "|longitude=" << static_cast<double>(position.x) * 8.381903171539307e-08 - 180.0;
    out << "|latitude=" << static_cast<double>(position.y) * 4.190951585769653e-08 - 90.0;
    for (std::uint32_t i = 0; i < ADDRESS_SLOT_COUNT; ++i) {
        if (slotValues[i].empty()) continue;
        out << '|' << AddressFieldNames::slotName(i) << '=' << slotValues[i];
    }
    for (const auto& [key, value] : extraFields) out << '|' << key << '=' << value;
    const char* sightCode = slotTypeCodes[kSlotSight];
    out << "|ptc=" << (sightCode != nullptr ? sightCode : "(null)");
    const std::string text = out.str();
    return KString(text.data(), text.size());
}

namespace {

const char* internedOnce(const char* text) { return base::internNameType(text, 0, true); }

}  // namespace

const char* nameTypeStreetName() {
    static const char* const type = internedOnce("Strassenname");
    return type;
}

const char* nameTypeHouseNumber() {
    static const char* const type = internedOnce("Hausnummer");
    return type;
}

const char* nameTypeCityName() {
    static const char* const type = internedOnce("Stadtname");
    return type;
}

const char* nameTypePostcode() {
    static const char* const type = internedOnce("Postleitzahl");
    return type;
}

const char* nameTypePostcodeLeft() {
    static const char* const type = internedOnce("Postleitzahl (links)");
    return type;
}

const char* nameTypePostcodeRight() {
    static const char* const type = internedOnce("Postleitzahl (rechts)");
    return type;
}

}  // namespace com::kest::quor::geo
