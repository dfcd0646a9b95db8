#include <algorithm>

#include "engine/access/Database.h"
#include "engine/access/HouseNumberLocation.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Address.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::geo {

using access::HouseNumberRecord;
using access::Position;
using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

constexpr std::uint32_t kFold = 0xFFFFFFFFu;

// The roads around the address, with the field paths that count as streets here.
void streetsAround(routing::RoadFilter& roads, const Position& position) {
    routing::addRoadTypeCodes(roads);
    roads.addTypeCodes("31011091");
    roads.setRegion(access::SphereRegion(position, 3000.0));
}

// The folded street name of the composed edge; false without one.
bool foldedStreet(access::MultiPolylineSearch& edges, KString& name, KString& folded) {
    if (!edges.getNameOfType(nameTypeStreetName(), name)) return false;
    base::foldText(name, folded, kFold);
    return true;
}

bool positionLess(const Position& a, const Position& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

// The end of the walk's current single edge, on the side its reversed flag selects.
Position partEnd(const access::MultiPolylineSearch::EdgeWalk& walk) {
    return walk.cursor.reverse != 0 ? walk.segmentStart : walk.segmentEnd;
}

bool inJunctions(const KVector<Position>& junctions, const Position& p) {
    return std::binary_search(junctions.begin(), junctions.end(), p, positionLess);
}

// Sorted by key as unsigned bytes, one candidate per key, each a copy of the address moved there.
void appendCandidates(KVector<HouseNumberRecord>& candidates, const Address& address, std::uint32_t slot,
                      KVector<Address>& results) {
    access::sortHouseNumberRecords(candidates);
    const auto end = std::unique(candidates.begin(), candidates.end(),
                                 [](const HouseNumberRecord& a, const HouseNumberRecord& b) { return a.key == b.key; });
    for (auto it = candidates.begin(); it != end; ++it) {
        Address result(address);
        result.position = it->position;
        result.slotValues[slot] = it->text;
        result.slotTypeCodes[slot] = it->typeCode;
        results.push_back(result);
    }
}

}  // namespace

void FuzzySearch::addHouseNumberResults(const Address& address, const access::Database& database,
                                        KVector<Address>& results, std::string_view pattern) {
    if (address.slotValues[kSlotStreet].empty()) return;
    KString street;
    base::foldText(address.slotValues[kSlotStreet], street, kFold);
    routing::RoadFilter roads;
    streetsAround(roads, address.position);
    access::ExternFilter numbers;
    numbers.addTypeCodes("2353000,71011310,2157000");

    KVector<HouseNumberRecord> candidates;
    access::MultiPolylineSearch edges;
    KString name;
    KString folded;
    for (edges.begin(database, roads); edges.valid != 0; edges.next()) {
        if (foldedStreet(edges, name, folded) && folded == street) {
            database.findHouseNumbers(candidates, edges, true, pattern, numbers);
        }
    }
    edges.stop();
    appendCandidates(candidates, address, kSlotHouseNumber, results);
}

void FuzzySearch::addCrossingResults(const Address& address, const access::Database& database,
                                     KVector<Address>& results, std::string_view pattern) {
    if (address.slotValues[kSlotStreet].empty()) return;
    KString street;
    base::foldText(address.slotValues[kSlotStreet], street, kFold);
    KString wanted;
    base::foldTextKeepingMetacharacters(pattern, wanted, kFold);
    routing::RoadFilter roads;
    streetsAround(roads, address.position);

    // The nodes of the chosen street: every start and every part's end.
    KVector<Position> junctions;
    access::MultiPolylineSearch edges;
    KString name;
    KString folded;
    for (edges.begin(database, roads); edges.valid != 0; edges.next()) {
        if (!foldedStreet(edges, name, folded) || folded != street) continue;
        junctions.push_back(edges.cursor.start);
        access::MultiPolylineSearch::EdgeWalk walk(edges);
        for (bool on = walk.begin(1); on; on = walk.next()) junctions.push_back(partEnd(walk));
    }
    std::sort(junctions.begin(), junctions.end(), positionLess);
    junctions.erase(std::unique(junctions.begin(), junctions.end()), junctions.end());

    KVector<HouseNumberRecord> candidates;
    for (edges.begin(database, roads); edges.valid != 0; edges.next()) {
        // An equally named piece is the street itself.
        if (!foldedStreet(edges, name, folded) || folded == street) continue;
        if (!access::patternAdmits(wanted, wanted, folded)) continue;
        Position crossing = Position::invalid;
        if (inJunctions(junctions, edges.cursor.start)) {
            crossing = edges.cursor.start;
        } else {
            access::MultiPolylineSearch::EdgeWalk walk(edges);
            for (bool on = walk.begin(1); on; on = walk.next()) {
                if (inJunctions(junctions, partEnd(walk))) {
                    crossing = partEnd(walk);
                    break;
                }
            }
        }
        if (crossing == Position::invalid) continue;
        HouseNumberRecord candidate;
        candidate.text = name;
        candidate.key = folded;
        candidate.position = crossing;
        candidate.typeCode = edges.cursor.typeCode();
        candidate.kind = 1;
        candidates.push_back(candidate);
    }
    edges.stop();
    appendCandidates(candidates, address, kSlotCrossing, results);
}

}  // namespace com::kest::quor::geo
