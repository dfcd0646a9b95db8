#include "engine/guidance/JunctionAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/guidance/RouteDescription.h"

namespace com::kest::quor::guidance {

namespace {

using access::ElementId;
using access::Position;

constexpr double kRingLimit = 1000.0;

// A heading or turn turned round: +180 when negative, -180 otherwise.
double turnedRound(double angle) { return angle < 0.0 ? angle + 180.0 : angle - 180.0; }

bool sameElement(const ElementId& a, const ElementId& b) { return a == b; }

double metres(const Position& a, const Position& b) { return std::sqrt(access::squaredDistance(a, b)); }

std::uint32_t saturatingAdd(std::uint32_t a, std::uint32_t b) {
    return a > std::numeric_limits<std::uint32_t>::max() - b ? std::numeric_limits<std::uint32_t>::max() : a + b;
}

}  // namespace

double headingDifference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

JunctionAnalysis::JunctionAnalysis(RouteDescription& description, access::Database& database)
    : description_(description),
      database_(database),
      edges_(description.junctionSearch, description.junctionEdgeBudget) {}

void JunctionAnalysis::analyseJunction(ManoeuvreEntry& entry, EntryElement& element, const Position& approach,
                               const ManoeuvreEntry* previous) {
    // The last entry's ring walk is over: nothing of the store is held.
    edges_.emptyIfFull();
    // Read before the duplicate test moves the element search.
    const access::PolylineSearchBase* own = element.ref.search();
    const bool ownSearch = own != nullptr && own == &database_.polylineSearch;
    const std::uint32_t ownTolerance = ownSearch ? database_.polylineSearch.cursor.tolerance() : 0;
    collectArms(entry, approach, previous);
    // The junction search's tolerance as the search at this junction left it.
    removeDuplicates(entry, saturatingAdd(edges_.tolerance(), ownTolerance));
    if (ownSearch) {
        access::PolylineSearch::beginAtElement(database_, entry.element, database_.polylineSearch);
    }
    if (previous != nullptr) addArms(entry, element, previous);
    std::stable_sort(entry.arms.begin(), entry.arms.end(),
                     [](const JunctionArm& a, const JunctionArm& b) { return a.angle < b.angle; });
    entry.leavingArm = 0;
    for (std::size_t i = 0; i < entry.arms.size(); ++i) {
        if (sameElement(entry.arms[i].element, entry.element)) {
            entry.leavingArm = static_cast<std::int32_t>(i);
            break;
        }
    }
    if (entry.arms.size() > 2) ++junctionCount_;
    entry.junctionCount = junctionCount_;

    bool inRing = false;
    if (!ring_.empty()) {
        inRing = std::any_of(ring_.begin(), ring_.end(),
                             [&](const RingJunction& j) { return j.position == element.last; });
    } else {
        inRing = walkRing(entry, element);
    }
    if (inRing) {
        classify(entry);
    } else {
        ring_.clear();
    }
}

void JunctionAnalysis::collectArms(ManoeuvreEntry& entry, const Position& approach, const ManoeuvreEntry* previous) {
    for (const JunctionEdge& edge :
         edges_.at(database_, entry.position, entry.element, description_.roadFilter)) {
        const bool arrival = previous != nullptr && sameElement(edge.reverse, previous->element);
        const ElementMeasure& k = edges_.measure(edge, approach, Position::invalid);
        JunctionArm arm;
        arm.heading = k.startHeading - 180.0;
        arm.angle = arrival ? 180.0 : k.entryTurn - 180.0;
        arm.element = edge.id;
        arm.typeCode = edge.typeCode;
        arm.onewayAgainst = description_.oneway && edge.leavesAgainst;
        entry.arms.push_back(arm);
    }
}

void JunctionAnalysis::removeDuplicates(ManoeuvreEntry& entry, std::uint32_t tolerance) {
    auto& arms = entry.arms;
    const bool otherMap = std::any_of(arms.begin(), arms.end(), [&](const JunctionArm& a) {
        return a.element.mapIndex() != entry.element.mapIndex();
    });
    if (!otherMap) return;
    bool found = false;
    com::kest::base::KVector<std::uint8_t> removed(arms.size(), 0);
    for (std::size_t i = 0; i < arms.size(); ++i) {
        for (std::size_t j = i + 1; j < arms.size(); ++j) {
            JunctionArm& a = arms[i];
            JunctionArm& b = arms[j];
            if (a.element.number == 0 || b.element.number == 0) continue;
            if (a.element.mapIndex() == b.element.mapIndex() || a.typeCode != b.typeCode) continue;
            if (std::fabs(headingDifference(a.heading, b.heading)) > 3.0) continue;
            routing::EdgeTrace::fromElement(first_, database_, a.element);
            routing::EdgeTrace::fromElement(second_, database_, b.element);
            const std::size_t n = std::min(first_.points.size(), second_.points.size());
            bool same = true;
            for (std::size_t k = 1; k < n && same; ++k) {
                same = access::crossDistance(first_.points[k], second_.points[k]) <= tolerance;
            }
            if (!same) continue;
            found = true;
            // The copy the route goes on is kept.
            const std::size_t gone = sameElement(b.element, entry.element) ? i : j;
            JunctionArm& cleared = arms[gone];
            removed[gone] = 1;
            cleared.element.number = 0;
            cleared.element.mapWord &= 0xFFFF0000u;
        }
    }
    if (!found) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < arms.size(); ++i) {
        if (removed[i] == 0) arms[kept++] = arms[i];
    }
    arms.resize(kept);
}

