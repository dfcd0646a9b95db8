#include "engine/access/Database.h"
#include "engine/access/InternedName.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/geo/Address.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/CompletionSteps.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::geo {

using access::Position;
using com::kest::base::KString;

namespace {

// Tried in this order, by text: the first present on a feature names the sight.
constexpr const char* kSightTypes[] = {"Gebaeude", "Bahnhofname", "Name", "Sehenswuerdigkeit"};

template <typename Search>
bool sightName(Search& search, KString& out) {
    for (const char* type : kSightTypes) {
        if (search.getNameOfTypeText(type, out)) return true;
    }
    return false;
}

void groupValueOfStreetMap(Address& address, access::PolylineSearch& street, const access::Database& database,
                           std::uint32_t slot, const char* key) {
    if (!address.slotValues[slot].empty()) return;
    const base::Map* map = base::MapManager::instance().getMap(street.cursor.mapIndex);
    KString value;
    if (map != nullptr && base::mapGroupValue(map, key, access::Database::getLocale(&database), value)) {
        address.slotValues[slot] = value;
    }
}

// The smallest containing area with a name of the type, else (with a key) the nearest point's map.
void administrativeSlot(Address& address, const access::Database& database, std::uint32_t slot,
                        access::PolygonSearch& search, const access::ExternFilter& filter, const char* nameType,
                        const char* fallbackKey) {
    KString& value = address.slotValues[slot];
    if (!value.empty()) return;
    completion::smallestContainingArea(
        search, filter, database, address.position,
        [nameType](access::PolygonSearch& s, KString& out) { return s.getNameOfTypeText(nameType, out); }, value);
    if (value.empty() && fallbackKey != nullptr) {
        completion::nearestPointGroupValue(database, address.position, fallbackKey, value);
    }
}

}  // namespace

void FuzzySearch::reverseGeocode(Address& address, const access::Database& database, const Position& position) {
    address.position = position;
    completeFromNearestStreet(address, database, true);
    completeAddress(address, database);
}

void FuzzySearch::completeFromNearestStreet(Address& address, const access::Database& database, bool withDetails) {
    const Position position = address.position;
    if (position == Position::invalid) return;
    routing::RoadFilter roads;
    routing::addRoadTypeCodes(roads);
    access::PolylineSearch street;
    double d = -1.0;
    KString name;
    for (street.beginOrderedByDistance(database, roads, position, 1000.0, 0); street.valid != 0; street.next()) {
        if (street.getNameOfType(nameTypeStreetName(), name)) {
            fillFromStreetNames(address, street, database);
            d = street.currentDistance();
            break;
        }
    }
    if (withDetails && d >= 0.0) completeHouseNumber(address, database, street);
    street.stop();
    if (!withDetails) return;
    const bool sightWasEmpty = address.slotValues[kSlotSight].empty();
    if (d < 0.0 || !sightWasEmpty) return;

    const access::ExternFilter everything;
    access::PointSearch points;
    for (points.beginOrderedByDistance(database, everything, position, d, 0); points.valid != 0; points.next()) {
        if (sightName(points, name)) {
            address.slotValues[kSlotSight] = name;
            d = points.currentDistance();
            break;
        }
    }
    points.stop();
    // A radius of exactly 0 gives the areas containing the position.
    access::PolygonSearch areas;
    for (areas.beginOrderedByDistance(database, everything, position, d, 0); areas.valid != 0; areas.next()) {
        if (sightName(areas, name)) {
            address.slotValues[kSlotSight] = name;
            break;
        }
    }
    areas.stop();
}

void FuzzySearch::fillFromStreetNames(Address& address, access::PolylineSearch& street, const access::Database& database) {
    access::NameRecordList& names = street.currentNames();
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        access::NameRecord* record = names.record(static_cast<std::int32_t>(i), true);
        if (record == nullptr) continue;
        const std::uint32_t slot = AddressFieldNames::slotOfNameType(record->typeName());
        if (slot < ADDRESS_SLOT_COUNT && address.slotValues[slot].empty()) address.slotValues[slot] = record->text;
    }
    KString left;
    KString right;
    street.getNameOfType(nameTypePostcodeLeft(), left);
    street.getNameOfType(nameTypePostcodeRight(), right);
    KString& zip = address.slotValues[kSlotZip];
    if (!left.empty() && (right.empty() || right == left)) {
        zip = left;
    } else if (left.empty() && !right.empty()) {
        zip = right;
    } else if (left.empty() && right.empty()) {
        KString plain;
        if (street.getNameOfType(nameTypePostcode(), plain)) zip = plain;
    }
    groupValueOfStreetMap(address, street, database, kSlotCountry, access::nameCountry().get());
    groupValueOfStreetMap(address, street, database, kSlotState, access::nameState().get());
}

void FuzzySearch::completeAddress(Address& address, const access::Database& database) {
    if (address.position == Position::invalid) return;
    administrativeSlot(address, database, kSlotCountry, countryAreaSearch(), countryAreaFilter(), "Staat",
                       access::nameCountry().get());
    administrativeSlot(address, database, kSlotState, stateAreaSearch(), stateAreaFilter(), "Land",
                       access::nameState().get());
    // The county has no fallback.
    administrativeSlot(address, database, kSlotCounty, countyAreaSearch(), countyAreaFilter(), "Landkreis", nullptr);
    completeCity(address, database);
    completeDistrict(address, database);
    completePostcode(address, database, access::DummyRegion::instance());
}

}  // namespace com::kest::quor::geo
