// The street level: the named roads of a city's or postcode's area, grouped by name, pieces
// apart from each other split into parts told apart by district or postcode.
#include <algorithm>
#include <sstream>
#include <tuple>

#include "engine/access/Database.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/SearchCore.h"
#include "engine/geo/Address.h"
#include "engine/geo/CompletionSteps.h"
#include "engine/geo/FenwoCaches.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/FoldedNameOrder.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/SearchConfig.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::geo {

using access::ElementId;
using access::MultiPolylineSearch;
using access::Position;
using com::kest::base::KString;
using com::kest::base::KVector;

CandidateCache<StreetEntry>& fenwoStreetCache() {
    static CandidateCache<StreetEntry> cache;
    return cache;
}

MultiPolylineSearch& fenwoStreetSearch() {
    static MultiPolylineSearch search;
    return search;
}

access::PackedDistance streetJoinDistance() { return access::radiusDistance(500.0); }

namespace {

ElementId currentId(const MultiPolylineSearch& search) { return ElementId{0, search.cursor.current, search.cursor.mapIndex}; }

void buildStreetCache(const access::Database& database, const CityCandidate& parent, CandidateCache<StreetEntry>& cache) {
    routing::RoadFilter roads;
    routing::addRoadTypeCodes(roads);
    if (parent.area) roads.setRegion(*parent.area);
    MultiPolylineSearch& search = fenwoStreetSearch();
    search.cursor.state().state = 6;
    KString name;
    for (search.begin(database, roads); search.valid != 0; search.next()) {
        if (!search.getNameOfType(nameTypeStreetName(), name)) continue;
        auto entry = std::make_shared<StreetEntry>();
        entry->name = name;
        entry->element = currentId(search);
        cache.list.push_back(std::move(entry));
    }
    search.stop();
    std::sort(cache.list.begin(), cache.list.end(), NameFoldLess{false});
}

// Whether the loaded element lies in the area: its position, else any of its points. Without an
// area everything does.
bool inArea(MultiPolylineSearch& element, const access::Region* area) {
    if (area == nullptr || area->contains(element.cursor.start)) return true;
    for (access::EdgePointIterator& it = element.pointIterator(0.0); it.valid != 0; it.advance()) {
        if (area->contains(it.position)) return true;
    }
    return false;
}

// The element's position, then per edge its middle and its end in the edge's direction.
struct Chain {
    KVector<Position> points;
    access::BoundingBoxRegion box;
};

Chain chainOf(const access::Database& database, MultiPolylineSearch& element) {
    Chain chain;
    chain.box = element.boundingBox();
    chain.points.push_back(element.cursor.start);
    access::PolylineSearch edge;
    MultiPolylineSearch::EdgeWalk walk(element);
    for (bool on = walk.begin(0); on; on = walk.next()) {
        if (access::PolylineSearch::beginAtElement(database, ElementId{0, walk.edgeNumber(), element.cursor.mapIndex}, edge)) {
            Position middle = Position::invalid;
            edge.midPoint(middle);
            chain.points.push_back(middle);
        }
        chain.points.push_back(walk.cursor.reverse != 0 ? walk.segmentStart : walk.segmentEnd);
    }
    edge.stop();
    return chain;
}

// Some point of b lies nearer than the threshold to a segment of a.
bool chainsMeet(const Chain& a, const Chain& b, access::PackedDistance threshold) {
    Position nearest;
    for (std::size_t i = 1; i < a.points.size(); ++i) {
        for (const Position& p : b.points) {
            if (access::nearestPointOnSegment(p, a.points[i - 1], a.points[i], nearest) < threshold) return true;
        }
    }
    return false;
}

// Places the street at index n; when its elements fall apart, the others become a new part right
// after it, the list kept within maxNum.
void splitAndPlace(access::Database& database, KVector<StreetCandidate>& streets, std::size_t n, std::int32_t maxNum) {
    MultiPolylineSearch& element = database.multiPolylineSearch;
    StreetCandidate& street = streets[n];
    if (street.elements.size() == 1) {
        database.loadFeatureById(street.elements.front(), element);
        if (!element.hasElement()) return;
        street.bounds = element.boundingBox();
        element.midPoint(street.position);
        return;
    }
    KVector<Chain> chains;
    KVector<ElementId> loaded;
    for (const ElementId& id : street.elements) {
        database.loadFeatureById(id, element);
        if (!element.hasElement()) continue;
        chains.push_back(chainOf(database, element));
        loaded.push_back(id);
    }
    if (chains.empty()) return;
    const access::PackedDistance threshold = streetJoinDistance();
    KVector<std::size_t> members{0};
    KVector<bool> joined(chains.size(), false);
    joined[0] = true;
    for (std::size_t m = 0; m < members.size(); ++m) {
        for (std::size_t e = 0; e < chains.size(); ++e) {
            if (!joined[e] && chainsMeet(chains[members[m]], chains[e], threshold)) {
                joined[e] = true;
                members.push_back(e);
            }
        }
    }
    access::BoundingBoxRegion bounds;
    for (const std::size_t m : members) bounds.extend(chains[m].box);
    const Position centre = bounds.center();
    double best = -1.0;
    for (const std::size_t m : members) {
        for (const Position& p : chains[m].points) {
            const double d = access::squaredDistance(p, centre);
            if (best < 0.0 || d < best) {
                best = d;
                street.position = p;
            }
        }
    }
    street.bounds = bounds;
    if (members.size() == chains.size()) {
        street.elements = loaded;
        return;
    }
    StreetCandidate rest;
    rest.name = street.name;
    street.elements.clear();
    for (const std::size_t m : members) street.elements.push_back(loaded[m]);
    for (std::size_t e = 0; e < chains.size(); ++e) {
        if (!joined[e]) rest.elements.push_back(loaded[e]);
    }
    street.isPart = true;
    rest.isPart = true;
    streets.insert(streets.begin() + static_cast<std::ptrdiff_t>(n + 1), std::move(rest));
    if (exceedsMaxNum(static_cast<std::uint32_t>(streets.size()), maxNum)) streets.pop_back();
}

// A part's district: the built-up area around it, else the nearest district point inside the
// parent's area no farther than the parent; without one its postcode.
void distinguishPart(Address& address, const access::Database& database, const CityCandidate& parent) {
    FuzzySearch::completeDistrict(address, database);
    KString& district = address.slotValues[kSlotDistrict];
    if (district.empty()) {
        access::PoiFilter& districts = FuzzySearch::districtSettlementFilter();
        // The settlement search leaves its last circle on the shared filter.
        districts.setRegion(*access::DummyRegion::shared());
        const double radius = completion::metresBetween(address.position, parent.position);
        access::PointSearch points;
        KString name;
        for (points.beginOrderedByDistance(database, districts, address.position, radius, 0); points.valid != 0;
             points.next()) {
            if (parent.area && !parent.area->contains(points.cursor.start)) continue;
            if (points.getNameOfType(nameTypeCityName(), name)) {
                district = name;
                break;
            }
        }
        points.stop();
    }
    if (district.empty()) FuzzySearch::completePostcode(address, database, access::PointRegion(address.position));
}

}  // namespace

