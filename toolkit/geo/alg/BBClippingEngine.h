#pragma once
// Cuts typed geometries down to an axis-parallel box before they are drawn: points outside are
// dropped, lines are cut into the pieces inside, and rings are cut into closed rings whose
// outside stretches run along the box edges through the corners they pass. Curves are not
// clipped: a run ends at its first control point.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace com::kest::map::tarnel::geo::alg {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(BBClippingEngine, java::lang::ObjectPtr);
class BBClippingEngine : public java::lang::Extends<BBClippingEngine, java::lang::Object> {
    TOLV_CLASS(BBClippingEngine, "com.kest.map.tarnel.geo.alg.BBClippingEngine", Default)
public:
    // The box (0, 0, 0, 0), no source.
    BBClippingEngine() = default;
    // All fields, the source shared.
    BBClippingEngine(const BBClippingEngine&) = default;
    ~BBClippingEngine() override;

    // Under the engine's monitor.
    void setClip(double x, double y, double width, double height);
    void setClip(const BoundingBoxPtr& box);

    // Replaces dst's content by src cut to the box; takes no lock. With markEmptyParts every part
    // that leaves nothing gives one point of kind -1 at (0, 0). dst grows as it fills; src keeps
    // its points and kinds (a ring's closing point is written behind it and taken back) but may
    // grow. IllegalArgumentException "source and destination must differ", before anything
    // changes, when dst is src or shares one of its arrays.
    void clip(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst, bool markEmptyParts);
    void clip(const DoubleGeometryPtr& src, const DoubleGeometryPtr& dst);

    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    // The geometry of the last clip.
    DoubleGeometryPtr source;
    // The next source point to process.
    std::int32_t index = 0;
};

}  // namespace com::kest::map::tarnel::geo::alg
