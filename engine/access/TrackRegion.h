#pragma once
// All positions within a radius in metres of a polyline: the corridor along a route.
#include <span>

#include "base/Containers.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {

class TrackRegion : public Region {
public:
    // A radius not above 0 (NaN included) or no points leave the region uninitialised, so it holds
    // nothing: boxes grown by a negative distance would invert and read as crossing the meridian.
    TrackRegion(double radius, std::span<const Position> points);

    bool contains(const Position& p) const override;
    bool intersects(const BoundingBoxRegion& r) const override;
    // Coarse: the segment boxes, not the exact corridor.
    bool intersects(const Position& min, const Position& max) const override;
    bool intersects(const Region& g) const override;
    std::int32_t kind() const override { return kTrack; }
    double area() const override { return boundingBox().area(); }
    Position center() const override { return points_.empty() ? Position::invalid : points_.front(); }
    void print(std::ostream& out) const override;
    RegionPtr clone() const override;
    bool equals(const Region& other) const override;
    BoundingBoxRegion boundingBox() const override;

    double radius() const { return radius_; }
    const com::kest::base::KVector<Position>& points() const { return points_; }

private:
    void prepare();

    com::kest::base::KVector<BoundingBoxRegion> segmentBoxes_;
    BoundingBoxRegion box_;
    com::kest::base::KVector<Position> points_;
    double radius_;
};

}  // namespace com::kest::quor::access
