#include "engine/geo/AddressFromNames.h"

#include "engine/access/Database.h"
#include "engine/access/InternedName.h"
#include "engine/access/PointSearch.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/geo/Address.h"
#include "engine/geo/AddressFieldNames.h"

namespace com::kest::quor::geo {

namespace {

using com::kest::base::KString;

// The zip the two postcode sides give; false when they leave it alone.
bool zipFromSides(access::NameRecordList& search, KString& zip) {
    KString left;
    KString right;
    search.getNameOfType(nameTypePostcodeLeft(), left);
    search.getNameOfType(nameTypePostcodeRight(), right);
    if (!left.empty()) {
        if (!right.empty() && right != left) return false;
        zip = left;
        return true;
    }
    if (!right.empty()) {
        zip = right;
        return true;
    }
    return search.getNameOfType(nameTypePostcode(), zip);
}

}  // namespace

void fillAddressFromNames(Address& address, access::PointSearch& search, const access::Database& database) {
    if (search.isAtEnd()) return;
    fillAddressFromNameList(address, search.currentNames(), search.cursor.mapIndex, database);
}

void fillAddressFromNameList(Address& address, access::NameRecordList& names, std::uint32_t mapIndex,
                             const access::Database& database) {
    AddressFieldNames::ensure();
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        const std::uint32_t slot = AddressFieldNames::slotOfNameType(names[i].typeName());
        if (slot >= ADDRESS_SLOT_COUNT || !address.slotValues[slot].empty()) continue;
        names.textAt(static_cast<std::int32_t>(i), address.slotValues[slot]);
    }

    KString zip;
    if (zipFromSides(names, zip)) address.slotValues[kSlotZip] = zip;

    // getMap adds no reference, so there is none to give back.
    const base::Map* map = base::MapManager::instance().getMap(mapIndex);
    if (map == nullptr) return;
    const char* locale = access::Database::getLocale(&database);
    const struct {
        std::uint32_t slot;
        const access::InternedName& key;
    } groups[] = {{kSlotCountry, access::nameCountry()}, {kSlotState, access::nameState()}};
    for (const auto& g : groups) {
        KString value;
        if (address.slotValues[g.slot].empty() && base::mapGroupValue(map, g.key.get(), locale, value)) {
            address.slotValues[g.slot] = value;
        }
    }
}

}  // namespace com::kest::quor::geo
