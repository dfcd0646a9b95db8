#pragma once
// The street pass of the default strategy: the query phrases that may name a street looked up
// among the "Strassenname" names, each composed road they name that touches the run's region
// turned into a hit with its address, a position on the road and a score (and the house number
// of the query where the road knows it), hits of one street close together merged into one.
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Region.h"
#include "engine/geo/Address.h"
#include "engine/geo/NameHits.h"
#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::access {
class MultiPolylineSearch;
}

namespace com::kest::quor::geo {

class SearchConfig;

struct StreetHit {
    access::BoundingBoxRegion box;
    QueryPhrase phrase;
    com::kest::base::KString text;
    com::kest::base::KString folded;
    double score = 0.0;
    Address address;  // its position represents the hit
    access::ElementId element;
    std::uint32_t group = 0xFFFFFFFFu;
};

// Whether the composed road the search stands on touches the region: always for the whole globe
// and a rectangle, else when the region holds its start, a point of it, or the middle between
// two consecutive points.
bool roadTouchesRegion(access::MultiPolylineSearch& road, const access::Region& region);

class StreetPass {
public:
    StreetPass() { reset(); }

    void reset();
    // Finds, collects and builds, each step only after the one before found something, then
    // merges; the names and elements are emptied again. True when there are hits.
    bool run(SearchConfig& config, const access::RegionPtr& searchRegion, const Tokenizer& tokenizer,
             bool restrictToRegion);
    bool findNames();
    bool collectElements();
    bool buildHits();
    void mergeHits();

    com::kest::base::KVector<std::unique_ptr<StreetHit>> hits;
    SearchConfig* config = nullptr;
    access::NameRecordList names;
    com::kest::base::KVector<NamedElement> elements;
    access::RegionPtr runRegion;
    const Tokenizer* tokenizer = nullptr;
    bool restrictToRegion = false;
};

}  // namespace com::kest::quor::geo
