// The house-number and crossing levels: one house number of the street a context names, and the
// roads that cross it.
#include <algorithm>

#include "engine/access/CombinedSearch.h"
#include "engine/access/Database.h"
#include "engine/access/HouseNumberLocation.h"
#include "engine/access/PolylineSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Address.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/FoldedNameOrder.h"
#include "engine/geo/SearchConfig.h"
#include "engine/routing/RoadFilter.h"
#include "engine/routing/WordPairLess.h"

namespace com::kest::quor::geo {

using access::ElementId;
using access::MultiPolylineSearch;
using access::Position;
using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

constexpr std::uint32_t kFold = 0xFFFFFFFFu;

KString folded(std::string_view text) {
    KString out;
    base::foldText(text, out, kFold);
    return out;
}

// The street name of the nearest road within 3000 m of the position; false without one.
bool nearestRoadName(const access::Database& database, const Position& position, double radius, KString& name) {
    routing::RoadFilter roads;
    routing::addRoadTypeCodes(roads);
    MultiPolylineSearch lines;
    const bool found = lines.beginOrderedByDistance(database, roads, position, radius, 0) &&
                       lines.getNameOfType(nameTypeStreetName(), name);
    lines.stop();
    return found;
}

// The place of the number on the street's own ranges: the first edge whose left, else right,
// list holds it exactly, at the entry's share of the edge.
bool numberOnRanges(access::Database& database, const StreetCandidate& street, std::string_view number, Position& out) {
    MultiPolylineSearch& element = database.multiPolylineSearch;
    access::PolylineSearch edge;
    bool found = false;
    for (const ElementId& id : street.elements) {
        database.loadFeatureById(id, element);
        if (!element.hasElement()) continue;
        MultiPolylineSearch::EdgeWalk walk(element);
        for (bool on = walk.begin(1); on && !found; on = walk.next()) {
            if (!access::PolylineSearch::beginAtElement(database, ElementId{0, walk.edgeNumber(), element.cursor.mapIndex}, edge) ||
                !access::hasHouseNumberRanges(edge)) {
                continue;
            }
            for (const access::HouseNumberRange& side : {access::leftHouseNumbers(edge), access::rightHouseNumbers(edge)}) {
                if (side.contains(number)) {
                    edge.pointAtPercent(out, side.percentOf(number));
                    found = true;
                    break;
                }
            }
        }
        if (found) break;
    }
    edge.stop();
    return found;
}

// The end of the walk's edge in the edge's direction.
Position edgeEnd(const MultiPolylineSearch::EdgeWalk& walk) {
    return walk.cursor.reverse != 0 ? walk.segmentStart : walk.segmentEnd;
}

struct Crossing {
    KString name;
    KString folded;
    Position position;
};

}  // namespace

void FenwoSearch::searchHouseNumber() {
    access::Database* database = config->database;
    const StreetCandidate* street = resolveContextStreet();
    if (database == nullptr || street == nullptr) return;
    if (reachesMaxNum(static_cast<std::uint32_t>(results->size()), config->maxNum)) return;
    const KString number = folded(searchText);
    const KString streetName = folded(street->name);
    access::ExternFilter filter;
    filter.setRegion(street->bounds.expanded(200.0));
    filter.addTypeCodes("2353000,71011310,2157000");
    access::CombinedSearch search;
    KString houseNumber;
    KString road;
    for (search.beginWithState(*database, filter); search.currentKind != access::CombinedSearch::kDone; search.next()) {
        if (!search.nameOfType(nameTypeHouseNumber(), houseNumber) || folded(houseNumber) != number) continue;
        const Position position = search.currentPosition();
        if (!search.nameOfType(nameTypeStreetName(), road) && !nearestRoadName(*database, position, 3000.0, road)) continue;
        if (folded(road) != streetName) continue;
        Address address;
        address.slotValues[kSlotStreet] = street->name;
        address.slotValues[kSlotHouseNumber] = houseNumber;
        address.position = position;
        results->push_back(std::move(address));
        return;
    }
    Position position = Position::invalid;
    if (!numberOnRanges(*database, *street, number, position)) return;
    Address address;
    address.slotValues[kSlotStreet] = street->name;
    address.slotValues[kSlotHouseNumber] = number;
    address.position = position;
    results->push_back(std::move(address));
}

void FenwoSearch::searchCrossings() {
    access::Database* database = config->database;
    const StreetCandidate* street = resolveContextStreet();
    if (database == nullptr || street == nullptr || street->name.empty()) return;
    routing::RoadFilter roads;
    routing::addRoadTypeCodes(roads);
    roads.addTypeCodes("31011091");
    roads.setRegion(street->bounds.expanded(100.0));

    // The street's own points: every element's position and every edge's end.
    KVector<Position> points;
    MultiPolylineSearch& element = database->multiPolylineSearch;
    for (const ElementId& id : street->elements) {
        database->loadFeatureById(id, element);
        if (!element.hasElement()) continue;
        points.push_back(element.cursor.start);
        MultiPolylineSearch::EdgeWalk walk(element);
        for (bool on = walk.begin(1); on; on = walk.next()) points.push_back(edgeEnd(walk));
    }
    const routing::WordPairLess less;
    std::sort(points.begin(), points.end(), less);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    const auto onStreet = [&](const Position& p) { return std::binary_search(points.begin(), points.end(), p, less); };

    KVector<Crossing> crossings;
    MultiPolylineSearch lines;
    KString name;
    for (lines.begin(*database, roads); lines.valid != 0; lines.next()) {
        if (!lines.getNameOfType(nameTypeStreetName(), name)) continue;
        if (namesEqualFolded(street->name, name, false)) continue;
        if (!searchText.empty() && !namesEqualFolded(searchText, name, true)) continue;
        Position at = Position::invalid;
        if (onStreet(lines.cursor.start)) {
            at = lines.cursor.start;
        } else {
            MultiPolylineSearch::EdgeWalk walk(lines);
            for (bool on = walk.begin(1); on; on = walk.next()) {
                if (onStreet(edgeEnd(walk))) {
                    at = edgeEnd(walk);
                    break;
                }
            }
        }
        if (at == Position::invalid) continue;
        crossings.push_back(Crossing{name, folded(name), at});
    }
    lines.stop();
    // By folded name as unsigned bytes, one per name.
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.folded < b.folded; });
    crossings.erase(std::unique(crossings.begin(), crossings.end(),
                                [](const Crossing& a, const Crossing& b) { return a.folded == b.folded; }),
                    crossings.end());
    for (std::uint32_t i = 0; i < crossings.size(); ++i) {
        if (reachesMaxNum(i, config->maxNum) || reachesMaxNum(static_cast<std::uint32_t>(results->size()), config->maxNum)) break;
        Address address;
        address.slotValues[kSlotStreet] = street->name;
        address.slotValues[kSlotCrossing] = crossings[i].name;
        address.position = crossings[i].position;
        results->push_back(std::move(address));
    }
}

}  // namespace com::kest::quor::geo
