// The city and postcode levels: places and postcodes of the country or state a context names,
// each with the area the street and POI levels search in.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string_view>
#include <tuple>

#include "engine/access/AreaFeatureRegion.h"
#include "engine/access/Database.h"
#include "engine/access/IntersectionRegion.h"
#include "engine/access/NameIndexSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Address.h"
#include "engine/geo/FenwoCaches.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/FoldedNameOrder.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/NameHits.h"
#include "engine/geo/PoiNameTypes.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/SearchPositioning.h"

namespace com::kest::quor::geo {

using access::ElementId;
using access::RegionPtr;
using com::kest::base::KString;
using com::kest::base::KVector;

CityCaches& fenwoCityCache() {
    static CityCaches caches;
    return caches;
}

access::PointSearch& fenwoCitySearch() {
    static access::PointSearch search;
    return search;
}

namespace {

constexpr std::uint32_t kLargePlace = 20000;

bool hasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

KString folded(std::string_view text) {
    KString out;
    base::foldText(text, out, 0xFFFFFFFFu);
    return out;
}

// "map-ids=" and the map indexes, joined by ",".
void writeMapIds(std::ostream& out, const MapIndexList& maps) {
    out << "map-ids=";
    for (std::size_t i = 0; i < maps.size(); ++i) out << (i == 0 ? "" : ",") << maps[i];
}

// The place the search stands on: its city name, position, id and population; null without a
// city name. A population that is not wholly a number counts as absent.
std::shared_ptr<CityCandidate> makeCityCandidate(access::PointSearch& search) {
    KString name;
    if (!search.getNameOfType(nameTypeCityName(), name)) return nullptr;
    auto city = std::make_shared<CityCandidate>();
    city->name = name;
    city->position = search.cursor.start;
    city->element = ElementId{0, search.cursor.current, search.cursor.mapIndex};
    std::int32_t population = 0;
    const access::NameRecord* record = findNameOfType(search, nameTypePopulation(), true);
    if (record != nullptr && record->toInteger(population)) {
        city->population = static_cast<std::uint32_t>(population);
    } else {
        city->population = static_cast<std::uint32_t>(FuzzySearch::settlementSize(search.cursor.typeCode()));
    }
    return city;
}

// Every place of "geo_city" in the parent's maps, split by population and sorted.
void buildCityCaches(const access::Database& database, const StateCandidate& parent, CityCaches& caches) {
    access::ExternFilter filter;
    filter.addTypeCodeOrGroup("geo_city", 0.0);
    const MapListSelector maps(parent.mapIndices);
    filter.mapPredicate = &maps;
    access::PointSearch& search = fenwoCitySearch();
    // The plain walk over the filter, whatever state an earlier use left.
    search.cursor.state().state = 6;
    for (search.begin(database, filter); search.valid != 0; search.next()) {
        std::shared_ptr<CityCandidate> city = makeCityCandidate(search);
        if (city == nullptr) continue;
        (city->population > kLargePlace ? caches.large : caches.small).list.push_back(std::move(city));
    }
    search.cursor.releaseTile();
    std::sort(caches.large.list.begin(), caches.large.list.end(), PopulationGreater{});
    std::sort(caches.small.list.begin(), caches.small.list.end(), NameFoldLess{false});
}

bool full(const CandidateCache<CityCandidate>& list, std::int32_t maxNum) {
    return reachesMaxNum(static_cast<std::uint32_t>(list.list.size()), maxNum);
}

// Villages the name index knows by a name beginning with the search text.
void addVillagesFromNameIndex(const access::Database& database, const FenwoSearch& search, const StateCandidate& parent,
                              CandidateCache<CityCandidate>& cities) {
    const std::int32_t maxNum = search.config->maxNum;
    const KString query = "^" + search.searchText + "<p1~0>";
    std::ostringstream options;
    options << "strategy=PrecompiledUnique|shapes=Point|types=Stadtname|max-different=" << scaledMaxNum(maxNum, 2) << "|";
    writeMapIds(options, parent.mapIndices);
    access::NameRecordList names;
    access::searchNameIndex(&database, query, options.str().c_str(), names, nullptr);
    KVector<ElementId> ids;
    for (std::uint32_t i = 0; i < names.count; ++i) {
        access::NameRecord* name = names.record(static_cast<std::int32_t>(i), true);
        if (name != nullptr) appendNameElements(*name, ids);
    }
    std::sort(ids.begin(), ids.end(), access::ElementIdLess{});
    ids.erase(uniqueElementIds(ids.begin(), ids.end()), ids.end());
    if (ids.empty()) return;
    access::ExternFilter filter;
    filter.addTypeCodeOrGroup("geo_village", 0.0);
    access::PointSearch points;
    setElementList(points.cursor.state(), ids);
    for (points.begin(database, filter); points.valid != 0 && !full(cities, maxNum); points.next()) {
        std::shared_ptr<CityCandidate> city = makeCityCandidate(points);
        if (city != nullptr) cities.list.push_back(std::move(city));
    }
    points.stop();
}

// The first area of the search containing the position, with its name of that type.
bool containingArea(const access::Database& database, access::PolygonSearch& search, const access::ExternFilter& filter,
                    const access::Position& position, const char* nameType, KString& name) {
    name.clear();
    if (!search.beginOrderedByDistance(database, filter, position, 0.0, 0)) return false;
    search.getNameOfTypeText(nameType, name);
    return true;
}

// The place's own municipality or built-up area, the built-up area within the class's circle
// when it bears the municipality's name, else the circle.
RegionPtr cityArea(const access::Database& database, CityCandidate& city, const char* typeCode) {
    const SettlementClass& settlement = FuzzySearch::settlementClass(typeCode);
    city.isDistrict = settlement.slot == kSlotDistrict;
    access::PolygonSearch& municipality = FuzzySearch::municipalityAreaSearch();
    access::PolygonSearch& builtUp = FuzzySearch::builtUpAreaSearch();
    KString g;
    KString b;
    const bool hasMunicipality =
        containingArea(database, municipality, FuzzySearch::municipalityAreaFilter(), city.position, "Gemeinde", g);
    const bool hasBuiltUp =
        containingArea(database, builtUp, FuzzySearch::builtUpAreaFilter(), city.position, "Stadtname", b);
    if (hasMunicipality && !g.empty() && g == city.name) return std::make_shared<access::AreaFeatureRegion>(municipality);
    if (hasBuiltUp && !b.empty() && b == city.name) return std::make_shared<access::AreaFeatureRegion>(builtUp);
    auto circle = std::make_shared<access::SphereRegion>(city.position, settlement.radius);
    if (hasBuiltUp && !b.empty() && b == g) {
        auto both = std::make_shared<access::IntersectionRegion>();
        both->add(std::make_shared<access::AreaFeatureRegion>(builtUp));
        both->add(circle);
        return both;
    }
    return circle;
}

// The parent's name in its slot.
void putParent(Address& address, const StateCandidate& parent) {
    if (parent.slot >= 0 && static_cast<std::uint32_t>(parent.slot) < ADDRESS_SLOT_COUNT) {
        address.slotValues[static_cast<std::uint32_t>(parent.slot)] = parent.name;
    }
}

}  // namespace

void FenwoSearch::searchCities() {
    access::Database* database = config->database;
    const std::shared_ptr<StateCandidate> parent = resolveContextArea();
    if (database == nullptr || parent == nullptr || hasDigit(searchText)) return;
    const std::int32_t maxNum = config->maxNum;
    std::ostringstream key;
    writeDatabaseKey(*database, key);
    key << parent->identity << parent->name;
    CityCaches& caches = fenwoCityCache();
    if (!caches.large.checkKey(key.str())) {
        caches.small.list.clear();
        buildCityCaches(*database, *parent, caches);
    }
    cities.list.clear();
    for (const std::shared_ptr<CityCandidate>& city : caches.large.list) {
        if (full(cities, maxNum)) break;
        const KString name = folded(city->name);
        if (searchText.empty() || std::string_view(name).substr(0, searchText.size()) == std::string_view(searchText)) {
            cities.list.push_back(city);
        }
    }
    if (!full(cities, maxNum)) {
        auto first = caches.small.list.begin();
        auto last = caches.small.list.end();
        if (!searchText.empty()) std::tie(first, last) = equivalentRange(first, last, searchText, NameFoldLess{true});
        for (; first != last && !full(cities, maxNum); ++first) cities.list.push_back(*first);
    }
    if (!full(cities, maxNum)) addVillagesFromNameIndex(*database, *this, *parent, cities);

    access::PointSearch& point = database->pointSearch;
    for (std::uint32_t index = 0; index < cities.list.size(); ++index) {
        CityCandidate& city = *cities.list[index];
        seekPointElement(*database, city.element, point);
        KString name;
        if (point.isAtEnd() || !point.getNameOfType(nameTypeCityName(), name)) continue;
        // Read before the completions, which may move the database's searches.
        KString ownPostcode;
        const bool hasOwnPostcode = point.getNameOfType(nameTypePostcode(), ownPostcode);
        if (!city.area) city.area = cityArea(*database, city, point.cursor.typeCode());
        if (reachesMaxNum(static_cast<std::uint32_t>(results->size()), maxNum)) break;
        Address address;
        address.position = city.position;
        putParent(address, *parent);
        if (city.isDistrict) {
            address.slotValues[kSlotDistrict] = city.name;
            FuzzySearch::completeCity(address, *database);
        } else {
            address.slotValues[kSlotCity] = city.name;
        }
        address.extraFields[KString("context")] = writeContextText(identity(), kContextCities, index);
        if (city.postcode.empty()) {
            if (hasOwnPostcode) {
                address.slotValues[kSlotZip] = ownPostcode;
            } else {
                FuzzySearch::completePostcode(address, *database, *city.area);
            }
            city.postcode = address.slotValues[kSlotZip];
        } else {
            address.slotValues[kSlotZip] = city.postcode;
        }
        results->push_back(std::move(address));
    }
    FuzzySearch::municipalityAreaSearch().stop();
    FuzzySearch::builtUpAreaSearch().stop();
}

namespace {

// The postcode of a group of names: its area when there is one, else the clusters of the
// elements bearing it.
std::shared_ptr<CityCandidate> makePostcodeCandidate(const access::Database& database, const KVector<ElementId>& ids) {
    auto candidate = std::make_shared<CityCandidate>();
    KVector<ElementId> sorted(ids);
    std::sort(sorted.begin(), sorted.end(), access::ElementIdLess{});
    access::ExternFilter filter;
    filter.addTypeCodeOrGroup("71011100", 0.0);
    access::PolygonSearch areas;
    setElementList(areas.cursor.state(), sorted);
    for (areas.begin(database, filter); areas.valid != 0; areas.next()) {
        if (!areas.hasElement() || !areas.getNameOfType(nameTypePostcode(), candidate->postcode)) continue;
        candidate->name = candidate->postcode;
        candidate->element = ElementId{0, areas.cursor.current, areas.cursor.mapIndex};
        candidate->position = areas.boundingBox().center();
        candidate->area = std::make_shared<access::AreaFeatureRegion>(areas);
        break;
    }
    areas.stop();
    if (candidate->area) return candidate;
    KVector<access::Position> positions;
    collectPostcodePositions(database, ids, candidate->postcode, positions);
    candidate->name = candidate->postcode;
    const KVector<access::BoundingBoxRegion> clusters = clusterPositions(positions);
    KVector<RegionPtr> circles;
    for (const access::BoundingBoxRegion& cluster : clusters) {
        candidate->position = cluster.center();
        circles.push_back(std::make_shared<access::SphereRegion>(candidate->position, clusterRadius(cluster)));
    }
    if (circles.size() == 1) {
        candidate->area = circles.front();
    } else if (circles.size() > 1) {
        auto all = std::make_shared<access::UnionRegion>();
        for (const RegionPtr& r : circles) all->add(r);
        candidate->area = all;
    }
    return candidate;
}

}  // namespace

void FenwoSearch::searchPostcodes() {
    access::Database* database = config->database;
    const std::shared_ptr<StateCandidate> parent = resolveContextArea();
    if (database == nullptr || parent == nullptr || !hasDigit(searchText)) return;
    const std::int32_t maxNum = config->maxNum;
    postcodes.list.clear();
    const KString query = "^" + searchText + "<p1~0>";
    std::ostringstream options;
    options << "strategy=PrecompiledUnique|types=Postleitzahl|ordered=true|max-different=" << scaledMaxNum(maxNum, 1) << "|";
    writeMapIds(options, parent->mapIndices);
    access::NameRecordList names;
    access::searchNameIndex(database, query, options.str().c_str(), names, nullptr);
    // Consecutive records of one folded text are one postcode.
    for (std::uint32_t i = 0; i < names.count;) {
        access::NameRecord* first = names.record(static_cast<std::int32_t>(i), true);
        const KString text = first != nullptr ? first->foldedText() : KString();
        KVector<ElementId> ids;
        std::uint32_t j = i;
        for (; j < names.count; ++j) {
            access::NameRecord* name = names.record(static_cast<std::int32_t>(j), true);
            if (name == nullptr || name->foldedText() != text) break;
            appendNameElements(*name, ids);
        }
        if (j == i) ++j;
        i = j;
        postcodes.list.push_back(makePostcodeCandidate(*database, ids));
    }
    for (std::uint32_t index = 0; index < postcodes.list.size(); ++index) {
        if (reachesMaxNum(index, maxNum) || reachesMaxNum(static_cast<std::uint32_t>(results->size()), maxNum)) break;
        const CityCandidate& postcode = *postcodes.list[index];
        Address address;
        address.position = postcode.position;
        putParent(address, *parent);
        address.slotValues[kSlotZip] = postcode.postcode;
        address.extraFields[KString("context")] = writeContextText(identity(), kContextPostcodes, index);
        results->push_back(std::move(address));
    }
}

}  // namespace com::kest::quor::geo
