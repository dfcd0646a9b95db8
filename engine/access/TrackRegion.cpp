#include "engine/access/TrackRegion.h"

#include <cmath>

#include "engine/routing/PointText.h"

namespace com::kest::quor::access {

TrackRegion::TrackRegion(double radius, std::span<const Position> points)
    : Region(false), points_(points.begin(), points.end()), radius_(radius) {
    prepare();
}

void TrackRegion::prepare() {
    if (points_.empty() || !(radius_ > 0.0)) return;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        box_.extend(points_[i]);
        if (points_.size() == 1) {
            segmentBoxes_.push_back(BoundingBoxRegion(points_[i], points_[i]).expanded(radius_));
        } else if (i > 0) {
            BoundingBoxRegion segment;
            segment.extend(points_[i - 1]);
            segment.extend(points_[i]);
            segmentBoxes_.push_back(segment.expanded(radius_));
        }
    }
    box_ = box_.expanded(radius_);
    init_ = 1;
}

bool TrackRegion::contains(const Position& p) const {
    if (isEmpty() || !box_.contains(p)) return false;
    if (points_.size() == 1) return std::sqrt(squaredDistance(p, points_.front())) <= radius_;
    for (std::size_t i = 0; i < segmentBoxes_.size(); ++i) {
        if (!segmentBoxes_[i].contains(p)) continue;
        Position nearest;
        const PackedDistance d = nearestPointOnSegment(p, points_[i], points_[i + 1], nearest);
        if (engineToMeters(packedDistanceSqrt(d)) <= radius_) return true;
    }
    return false;
}

bool TrackRegion::intersects(const BoundingBoxRegion& r) const { return intersects(r.min(), r.max()); }

bool TrackRegion::intersects(const Position& min, const Position& max) const {
    if (isEmpty() || !box_.intersects(min, max)) return false;
    for (const BoundingBoxRegion& segment : segmentBoxes_) {
        if (segment.intersects(min, max)) return true;
    }
    return false;
}

bool TrackRegion::intersects(const Region& g) const {
    if (isEmpty() || !box_.intersects(g)) return false;
    for (const BoundingBoxRegion& segment : segmentBoxes_) {
        if (segment.intersects(g)) return true;
    }
    return false;
}

void TrackRegion::print(std::ostream& out) const {
    printBase(out);
    out << ", TrackRegion: r=" << radius_ << ", points=";
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) out << ',';
        routing::pointToText(points_[i], out, routing::pointTextForm);
    }
}

RegionPtr TrackRegion::clone() const { return std::make_shared<TrackRegion>(*this); }

bool TrackRegion::equals(const Region& other) const {
    const auto* t = dynamic_cast<const TrackRegion*>(&other);
    return t != nullptr && Region::equals(other) && box_.isValid() == t->box_.isValid() && radius_ == t->radius_ &&
           points_ == t->points_;
}

BoundingBoxRegion TrackRegion::boundingBox() const { return isEmpty() ? BoundingBoxRegion::invalid() : box_; }

}  // namespace com::kest::quor::access
