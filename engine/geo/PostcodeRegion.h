#pragma once
// The postcode regions of a query: for every phrase that may be a postcode, the postcode areas
// that carry it and the clusters of the other elements that do, each with its search region.
// The default strategy resets it before every pass and narrows its other passes by its region.
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::geo {

class SearchConfig;

// How much longer the name is than the query key of keyLength bytes: a folded length more than
// one byte off the table's rounded average counts as 100 bytes.
std::uint32_t postcodePenalty(access::NameRecord& name, std::uint64_t keyLength);

struct PostcodeHit {
    access::RegionPtr region;  // the area's own region, or the cluster's circle
    QueryPhrase phrase;
    com::kest::base::KString text;
    com::kest::base::KString folded;
    double score = 1.0;
    access::Position centre = access::Position::invalid;
    double radius = 0.0;  // metres
    std::int32_t isArea = 0;
};

class PostcodeRegion {
public:
    PostcodeRegion() { reset(); }

    void reset();
    // Searches every phrase of the tokenizer; true when there are hits. Hits made before stay.
    bool run(SearchConfig& config, const access::RegionPtr& searchRegion, const Tokenizer& tokenizer);
    bool searchPhrase(const QueryPhrase& current);
    bool findNames();
    bool collectElements();
    bool addAreaHits();
    bool addClusterHits();
    // The region of all hits within the run's region; the widened form grows areas and a box or
    // circle of the run by 15 km.
    access::RegionPtr region() const;
    access::RegionPtr widenedRegion() const;

    com::kest::base::KVector<std::unique_ptr<PostcodeHit>> hits;
    SearchConfig* config = nullptr;
    access::NameRecordList names;
    com::kest::base::KVector<access::ElementId> elements;
    std::uint32_t firstNewHit = 0;
    access::RegionPtr runRegion;
    const QueryPhrase* phrase = nullptr;
};

}  // namespace com::kest::quor::geo
