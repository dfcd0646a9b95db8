#pragma once
// The parallel line of a polyline at a signed distance: each segment moves along its unit normal
// (the direction of travel turned a quarter turn counter-clockwise, y up), inner corners close at
// the crossing of the moved segments, outer corners get two points (join mode 0), an arc of
// rotation steps (1) or nothing (any other mode). Label baselines are moved sideways with it.
// Pure computation, no locks.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace com::kest::map::tarnel::geo::alg {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(PolylineShifter, java::lang::ObjectPtr);
class PolylineShifter : public java::lang::Extends<PolylineShifter, java::lang::Object> {
    TOLV_CLASS(PolylineShifter, "com.kest.map.tarnel.geo.alg.PolylineShifter", Default)
public:
    // Turns whose cross product stays within this count as straight.
    static constexpr double EPSILON = 1e-100;
    static constexpr std::int32_t JOIN_POINTS = 0;
    static constexpr std::int32_t JOIN_ARC = 1;

    // Distance 0, mode 0, no arc step yet (mode 1 then uses 20 steps a turn).
    PolylineShifter() = default;
    // Mode 0 and 20 arc steps a turn.
    explicit PolylineShifter(double d);
    // Every field; the buffer references are shared.
    PolylineShifter(const PolylineShifter&) = default;
    ~PolylineShifter() override;

    // Sets the distance, then 20 arc steps a turn.
    void setDistance(double d);
    // One arc step of a full turn / n, clockwise for a positive distance. An n below 1 counts as 20.
    void setArcSteps(std::int32_t n);
    // Appends the offset line of the points start .. end - 1 of src to dst. The range is cut to
    // the points src holds; runs of equal points count as one, and fewer than two distinct points
    // append nothing. src's arrays are held for the whole call, so dst may be src. The spare room
    // of dst just past its new size may hold candidate corner points that were not kept.
    void shift(const DoublePointBufferPtr& src, std::int32_t start, std::int32_t end, const DoublePointBufferPtr& dst);
    // Replaces the parts of g by their offset lines in place. The kind of g's first point (2, 3
    // or 4) starts every new part; parts of fewer than two points are dropped, and any other first
    // kind leaves g empty. Nothing at distance 0.
    void shiftGeometry(const DoubleGeometryPtr& g);

    DoublePointBufferPtr source;
    DoublePointBufferPtr target;
    double distance = 0.0;
    std::int32_t joinMode = JOIN_POINTS;

private:
    // One arc step: m00, m01, m10, m11; four zeros before any is set.
    double rotation_[4] = {0.0, 0.0, 0.0, 0.0};
    // The steps of a full turn that rotation_ was made for; 0 before any.
    std::int32_t arcSteps_ = 0;
};

}  // namespace com::kest::map::tarnel::geo::alg
