#pragma once
// The roads meeting at each entry's start and its role on a roundabout, worked out entry by entry
// while a route description is built.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/Database.h"
#include "engine/guidance/ElementMeasure.h"
#include "engine/guidance/JunctionEdges.h"
#include "engine/guidance/ManoeuvreEntry.h"
#include "engine/guidance/RingJunction.h"
#include "engine/routing/EdgeTrace.h"
#include "engine/routing/ElementRef.h"

namespace com::kest::quor::guidance {

class RouteDescription;

// What the build knows of an entry's element before the analysis moves the shared searches.
struct EntryElement {
    routing::ElementRef ref;
    ElementMeasure measure;
    access::Position last = access::Position::invalid;
    double length = 0.0;
};

class JunctionAnalysis {
public:
    JunctionAnalysis(RouteDescription& description, access::Database& database);

    // Fills the entry's arms, leaving arm, junction count and provisional kind; previous is the
    // entry before it (null for the first), approach the previous element's approach point.
    void analyseJunction(ManoeuvreEntry& entry, EntryElement& element, const access::Position& approach,
                 const ManoeuvreEntry* previous);

private:
    void collectArms(ManoeuvreEntry& entry, const access::Position& approach, const ManoeuvreEntry* previous);
    void removeDuplicates(ManoeuvreEntry& entry, std::uint32_t tolerance);
    void addArms(ManoeuvreEntry& entry, const EntryElement& element, const ManoeuvreEntry* previous);
    bool walkRing(const ManoeuvreEntry& entry, EntryElement& element);
    void classify(ManoeuvreEntry& entry);

    RouteDescription& description_;
    access::Database& database_;
    JunctionEdges edges_;
    std::int32_t junctionCount_ = 0;
    com::kest::base::KVector<RingJunction> ring_;
    // Beside each ring junction, the kept junction edge of its ring element; kOwnElement for the
    // entry's own element and for an edge that is not kept.
    com::kest::base::KVector<std::uint32_t> ringEdges_;
    bool clockwise_ = false;
    routing::EdgeTrace first_;
    routing::EdgeTrace second_;
};

// All ring elements carry "Bauart" "junction=roundabout", or none does and the ring is round. With
// kept edges, a ring element whose entry in ringEdges is not kOwnElement is read from that kept
// junction edge instead of through the element search.
inline constexpr std::uint32_t kOwnElement = JunctionEdges::kNotKept;
bool confirmRoundabout(access::Database& database, const com::kest::base::KVector<RingJunction>& ring,
                       const JunctionEdges* kept = nullptr, std::span<const std::uint32_t> ringEdges = {});
// The shape test alone, over the ring's points in walk order.
bool ringIsRound(std::span<const access::Position> points);
// Provisional kinds into exit numbers: run entries count the exits still to pass, the entry after a
// run gets 0.
void numberRoundaboutExits(com::kest::base::KVector<std::unique_ptr<ManoeuvreEntry>>& entries);

// Degrees reduced into -180 ... 180 the short way.
double headingDifference(double a, double b);

}  // namespace com::kest::quor::guidance
