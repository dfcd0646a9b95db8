// The point-of-interest levels: named points in a place's area, or those of a street, each
// completed to a whole address.
#include <algorithm>
#include <sstream>
#include <tuple>

#include "engine/access/Database.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Address.h"
#include "engine/geo/AddressFromNames.h"
#include "engine/geo/FenwoCaches.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/FoldedNameOrder.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/PoiNameTypes.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/SearchPositioning.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::geo {

using access::ElementId;
using access::PointSearch;
using com::kest::base::KString;

CandidateCache<PoiEntry>& fenwoPoiCache() {
    static CandidateCache<PoiEntry> cache;
    return cache;
}

PointSearch& fenwoPoiSearch() {
    static PointSearch search;
    return search;
}

CandidateCache<StreetPoiEntry>& fenwoStreetPoiCache() {
    static CandidateCache<StreetPoiEntry> cache;
    return cache;
}

PointSearch& fenwoStreetPoiSearch() {
    static PointSearch search;
    return search;
}

namespace {

constexpr std::uint32_t kFold = 0xFFFFFFFFu;

// The point's first non-empty name of a POI name type.
bool poiName(PointSearch& point, const base::NameList<>& types, KString& out) {
    access::NameRecordList& names = point.currentNames();
    for (std::uint32_t i = 0; i < names.count; ++i) {
        const char* type = names.typeAt(static_cast<std::int32_t>(i));
        if (type != nullptr && isPoiNameType(types, type) && names.textAt(static_cast<std::int32_t>(i), out) && !out.empty()) {
            return true;
        }
    }
    return false;
}

KString cacheKey(const access::Database& database, std::uint64_t parentIdentity, const KString& parentName,
                 const KString& ftypes) {
    std::ostringstream key;
    writeDatabaseKey(database, key);
    key << parentIdentity << parentName << "|" << ftypes;
    return KString(key.str());
}

// Every point of the filter with a POI name, by folded name.
template <typename Entry>
void gatherPois(const access::Database& database, const access::ExternFilter& filter, PointSearch& search,
                CandidateCache<Entry>& cache) {
    const base::NameList<>& types = poiNameTypes(database);
    KString name;
    search.cursor.state().state = 6;
    for (search.begin(database, filter); search.valid != 0; search.next()) {
        if (!poiName(search, types, name)) continue;
        auto entry = std::make_shared<Entry>();
        base::foldText(name, entry->name, kFold);
        entry->element = ElementId{0, search.cursor.current, search.cursor.mapIndex};
        cache.list.push_back(std::move(entry));
    }
    search.stop();
    std::sort(cache.list.begin(), cache.list.end(), NamePrefixLess{0});
}

template <typename Entry>
std::pair<typename CandidateCache<Entry>::List::iterator, typename CandidateCache<Entry>::List::iterator> selected(
    CandidateCache<Entry>& cache, const KString& searchText) {
    if (searchText.empty()) return {cache.list.begin(), cache.list.end()};
    return equivalentRange(cache.list.begin(), cache.list.end(), searchText, NamePrefixLess{1});
}

// The point's address: its POI name as sight, its position and type code, then its own names.
Address poiAddress(PointSearch& point, const access::Database& database) {
    Address address;
    poiName(point, poiNameTypes(database), address.slotValues[kSlotSight]);
    address.position = point.cursor.start;
    const char* code = point.cursor.typeCode();
    address.extraFields[KString("ftypes")] = code != nullptr ? code : "(null)";
    fillAddressFromNames(address, point, database);
    return address;
}

// Whether the point belongs to the folded street name: its own street name, else the nearest
// road's within 500 m.
bool onStreet(PointSearch& point, const access::Database& database, const KString& street) {
    KString name;
    KString folded;
    if (point.getNameOfType(nameTypeStreetName(), name)) {
        base::foldText(name, folded, kFold);
        return folded == street;
    }
    routing::RoadFilter roads;
    routing::addRoadTypeCodes(roads);
    access::MultiPolylineSearch lines;
    const access::Position position = point.cursor.start;
    bool match = false;
    if (lines.beginOrderedByDistance(database, roads, position, 500.0, 0) && lines.getNameOfType(nameTypeStreetName(), name)) {
        base::foldText(name, folded, kFold);
        match = folded == street;
    }
    lines.stop();
    return match;
}

}  // namespace

void FenwoSearch::searchPois() {
    const std::shared_ptr<CityCandidate> parent = resolveContextPlace();
    if (parent == nullptr) {
        searchPoisAlongStreet();
        return;
    }
    access::Database* database = config->database;
    if (database == nullptr) return;
    KString ftypes;
    terms.options.getString("ftypes", ftypes);
    CandidateCache<PoiEntry>& cache = fenwoPoiCache();
    if (!cache.checkKey(cacheKey(*database, parent->identity, parent->name, ftypes))) {
        access::ExternFilter filter;
        buildPoiTypeFilter(*database, filter, ftypes);
        if (parent->area) filter.setRegion(*parent->area);
        gatherPois(*database, filter, fenwoPoiSearch(), cache);
    }
    auto [first, last] = selected(cache, searchText);
    PointSearch& point = database->pointSearch;
    for (; first != last && !reachesMaxNum(static_cast<std::uint32_t>(results->size()), config->maxNum); ++first) {
        seekPointElement(*database, (*first)->element, point);
        if (point.isAtEnd()) continue;
        Address address = poiAddress(point, *database);
        FuzzySearch::completeAddress(address, *database);
        FuzzySearch::completeFromNearestStreet(address, *database, false);
        results->push_back(std::move(address));
    }
}

void FenwoSearch::searchPoisAlongStreet() {
    const StreetCandidate* street = resolveContextStreet();
    access::Database* database = config->database;
    if (street == nullptr || database == nullptr) return;
    KString ftypes;
    terms.options.getString("ftypes", ftypes);
    CandidateCache<StreetPoiEntry>& cache = fenwoStreetPoiCache();
    if (!cache.checkKey(cacheKey(*database, street->identity, street->name, ftypes))) {
        access::ExternFilter filter;
        buildPoiTypeFilter(*database, filter, ftypes);
        filter.setRegion(street->bounds.expanded(200.0));
        gatherPois(*database, filter, fenwoStreetPoiSearch(), cache);
    }
    auto [first, last] = selected(cache, searchText);
    KString streetName;
    base::foldText(street->name, streetName, kFold);
    PointSearch& point = database->pointSearch;
    for (; first != last && !reachesMaxNum(static_cast<std::uint32_t>(results->size()), config->maxNum); ++first) {
        StreetPoiEntry& entry = **first;
        seekPointElement(*database, entry.element, point);
        if (point.isAtEnd()) continue;
        // Decided once, kept in the cached entry until the cache is rebuilt.
        if (entry.streetMatch == 0) entry.streetMatch = onStreet(point, *database, streetName) ? 1 : 2;
        if (entry.streetMatch != 1) continue;
        Address address = poiAddress(point, *database);
        address.slotValues[kSlotStreet] = street->name;
        FuzzySearch::completeAddress(address, *database);
        results->push_back(std::move(address));
    }
}

}  // namespace com::kest::quor::geo
