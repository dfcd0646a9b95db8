#pragma once
// The geocoder's reasoning about the map around a position: settlement classes, reverse geocoding,
// the house number at a position, city, district and postcode, and the house-number and crossing
// results along a street. Static operations only; the tables, filters and searches they keep are
// process-wide and rely on the interface's lock.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/PoiFilter.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::geo {

class Address;

struct SettlementClass {
    const char* typeCode;  // interned in the type-code pool; null in the default row
    double radius;         // metres; at or beyond it a position is not near
    std::int32_t size;
    std::int32_t slot;  // 4 city, 5 district, 11 none
    com::kest::base::KString name;
};

// The bit length the scoring takes of a settlement size: 1 + the halvings down to at most 1, 0 for
// sizes of 0 and below. Wide enough for class sizes and unsigned 32-bit populations alike.
std::int32_t settlementSizeBits(std::int64_t size);

class FuzzySearch {
public:
    using SettlementClasses = com::kest::base::KVector<SettlementClass>;

    FuzzySearch() = delete;

    // ---- Settlement classes
    static const SettlementClasses& settlementClasses();
    static access::PoiFilter& settlementFilter();
    static access::PoiFilter& citySettlementFilter();
    static access::PoiFilter& districtSettlementFilter();
    // By pointer identity, the first row with the code; 0, the default row, 0.0 without one.
    static std::int32_t settlementSize(const char* typeCode);
    static const SettlementClass& settlementClass(const char* typeCode);
    static double settlementRadius(const char* typeCode);
    static double maxSettlementRadius();

    // ---- Reverse geocoding; every operation is a no-op for an address without position.
    // Sets the position, then the nearest street with details, then the administrative slots.
    static void reverseGeocode(Address& address, const access::Database& database, const access::Position& position);
    // The nearest named street within 1000 m; with details also the house number and a sight.
    static void completeFromNearestStreet(Address& address, const access::Database& database, bool withDetails);
    // The empty slots from the names of the edge the search stands on, the postcode from its
    // sides, country and state from its map's groups.
    static void fillFromStreetNames(Address& address, access::PolylineSearch& street, const access::Database& database);
    // Country, state and county from the areas at the position (country and state also from the
    // nearest point's map), then city, district and postcode.
    static void completeAddress(Address& address, const access::Database& database);

    // ---- House number at a position
    // From house-number points and buildings of the street within 100 m, else from the street
    // edge's own lists.
    static void completeHouseNumber(Address& address, const access::Database& database, access::PolylineSearch& street);
    // Metres to the nearest feature of the street within 100 m with its number in out, or -1.0.
    static double houseNumberFromPoints(access::PointSearch& points, const access::Database& database,
                                        access::PolylineSearch& street, com::kest::base::KString& out,
                                        const access::Position& position);
    static double houseNumberFromAreas(access::PolygonSearch& areas, const access::Database& database,
                                       access::PolylineSearch& street, com::kest::base::KString& out,
                                       const access::Position& position);

    // ---- City, district and postcode around a position
    static void completeCity(Address& address, const access::Database& database);
    static void completeDistrict(Address& address, const access::Database& database);
    // A region of kind 1 looks at the position; any other merges the postcode areas of the region.
    static void completePostcode(Address& address, const access::Database& database, const access::Region& region);
    // The packed squared diagonal of the current area's box.
    static access::PackedDistance areaExtent(access::PolygonSearch& area);
    // The area filters and their searches: reused by every call, never holding a tile between
    // calls, not reentrant.
    static access::ExternFilter& countryAreaFilter();
    static access::ExternFilter& stateAreaFilter();
    static access::ExternFilter& countyAreaFilter();
    static access::ExternFilter& municipalityAreaFilter();
    static access::ExternFilter& builtUpAreaFilter();
    static access::ExternFilter& postcodeAreaFilter();
    static access::PolygonSearch& countryAreaSearch();
    static access::PolygonSearch& stateAreaSearch();
    static access::PolygonSearch& countyAreaSearch();
    static access::PolygonSearch& municipalityAreaSearch();
    static access::PolygonSearch& builtUpAreaSearch();
    static access::PolygonSearch& postcodeAreaSearch();

    // ---- Results along the chosen address's street, appended to results in the order of their
    // folded keys, one per key; nothing for an address without street.
    static void addHouseNumberResults(const Address& address, const access::Database& database,
                                      com::kest::base::KVector<Address>& results, std::string_view pattern);
    static void addCrossingResults(const Address& address, const access::Database& database,
                                   com::kest::base::KVector<Address>& results, std::string_view pattern);
};

}  // namespace com::kest::quor::geo