void JunctionAnalysis::addArms(ManoeuvreEntry& entry, const EntryElement& element, const ManoeuvreEntry* previous) {
    auto& arms = entry.arms;
    if (entry.element.number == 0) {
        const ElementMeasure& k = element.measure;
        arms.push_back({k.entryTurn - 180.0, k.startHeading - 180.0, entry.typeCode, entry.element, false});
        if (arms.size() == 1) {
            arms.push_back({0.0, previous->heading, previous->typeCode, previous->element, false});
            arms.push_back({180.0, turnedRound(previous->heading), previous->typeCode, previous->element.reversed(),
                            false});
        }
        return;
    }
    if (!arms.empty() || element.ref.trace() == nullptr) return;
    arms.push_back({entry.turn, entry.heading, entry.typeCode, entry.element, false});
    arms.push_back({turnedRound(entry.turn), turnedRound(entry.heading), entry.typeCode, entry.element.reversed(), false});
    arms.push_back({180.0, turnedRound(previous->heading), previous->typeCode, previous->element, false});
}

bool JunctionAnalysis::walkRing(const ManoeuvreEntry& entry, EntryElement& element) {
    ring_.clear();
    ringEdges_.clear();
    const ElementMeasure& m = element.measure;
    clockwise_ = m.pointCount <= 2 ? entry.turn > 0.0 : m.maxTurn < 180.0;
    routing::ElementRef x = element.ref;
    ElementMeasure c = m;
    Position approach = c.approachPoint;
    Position other = c.secondLastPoint;
    double walked = element.length;
    if (walked >= kRingLimit) return false;
    if (clockwise_) {
        x.reverse();
        measureElement(x, approach, other, c);
        approach = c.approachPoint;
        other = c.secondLastPoint;
    }
    const Position ringStart = x.firstPosition();
    // The ring element walked: the entry's own, then each continuation as the junction edges hold it.
    Position end = x.lastPosition();
    ElementId id = x.elementId();
    std::uint32_t walkedEdge = kOwnElement;
    while (walked < kRingLimit) {
        if (c.maxTurn > 0.0 && (c.maxTurn < 170.0 || c.maxTurn > 300.0)) return false;
        // An element met again closes a loop that misses the start: no roundabout. Edges of no
        // length (outside data) would otherwise walk that loop for ever.
        for (const RingJunction& j : ring_) {
            if (sameElement(j.element, id)) return false;
        }
        ring_.push_back(RingJunction{});
        ring_.back().position = end;
        ring_.back().element = id;
        ringEdges_.push_back(walkedEdge);
        const std::span<const JunctionEdge> edges = edges_.at(database_, end, id, description_.roadFilter);
        if (edges.empty()) return false;
        double best = -1.0;
        double least = 400.0;
        const JunctionEdge* continuation = nullptr;
        ElementMeasure next;
        for (const JunctionEdge& edge : edges) {
            if (sameElement(edge.reverse, id)) continue;
            const ElementMeasure& k = edges_.measure(edge, approach, other);
            const double u = k.entryTurn;
            if (u <= 358.0 && u >= 2.0) {
                if (u >= 170.0 && u > best) {
                    best = u;
                    continuation = &edge;
                    next = k;
                }
                if (u < least) {
                    least = u;
                    RingJunction& j = ring_.back();
                    j.exitHeading = k.startHeading;
                    j.exitName = edge.name;
                    j.exitOneway = edge.leavesAgainst;
                }
            }
        }
        if (best < 170.0 || best > 300.0) return false;
        if (end == ringStart) return confirmRoundabout(database_, ring_, &edges_, ringEdges_);
        walkedEdge = edges_.indexOf(*continuation);
        end = continuation->last;
        id = continuation->id;
        walked += continuation->length;
        c = next;
        approach = c.approachPoint;
        other = c.secondLastPoint;
    }
    return false;
}

