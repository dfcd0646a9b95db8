#pragma once
// The settlement pass of the default strategy: the query phrases that may name a city or a
// district looked up among the "Stadtname" names, each settlement point they name inside the
// run's region turned into a hit with its address, region, population and score. The strategy
// narrows its street and point-of-interest passes by the hits' region and fills their results'
// city and district from the hits that contain them.
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/geo/Address.h"
#include "engine/geo/NameHits.h"
#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::access {
class Database;
class MultiPolylineSearch;
class PolygonSearch;
}  // namespace com::kest::quor::access

namespace com::kest::quor::geo {

class SearchConfig;
class SlotAssignment;

struct SettlementHit {
    double radius = 0.0;  // metres; set only when isArea is false
    double score = 0.0;
    access::Position position = access::Position::invalid;
    access::RegionPtr region;
    QueryPhrase phrase;
    com::kest::base::KString text;
    com::kest::base::KString folded;
    std::uint32_t population = 0;
    Address address;
    std::int32_t slot = 0;  // 4 city, 5 district
    bool isArea = false;
};

class SettlementPass {
public:
    SettlementPass() { reset(); }

    void reset();
    // Finds, collects and builds; false at once when no name or no element is found. The names
    // and elements are emptied again before it returns; hits of earlier runs stay.
    bool run(SearchConfig& config, const access::RegionPtr& searchRegion, const Tokenizer& tokenizer, bool listAll);
    bool findNames();
    bool collectElements();
    void buildHits();
    // No hit: the shared dummy region; one: that hit's own region; more: their union.
    access::RegionPtr region() const;
    // City, then district of a street or point-of-interest result from the hits around it. False
    // when the result lies nearer another settlement than the one a slot was matched to (its text
    // then reads "~<hit>/~<other>"): the result is not in the queried town.
    bool matchResult(Address& result, SlotAssignment& assignment) const;
    bool matchSlot(Address& result, SlotAssignment& assignment, std::uint32_t slot) const;

    com::kest::base::KVector<std::unique_ptr<SettlementHit>> hits;
    SearchConfig* config = nullptr;
    access::NameRecordList names;
    com::kest::base::KVector<NamedElement> elements;
    access::RegionPtr runRegion;
    const Tokenizer* tokenizer = nullptr;
    bool listAll = false;
};

// The empty slots of the address from the names of the area (composed road) the search stands
// on, the zip from its postcode sides, country and state from its map's groups.
void fillAddressFromAreaNames(Address& address, access::PolygonSearch& area, const access::Database& database);
void fillAddressFromEdgeNames(Address& address, access::MultiPolylineSearch& road, const access::Database& database);

}  // namespace com::kest::quor::geo
