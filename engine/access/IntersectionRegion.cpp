#include "engine/access/IntersectionRegion.h"

#include <algorithm>
#include <memory>

namespace com::kest::quor::access {

bool IntersectionRegion::contains(const Position& p) const {
    if (isEmpty() || !box_.contains(p)) return false;
    for (const RegionPtr& m : members_) {
        if (!m->contains(p)) return false;
    }
    return true;
}

bool IntersectionRegion::intersects(const BoundingBoxRegion& r) const { return intersects(r.min(), r.max()); }

bool IntersectionRegion::intersects(const Position& min, const Position& max) const {
    if (isEmpty() || !box_.intersects(min, max)) return false;
    for (const RegionPtr& m : members_) {
        if (!m->intersects(min, max)) return false;
    }
    return true;
}

bool IntersectionRegion::intersects(const Region& g) const {
    if (isEmpty() || !box_.intersects(g)) return false;
    for (const RegionPtr& m : members_) {
        if (!m->intersects(g)) return false;
    }
    return true;
}

double IntersectionRegion::area() const {
    if (isEmpty()) return 0.0;
    double smallest = 510166954300000.0;
    for (const RegionPtr& m : members_) smallest = std::min(smallest, m->area());
    return smallest;
}

void IntersectionRegion::print(std::ostream& out) const {
    printBase(out);
    out << ", IntersectionRegion:\n";
    printMemberLines(out, members_);
}

RegionPtr IntersectionRegion::clone() const { return std::make_shared<IntersectionRegion>(*this); }

BoundingBoxRegion IntersectionRegion::boundingBox() const {
    if (isEmpty()) return BoundingBoxRegion::invalid();
    return box_;
}

void IntersectionRegion::add(const RegionPtr& r) {
    if (r) addMember(*r, &r);
}

void IntersectionRegion::add(const Region& r) { addMember(r, nullptr); }

void IntersectionRegion::addMember(const Region& r, const RegionPtr* shared) {
    if (emptied_ || r.isEmpty()) return;
    if (!members_.empty() && r.kind() == kDummy) return;
    if (members_.empty() || members_.front()->kind() != kDummy) {
        const auto* intersection = r.kind() == kIntersection ? dynamic_cast<const IntersectionRegion*>(&r) : nullptr;
        if (intersection != nullptr) {
            // Copied first: r may be this intersection itself.
            const com::kest::base::KVector<RegionPtr> nested = intersection->members_;
            for (const RegionPtr& m : nested) {
                if (shared != nullptr) {
                    add(m);
                } else {
                    add(*m);
                }
            }
            return;
        }
        members_.push_back(r.clone());
    } else {
        members_.front() = shared != nullptr ? *shared : r.clone();
    }
    intersectBox(r.boundingBox());
    init_ = 1;
    if (box_.isEmpty()) {
        members_.clear();
        init_ = 0;
        emptied_ = true;
    }
}

void IntersectionRegion::intersectBox(const BoundingBoxRegion& other) {
    if (!box_.init()) {
        box_ = BoundingBoxRegion::withCorners(true, other.min(), other.max());
        return;
    }
    const Position& bmin = box_.min();
    const Position& bmax = box_.max();
    const Position& omin = other.min();
    const Position& omax = other.max();
    if (other.isEmpty() || (omax.x < bmin.x && omax.y < bmin.y) || (bmax.x < omin.x && bmax.y < omin.y)) {
        box_ = BoundingBoxRegion();
        return;
    }
    box_ = BoundingBoxRegion::withCorners(true, Position{std::max(bmin.x, omin.x), std::max(bmin.y, omin.y)},
                                          Position{std::min(bmax.x, omax.x), std::min(bmax.y, omax.y)});
}

}  // namespace com::kest::quor::access
