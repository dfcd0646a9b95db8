#pragma once
// A shape kept as bytes: the points quantised to steps of precision, delta-coded and packed with
// the map files' number coding, the point kinds as runs. Decoded whenever the geometry or the box
// is asked for; decoding moves position, so one shape is not decoded by two threads at once.
//
// Bytes: minX, minY (signed), spanX, spanY (unsigned), n, then per point an optional kind run (k,
// or k | 0x80 and a length) and the signed deltas dx, dy from the previous point (from minX, minY
// for the first).
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/shape/DoublePointBufferShape.h"
#include "toolkit/geo/shape/Shape.h"
#include "toolkit/util/DataBuffer.h"

namespace com::kest::map::tarnel::geo::shape {

TOLV_DECLARE_PTR(CompressedShape, ::com::kest::map::tarnel::util::DataBufferPtr);
class CompressedShape
    : public java::lang::Extends<CompressedShape, ::com::kest::map::tarnel::util::DataBuffer, Shape> {
    TOLV_CLASS(CompressedShape, "com.kest.map.tarnel.geo.shape.CompressedShape", Default)
public:
    // No content, precision 1.
    CompressedShape();
    CompressedShape(double shapePrecision, const DoubleGeometryPtr& geometry);
    // Shares the bytes.
    CompressedShape(const CompressedShape&) = default;
    ~CompressedShape() override;

    // Replaces the content by the shape's points: the first gets the type as its kind, the others
    // kind 5 (kind 1 for separate points, type 1).
    virtual void set(double shapePrecision, const DoublePointBufferShapePtr& shape);
    // Replaces the content by the geometry's points and kinds.
    //
    // Both refuse, with IllegalArgumentException "shape out of range for compression" and the
    // content kept, a precision that is not finite and above 0, a quantised coordinate or delta
    // outside -1073741824..1073741823, and a kind outside 0..127.
    virtual void set(double shapePrecision, const DoubleGeometryPtr& geometry);

    void getGeometry(const DoubleGeometryPtr& out) override;
    // Covers the whole last quantisation step; the empty box without points.
    void getBoundingBox(const BoundingBoxPtr& out) override;
    // 0.
    std::int32_t isDoubleGeometry() override;

    double precision = 1.0;

private:
    template <class KindRuns>
    void encode(double shapePrecision, const DoublePointBuffer& points, KindRuns kindRuns);
};

}  // namespace com::kest::map::tarnel::geo::shape