void FenwoSearch::searchStreets() {
    access::Database* database = config->database;
    const std::shared_ptr<CityCandidate> parent = resolveContextPlace();
    if (database == nullptr || parent == nullptr) return;
    const std::int32_t maxNum = config->maxNum;
    std::ostringstream key;
    writeDatabaseKey(*database, key);
    key << parent->identity << parent->name;
    CandidateCache<StreetEntry>& cache = fenwoStreetCache();
    if (!cache.checkKey(key.str())) buildStreetCache(*database, *parent, cache);
    auto first = cache.list.begin();
    auto last = cache.list.end();
    if (!searchText.empty()) std::tie(first, last) = equivalentRange(first, last, searchText, NameFoldLess{true});

    streets.clear();
    MultiPolylineSearch& element = database->multiPolylineSearch;
    while (first != last && !reachesMaxNum(static_cast<std::uint32_t>(streets.size()), maxNum)) {
        StreetCandidate street;
        street.name = (*first)->name;
        for (; first != last && (*first)->name == street.name; ++first) {
            database->loadFeatureById((*first)->element, element);
            if (element.hasElement() && inArea(element, parent->area.get())) street.elements.push_back((*first)->element);
        }
        if (!street.elements.empty()) streets.push_back(std::move(street));
    }
    // Parts are inserted right after their street and placed in their turn.
    for (std::size_t n = 0; n < streets.size(); ++n) splitAndPlace(*database, streets, n, maxNum);

    for (std::uint32_t index = 0; index < streets.size(); ++index) {
        if (reachesMaxNum(static_cast<std::uint32_t>(results->size()), maxNum)) break;
        const StreetCandidate& street = streets[index];
        Address address;
        address.slotValues[kSlotStreet] = street.name;
        address.slotValues[kSlotCity] = parent->name;
        address.position = street.position;
        if (street.isPart) distinguishPart(address, *database, *parent);
        address.extraFields[KString("context")] = writeContextText(identity(), kContextStreets, index);
        results->push_back(std::move(address));
    }
}

}  // namespace com::kest::quor::geo