void JunctionAnalysis::classify(ManoeuvreEntry& entry) {
    const std::size_t n = ring_.size();
    std::size_t at = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (ring_[i].position == entry.position) {
            at = i;
            break;
        }
    }
    if (at == n) return;
    const RingJunction& m = ring_[at];
    const RingJunction& p = clockwise_ ? ring_[(at + 1) % n] : ring_[(at + n - 1) % n];
    const double d = std::fabs(m.exitHeading - p.exitHeading);
    if (d < 10.0 || (description_.oneway && m.exitOneway)) {
        entry.kind = 2;
    } else if (!m.exitName.empty() && m.exitName == p.exitName) {
        entry.kind = d < 35.0 || m.exitOneway ? 2 : 1;
    } else if (m.exitName.empty()) {
        entry.kind = d < 15.0 || (d < 30.0 && m.exitOneway) ? 2 : 1;
    } else {
        entry.kind = 1;
    }
}

bool ringIsRound(std::span<const Position> kept) {
    const std::size_t n = kept.size();
    if (n < 8) return false;
    for (std::size_t j = 0; j < n; ++j) {
        const double t = access::turnAngle(kept[j], kept[(j + 1) % n], kept[(j + 2) % n]) * 180.0 / std::numbers::pi;
        if (t < 175.0 || t > 250.0) return false;
    }
    com::kest::base::KVector<Position> sides(n);
    for (std::size_t j = 0; j < n; ++j) sides[j] = access::midpoint(kept[j], kept[(j + 1) % n]);
    double farthest = -1.0;
    std::size_t u = 0;
    std::size_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double d = metres(sides[i], sides[j]);
            if (d > farthest) {
                farthest = d;
                u = i;
                v = j;
            }
        }
    }
    const Position z = access::midpoint(sides[u], sides[v]);
    for (const Position& s : sides) {
        if (!(std::fabs(2.0 * metres(z, s) - farthest) / farthest <= 0.5)) return false;
    }
    return true;
}

bool confirmRoundabout(access::Database& database, const com::kest::base::KVector<RingJunction>& ring,
                       const JunctionEdges* kept, std::span<const std::uint32_t> ringEdges) {
    access::PolylineSearch& search = database.polylineSearch;
    int expected = -1;
    // The points are kept on the same visit as the attribute is read: only a ring without the
    // attribute needs them, and each element is begun once.
    com::kest::base::KVector<Position> shape;
    auto keep = [&](const Position& p, bool lastOfElement) {
        if (shape.empty() ||
            (metres(p, shape.back()) > 3.0 && (!lastOfElement || metres(p, shape.front()) >= 3.0))) {
            shape.push_back(p);
        }
    };
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const std::uint32_t k = kept != nullptr && i < ringEdges.size() ? ringEdges[i] : kOwnElement;
        if (k != kOwnElement) {
            const JunctionEdge& edge = kept->edge(k);
            const int answer = edge.hasKind && edge.kind == "junction=roundabout";
            if (expected < 0) expected = answer;
            if (answer != expected) return false;
            if (expected == 1) continue;
            const std::span<const Position> points = kept->points(edge);
            for (std::size_t p = 0; p < points.size(); ++p) keep(points[p], p + 1 == points.size());
            continue;
        }
        if (!access::PolylineSearch::beginAtElement(database, ring[i].element, search) || search.valid == 0 ||
            !search.hasElement()) {
            return false;
        }
        routing::ElementRef ref(search);
        com::kest::base::KString kind;
        const int answer = ref.attribute("Bauart", kind) && kind == "junction=roundabout";
        if (expected < 0) expected = answer;
        if (answer != expected) return false;
        if (expected == 1) continue;
        for (access::PointIterator& it = ref.pointIterator(); it.valid != 0;) {
            const Position p = it.position;
            it.advance();
            keep(p, it.valid == 0);
        }
    }
    return expected == 1 || ringIsRound(shape);
}

void numberRoundaboutExits(com::kest::base::KVector<std::unique_ptr<ManoeuvreEntry>>& entries) {
    std::size_t i = 0;
    while (i < entries.size()) {
        if (entries[i]->kind <= 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < entries.size() && entries[end]->kind > 0) ++end;
        if (end == entries.size()) return;  // no entry after the run: provisional kinds stay
        auto exit = [](const ManoeuvreEntry& e) { return e.kind == 1 && e.arms.size() > 2; };
        std::int32_t r = 1;
        for (std::size_t k = i; k < end; ++k) r += exit(*entries[k]) ? 1 : 0;
        for (std::size_t k = i; k < end; ++k) {
            if (exit(*entries[k])) --r;
            entries[k]->kind = r;
        }
        entries[end]->kind = 0;
        i = end + 1;
    }
}

}  // namespace com::kest::quor::guidance
