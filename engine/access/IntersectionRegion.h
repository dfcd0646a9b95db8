#pragma once
// The positions that lie in every member region: how searches are narrowed by several regions.
#include <cstdint>
#include <ostream>

#include "base/Containers.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {

class IntersectionRegion : public Region {
public:
    IntersectionRegion() : Region(false) {}

    bool contains(const Position& p) const override;
    bool intersects(const BoundingBoxRegion& r) const override;
    bool intersects(const Position& min, const Position& max) const override;
    bool intersects(const Region& g) const override;
    std::int32_t kind() const override { return kIntersection; }
    // The smallest member area.
    double area() const override;
    Position center() const override { return Position::invalid; }
    void print(std::ostream& out) const override;
    // Shares the members, copies the box.
    RegionPtr clone() const override;
    BoundingBoxRegion boundingBox() const override;

    // A whole-globe first member is replaced by r itself; otherwise a clone of r is stored (an
    // intersection's members one by one).
    void add(const RegionPtr& r);
    // Every stored member is a clone.
    void add(const Region& r);
    // Unsigned words, no wrap-around. Rectangles apart on one axis only leave a box whose minimum
    // exceeds its maximum there.
    void intersectBox(const BoundingBoxRegion& other);

    const com::kest::base::KVector<RegionPtr>& members() const { return members_; }
    const BoundingBoxRegion& box() const { return box_; }

private:
    // The shared form passes its pointer, the plain form null.
    void addMember(const Region& r, const RegionPtr* shared);

    com::kest::base::KVector<RegionPtr> members_;
    BoundingBoxRegion box_;
    // Once the boxes left nothing, the intersection stays empty whatever is added.
    bool emptied_ = false;
};

}  // namespace com::kest::quor::access
