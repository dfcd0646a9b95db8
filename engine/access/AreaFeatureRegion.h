#pragma once
// The region of one area of the map: region questions are answered through a polygon search of
// its own standing on that area, shared by the region's clones.
#include <cstdint>
#include <memory>
#include <ostream>

#include "engine/access/PolygonSearch.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {

class AreaFeatureRegion : public Region {
public:
    // On the source's current area; not valid when the source stands on none.
    explicit AreaFeatureRegion(PolygonSearch& source);

    // Puts the own search on the source's current area, unless it already stands there; the
    // region is valid when the own search stands on an area.
    void setArea(PolygonSearch& source);

    bool contains(const Position& p) const override;
    bool intersects(const BoundingBoxRegion& r) const override { return intersects(r.min(), r.max()); }
    bool intersects(const Position& min, const Position& max) const override;
    bool intersects(const Region& g) const override;
    std::int32_t kind() const override { return kAreaFeature; }
    double area() const override { return boundingBox().area(); }
    // The area's inner point; invalid when not valid.
    Position center() const override;
    void print(std::ostream&) const override {}
    // Shares the own search.
    RegionPtr clone() const override { return std::make_shared<AreaFeatureRegion>(*this); }
    BoundingBoxRegion boundingBox() const override;

    const std::shared_ptr<PolygonSearch>& search() const { return search_; }

private:
    std::shared_ptr<PolygonSearch> search_;
};

}  // namespace com::kest::quor::access
