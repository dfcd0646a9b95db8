#include <cmath>

#include "engine/access/Database.h"
#include "engine/access/TileCache.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/geo/Address.h"
#include "engine/geo/CompletionSteps.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/QueryMemo.h"

namespace com::kest::quor::geo {

using access::Position;
using com::kest::base::KString;

namespace {

enum AreaKind { kCountry, kState, kCounty, kMunicipality, kBuiltUp, kPostcode, kAreaKinds };

constexpr const char* kAreaCodes[kAreaKinds] = {"71010100", "71010200", "71010400", "71010600", "2100000,2116000",
                                                "71011100"};

access::ExternFilter& areaFilter(AreaKind kind) {
    static access::ExternFilter filters[kAreaKinds];
    static const bool filled = [] {
        for (int k = 0; k < kAreaKinds; ++k) filters[k].addTypeCodes(kAreaCodes[k]);
        return true;
    }();
    (void)filled;
    return filters[kind];
}

access::PolygonSearch& areaSearch(AreaKind kind) {
    // The cache is made first, so it outlives the searches at exit.
    static const bool cacheFirst = (access::TileCache::instance(), true);
    (void)cacheFirst;
    static access::PolygonSearch searches[kAreaKinds];
    return searches[kind];
}

bool invalid(const Address& address) { return address.position == Position::invalid; }

// The zip keeps its characters up to the first difference from the name (or the name's end), the
// rest become "x".
void mergePostcode(KString& zip, const KString& name) {
    if (zip.empty()) {
        zip = name;
        return;
    }
    std::size_t i = 0;
    while (i < zip.size() && i < name.size() && zip[i] == name[i]) ++i;
    for (; i < zip.size(); ++i) zip[i] = 'x';
}

void postcodeAtPosition(Address& address, const access::Database& database, const char* postcodeType) {
    access::PolygonSearch& search = FuzzySearch::postcodeAreaSearch();
    KString name;
    search.beginOrderedByDistance(database, FuzzySearch::postcodeAreaFilter(), address.position, 0.0, 0);
    if (search.valid != 0 && search.getNameOfType(postcodeType, name)) {
        search.next();
        // A second area: the position lies on a border, and neither is chosen.
        if (search.valid == 0) address.slotValues[kSlotZip] = name;
    }
    search.stop();
}

void postcodesOfRegion(Address& address, const access::Database& database, const access::Region& region,
                       const char* postcodeType) {
    access::ExternFilter filter = FuzzySearch::postcodeAreaFilter();
    filter.setRegion(region);
    access::PolygonSearch& search = FuzzySearch::postcodeAreaSearch();
    Position reference = region.center();
    KString name;
    // The search was last begun at a position; this walk is the plain one over the filter.
    search.cursor.state().state = 6;
    for (search.begin(database, filter); search.valid != 0; search.next()) {
        if (!search.getNameOfType(postcodeType, name)) continue;
        bool counts = search.contains(address.position) || reference == Position::invalid || search.contains(reference);
        if (!counts) {
            if (!region.contains(search.innerPoint())) continue;
            reference = search.boundingBox().center();
            counts = !(search.contains(reference) && !region.contains(reference));
        }
        if (counts) mergePostcode(address.slotValues[kSlotZip], name);
    }
    search.stop();
}

// The nearest point with a postcode wins when the nearest with another one is more than three
// times as far.
// The postcode of the nearest point that has one, when the nearest with another lies more than
// 3.3 times as far; empty otherwise.
void postcodeOfNearestPoints(const Position& position, const access::Database& database, const char* postcodeType,
                             KString& out) {
    access::PointSearch points;
    const access::ExternFilter everyPoint;
    KString first;
    KString name;
    double d1 = -1.0;
    double d2 = 1e10;
    for (points.beginOrderedByDistance(database, everyPoint, position, 5000.0, 0); points.valid != 0;
         points.next()) {
        // Points without a postcode name are passed over.
        if (!points.getNameOfType(postcodeType, name)) continue;
        if (d1 < 0.0) {
            first = name;
            d1 = points.currentDistance();
        } else if (name != first) {
            d2 = points.currentDistance();
            break;
        }
    }
    points.stop();
    if (d1 < 0.0 || d2 == 0.0) return;
    if (d1 / d2 < 0.3) out = first;
}

void postcodeFromPoints(Address& address, const access::Database& database, const char* postcodeType) {
    KString zip;
    const auto compute = [&](KString& out) { postcodeOfNearestPoints(address.position, database, postcodeType, out); };
    QueryMemo* memo = QueryMemo::active();
    if (memo != nullptr) {
        memo->postcodeAt(database, address.position, postcodeType, zip, compute);
    } else {
        compute(zip);
    }
    if (!zip.empty()) address.slotValues[kSlotZip] = zip;
}

}  // namespace

access::ExternFilter& FuzzySearch::countryAreaFilter() { return areaFilter(kCountry); }
access::ExternFilter& FuzzySearch::stateAreaFilter() { return areaFilter(kState); }
access::ExternFilter& FuzzySearch::countyAreaFilter() { return areaFilter(kCounty); }
access::ExternFilter& FuzzySearch::municipalityAreaFilter() { return areaFilter(kMunicipality); }
access::ExternFilter& FuzzySearch::builtUpAreaFilter() { return areaFilter(kBuiltUp); }
access::ExternFilter& FuzzySearch::postcodeAreaFilter() { return areaFilter(kPostcode); }
access::PolygonSearch& FuzzySearch::countryAreaSearch() { return areaSearch(kCountry); }
access::PolygonSearch& FuzzySearch::stateAreaSearch() { return areaSearch(kState); }
access::PolygonSearch& FuzzySearch::countyAreaSearch() { return areaSearch(kCounty); }
access::PolygonSearch& FuzzySearch::municipalityAreaSearch() { return areaSearch(kMunicipality); }
access::PolygonSearch& FuzzySearch::builtUpAreaSearch() { return areaSearch(kBuiltUp); }
access::PolygonSearch& FuzzySearch::postcodeAreaSearch() { return areaSearch(kPostcode); }

access::PackedDistance FuzzySearch::areaExtent(access::PolygonSearch& area) {
    const access::BoundingBoxRegion& box = area.boundingBox();
    return access::packedDistanceAdd(access::packedDistanceX(box.min(), box.max()),
                                     access::packedDistanceY(box.min(), box.max()));
}

void FuzzySearch::completeCity(Address& address, const access::Database& database) {
    if (invalid(address)) return;
    KString& city = address.slotValues[kSlotCity];
    if (!city.empty()) return;
    completion::smallestContainingArea(
        municipalityAreaSearch(), municipalityAreaFilter(), database, address.position,
        [](access::PolygonSearch& s, KString& out) { return s.getNameOfTypeText("Gemeinde", out); }, city);
    if (!city.empty()) return;

    access::PoiFilter& settlements = citySettlementFilter();
    settlements.setRegion(access::SphereRegion(address.position, maxSettlementRadius()));
    access::PointSearch points;
    double best = 0.0;
    KString remembered;
    KString name;
    for (points.begin(database, settlements); points.valid != 0; points.next()) {
        const double d = completion::metresBetween(points.cursor.start, address.position);
        const double r = settlementRadius(points.cursor.typeCode());
        if (d >= r) continue;
        const double closeness = (r - d) / r;
        if (closeness > best) {
            best = closeness;
            if (points.getNameOfType(nameTypeCityName(), name)) remembered = name;
        }
    }
    points.stop();
    if (!remembered.empty()) city = "~" + remembered;
}

void FuzzySearch::completeDistrict(Address& address, const access::Database& database) {
    if (invalid(address) || !address.slotValues[kSlotDistrict].empty()) return;
    const KString& city = address.slotValues[kSlotCity];
    completion::smallestContainingArea(
        builtUpAreaSearch(), builtUpAreaFilter(), database, address.position,
        [&city](access::PolygonSearch& s, KString& out) {
            if (!s.getNameOfTypeText("Bebautes Gebiet", out) && !s.getNameOfType(nameTypeCityName(), out)) return false;
            // A built-up area named like the city is the city itself.
            return out != city;
        },
        address.slotValues[kSlotDistrict]);
}

void FuzzySearch::completePostcode(Address& address, const access::Database& database, const access::Region& region) {
    if (invalid(address)) return;
    const char* postcodeType = base::internNameType("Postleitzahl", 0, false);
    if (postcodeType == nullptr || (*base::NameTypeEntry::get(postcodeType))->totalTables <= 0) return;
    if (!address.slotValues[kSlotZip].empty()) return;
    if (region.kind() == access::Region::kDummy) {
        postcodeAtPosition(address, database, postcodeType);
    } else {
        postcodesOfRegion(address, database, region, postcodeType);
    }
    if (address.slotValues[kSlotZip].empty()) postcodeFromPoints(address, database, postcodeType);
}

namespace completion {

double metresBetween(const Position& a, const Position& b) { return std::sqrt(access::squaredDistance(a, b)); }

bool nearestPointGroupValue(const access::Database& database, const Position& position, const char* key, KString& out) {
    access::PointSearch points;
    const access::ExternFilter everyPoint;
    bool found = false;
    if (points.beginOrderedByDistance(database, everyPoint, position, 10000.0, 0)) {
        const base::Map* map = base::MapManager::instance().getMap(points.cursor.mapIndex);
        found = map != nullptr && base::mapGroupValue(map, key, access::Database::getLocale(&database), out);
    }
    points.stop();
    return found;
}

}  // namespace completion

}  // namespace com::kest::quor::geo
