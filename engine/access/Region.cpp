#include "engine/access/Region.h"

#include <cmath>

#include "engine/access/MetricMoves.h"
#include "engine/routing/PointText.h"

namespace com::kest::quor::access {

namespace {

void printPoint(std::ostream& out, const Position& p) { routing::pointToText(p, out, routing::pointTextForm); }

// The region-argument test of spheres and crosses, by the argument's kind: exact for points and
// rectangles, the coarse test for spheres and crosses, the bounding box (nothing when it is not
// initialised) for every other kind.
template <typename Coarse>
bool intersectsByKind(const Region& self, const Region& g, Coarse coarse) {
    switch (g.kind()) {
        case Region::kDummy:
            return true;
        case Region::kPoint:
            return self.contains(g.referencePosition());
        case Region::kBoundingBox:
            return self.intersects(g.boundingBox());
        case Region::kSphereOrCross:
            return coarse();
        default: {
            BoundingBoxRegion box = g.boundingBox();
            return box.init() && self.intersects(box);
        }
    }
}

}  // namespace

// ---- Region

void Region::printBase(std::ostream& out) const { out << "Region(init=" << (init_ != 0 ? 1 : 0) << ")"; }

void Region::print(std::ostream& out) const { printBase(out); }

bool Region::equals(const Region& other) const { return kind() == other.kind() && init_ == other.init_; }

// ---- BoundingBoxRegion

BoundingBoxRegion::BoundingBoxRegion(const Position& min, const Position& max) : Region(true), min_(min), max_(max) {
    if (max_.y < min_.y) max_.y = 0xFFFFFFFFu;
}

BoundingBoxRegion::BoundingBoxRegion(double minLongitude, double minLatitude, double maxLongitude, double maxLatitude)
    : BoundingBoxRegion(lonLatToEngine(minLongitude, minLatitude), lonLatToEngine(maxLongitude, maxLatitude)) {}

const BoundingBoxRegion& BoundingBoxRegion::invalid() {
    static const BoundingBoxRegion box;
    return box;
}

bool BoundingBoxRegion::contains(const Position& p) const {
    if (p.y < min_.y || p.y > max_.y) return false;
    if (min_.x < max_.x) return min_.x <= p.x && p.x <= max_.x;
    if (min_.x == max_.x) return true;
    return p.x >= min_.x || p.x <= max_.x;
}

bool BoundingBoxRegion::intersects(const BoundingBoxRegion& r) const {
    if (max_.y < r.min_.y || r.max_.y < min_.y) return false;
    bool thisWraps = min_.x > max_.x;
    bool otherWraps = r.min_.x > r.max_.x;
    if (!thisWraps && !otherWraps) return max_.x >= r.min_.x && r.max_.x >= min_.x;
    if (!thisWraps) return max_.x >= r.min_.x || r.max_.x >= min_.x;
    if (r.min_.x >= r.max_.x) return true;
    return r.max_.x >= min_.x || r.min_.x <= max_.x;
}

bool BoundingBoxRegion::intersects(const Position& min, const Position& max) const {
    return intersects(BoundingBoxRegion(min, max));
}

bool BoundingBoxRegion::intersects(const Region& g) const { return g.intersects(*this); }

double BoundingBoxRegion::area() const { return distanceXMeters(min_, max_) * distanceYMeters(min_, max_); }

Position BoundingBoxRegion::center() const { return midpoint(min_, max_); }

void BoundingBoxRegion::print(std::ostream& out) const {
    printBase(out);
    out << ", BoundingBoxRegion(min=";
    printPoint(out, min_);
    out << ", max=";
    printPoint(out, max_);
    out << ")";
}

RegionPtr BoundingBoxRegion::clone() const { return std::make_shared<BoundingBoxRegion>(*this); }

bool BoundingBoxRegion::equals(const Region& other) const {
    const auto* r = dynamic_cast<const BoundingBoxRegion*>(&other);
    return r != nullptr && Region::equals(other) && min_ == r->min_ && max_ == r->max_;
}

void BoundingBoxRegion::extend(const BoundingBoxRegion& r) {
    if (init_ == 0) {
        min_ = r.min_;
        max_ = r.max_;
        init_ = 1;
        return;
    }
    if (r.min_.x < min_.x) min_.x = r.min_.x;
    if (r.min_.y < min_.y) min_.y = r.min_.y;
    if (r.max_.x > max_.x) max_.x = r.max_.x;
    if (r.max_.y > max_.y) max_.y = r.max_.y;
}

void BoundingBoxRegion::extend(const Position& p) { extend(withCorners(true, p, p)); }

BoundingBoxRegion BoundingBoxRegion::expanded(double metres) const {
    Position lo = moveNorth(moveEast(min_, -metres), -metres);
    Position hi = moveNorth(moveEast(max_, metres), metres);
    if (metres > 0.0) {
        // A margin that reaches a pole holds the pole and so every longitude around it; so do
        // sides moved round the globe past each other.
        const std::uint64_t width = std::uint64_t{max_.x - min_.x} + (min_.x - lo.x) + (hi.x - max_.x);
        if (lo.y == 0 || hi.y == 0xFFFFFFFFu || width >= 0xFFFFFFFFu) {
            lo.x = 0;
            hi.x = 0xFFFFFFFFu;
        }
    }
    return withCorners(init_ != 0, lo, hi);
}

Position BoundingBoxRegion::corner(std::int32_t i) const {
    switch (i) {
        case 0: return {min_.x, min_.y};
        case 1: return {max_.x, min_.y};
        case 2: return {max_.x, max_.y};
        case 3: return {min_.x, max_.y};
        default: return Position::invalid;
    }
}

bool BoundingBoxRegion::segmentBeyondSide(const Position& p, const Position& q) const {
    return (p.x < min_.x && q.x < min_.x) || (p.x > max_.x && q.x > max_.x) || (p.y < min_.y && q.y < min_.y) ||
           (p.y > max_.y && q.y > max_.y);
}

// ---- DummyRegion

const RegionPtr& DummyRegion::shared() {
    static const RegionPtr region = std::make_shared<DummyRegion>();
    return region;
}

DummyRegion& DummyRegion::instance() {
    static DummyRegion region;
    return region;
}

void DummyRegion::print(std::ostream& out) const {
    printBase(out);
    out << ", DummyRegion()";
}

BoundingBoxRegion DummyRegion::boundingBox() const {
    return BoundingBoxRegion(Position{0, 0}, Position{0xFFFFFFFFu, 0xFFFFFFFFu});
}

// ---- PointRegion

bool PointRegion::intersects(const BoundingBoxRegion& r) const { return intersects(r.min(), r.max()); }

bool PointRegion::intersects(const Position& min, const Position& max) const {
    return BoundingBoxRegion(min, max).contains(point_);
}

void PointRegion::print(std::ostream& out) const {
    printBase(out);
    out << ", PointRegion(point=";
    printPoint(out, point_);
    out << ")";
}

RegionPtr PointRegion::clone() const { return std::make_shared<PointRegion>(*this); }

bool PointRegion::equals(const Region& other) const {
    const auto* r = dynamic_cast<const PointRegion*>(&other);
    return r != nullptr && Region::equals(other) && point_ == r->point_;
}

BoundingBoxRegion PointRegion::boundingBox() const {
    if (isEmpty()) return BoundingBoxRegion::invalid();
    return BoundingBoxRegion(point_, point_);
}

// ---- SphereRegion

bool SphereRegion::contains(const Position& p) const { return std::sqrt(squaredDistance(p, center_)) <= radius_; }

bool SphereRegion::intersects(const BoundingBoxRegion& r) const {
    if (r.contains(center_)) return true;
    for (std::int32_t i = 0; i < 4; ++i) {
        Position nearest;
        PackedDistance d = nearestPointOnSegment(center_, r.corner(i), r.corner((i + 1) & 3), nearest);
        if (engineToMeters(packedDistanceSqrt(d)) <= radius_) return true;
    }
    return false;
}

bool SphereRegion::intersects(const Position& min, const Position& max) const {
    return intersects(BoundingBoxRegion(min, max));
}

bool SphereRegion::intersects(const Region& g) const {
    return intersectsByKind(*this, g, [&] {
        // A square of half-side the cross distance around the centre, for pruning only.
        std::uint32_t d = crossDistance(g.referencePosition(), center_);
        return g.intersects(
            BoundingBoxRegion(Position{center_.x - d, center_.y - d}, Position{center_.x + d, center_.y + d}));
    });
}

void SphereRegion::print(std::ostream& out) const {
    printBase(out);
    out << ", SphereRegion(center=";
    printPoint(out, center_);
    out << ", radius=" << radius_ << ")";
}

RegionPtr SphereRegion::clone() const { return std::make_shared<SphereRegion>(*this); }

bool SphereRegion::equals(const Region& other) const {
    const auto* r = dynamic_cast<const SphereRegion*>(&other);
    return r != nullptr && Region::equals(other) && center_ == r->center_ && radius_ == r->radius_;
}

BoundingBoxRegion SphereRegion::boundingBox() const {
    if (radius_ == 0.0 || isEmpty()) return BoundingBoxRegion::invalid();
    return BoundingBoxRegion(center_, center_).expanded(radius_);
}

// ---- CrossRegion

bool CrossRegion::contains(const Position& p) const { return crossDistance(center_, p) <= width_; }

BoundingBoxRegion CrossRegion::horizontalBand() const {
    return BoundingBoxRegion(Position{0, center_.y - width_}, Position{0xFFFFFFFFu, center_.y + width_});
}

BoundingBoxRegion CrossRegion::verticalBand() const {
    return BoundingBoxRegion(Position{center_.x - width_, 0}, Position{center_.x + width_, 0xFFFFFFFFu});
}

bool CrossRegion::intersects(const BoundingBoxRegion& r) const {
    return r.intersects(horizontalBand()) || r.intersects(verticalBand());
}

bool CrossRegion::intersects(const Position& min, const Position& max) const {
    return intersects(BoundingBoxRegion(min, max));
}

bool CrossRegion::intersects(const Region& g) const {
    return intersectsByKind(*this, g, [&] {
        // For pruning only; a sphere counts as width 0.
        return std::uint64_t{crossDistance(g.referencePosition(), center_)} <= std::uint64_t{g.crossWidth()} + width_;
    });
}

void CrossRegion::print(std::ostream& out) const {
    printBase(out);
    out << ", CrossRegion(center=";
    printPoint(out, center_);
    out << ", width=" << width_ << ")";
}

RegionPtr CrossRegion::clone() const { return std::make_shared<CrossRegion>(*this); }

bool CrossRegion::equals(const Region& other) const {
    const auto* r = dynamic_cast<const CrossRegion*>(&other);
    return r != nullptr && Region::equals(other) && center_ == r->center_ && width_ == r->width_;
}

BoundingBoxRegion CrossRegion::boundingBox() const {
    if (isEmpty()) return BoundingBoxRegion::invalid();
    BoundingBoxRegion box = horizontalBand();
    box.extend(verticalBand());
    return box;
}

// ---- UnionRegion

bool UnionRegion::contains(const Position& p) const {
    if (isEmpty() || !box_.contains(p)) return false;
    for (const RegionPtr& m : members_) {
        if (m->contains(p)) return true;
    }
    return false;
}

bool UnionRegion::intersects(const BoundingBoxRegion& r) const { return intersects(r.min(), r.max()); }

bool UnionRegion::intersects(const Position& min, const Position& max) const {
    if (isEmpty() || !box_.intersects(min, max)) return false;
    for (const RegionPtr& m : members_) {
        if (m->intersects(min, max)) return true;
    }
    return false;
}

bool UnionRegion::intersects(const Region& g) const {
    if (isEmpty() || !box_.intersects(g)) return false;
    for (const RegionPtr& m : members_) {
        if (m->intersects(g)) return true;
    }
    return false;
}

double UnionRegion::area() const {
    if (isEmpty()) return 0.0;
    double sum = 0.0;
    for (const RegionPtr& m : members_) sum += m->area();
    return sum;
}

Position UnionRegion::center() const {
    if (!isValid() || members_.empty()) return Position::invalid;
    return members_.front()->center();
}

void printMemberLines(std::ostream& out, const com::kest::base::KVector<RegionPtr>& members) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        out << "  " << i << ": ";
        members[i]->print(out);
        out << "\n";
        out.flush();
    }
}

void UnionRegion::print(std::ostream& out) const {
    printBase(out);
    out << ", UnionRegion:\n";
    printMemberLines(out, members_);
    out << "BB:\n";
    box_.print(out);
}

RegionPtr UnionRegion::clone() const { return std::make_shared<UnionRegion>(*this); }

BoundingBoxRegion UnionRegion::boundingBox() const {
    if (isEmpty()) return BoundingBoxRegion::invalid();
    return box_;
}

void UnionRegion::add(const RegionPtr& r) {
    if (r == nullptr || r->isEmpty()) return;
    if (!members_.empty() && members_.front()->kind() == kDummy) return;
    if (r->kind() == kDummy) members_.clear();
    if (const auto* u = dynamic_cast<const UnionRegion*>(r.get())) {
        // A copy: r may be this union itself.
        com::kest::base::KVector<RegionPtr> inner = u->members_;
        for (const RegionPtr& m : inner) add(m);
        return;
    }
    box_.extend(r->boundingBox());
    members_.push_back(r);
    init_ = 1;
}

void UnionRegion::add(const Region& g) {
    if (!g.init()) return;
    if (!members_.empty() && members_.front()->kind() == kDummy) return;
    if (const auto* u = dynamic_cast<const UnionRegion*>(&g)) {
        com::kest::base::KVector<RegionPtr> inner = u->members_;
        for (const RegionPtr& m : inner) add(m);
        return;
    }
    if (g.kind() == kDummy) members_.clear();
    for (const RegionPtr& m : members_) {
        if (m->equals(g)) return;
    }
    box_.extend(g.boundingBox());
    members_.push_back(g.clone());
    init_ = 1;
}

void UnionRegion::clear() {
    members_.clear();
    init_ = 0;
    box_ = BoundingBoxRegion::withCorners(false, box_.min(), box_.max());
}

}  // namespace com::kest::quor::access
