#pragma once
// A geometry over shared point objects: one kind per point, with the kinds of DoubleGeometry,
// and straight, quadratic, cubic and elliptical-arc appends. The variants taking doubles make
// their points through newPoint, owned by this geometry alone.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoubleRefPointBuffer.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(DoubleRefGeometry, DoubleRefPointBufferPtr);
class DoubleRefGeometry : public java::lang::Extends<DoubleRefGeometry, DoubleRefPointBuffer> {
    TOLV_CLASS(DoubleRefGeometry, "com.kest.map.tarnel.geo.DoubleRefGeometry", Default)
public:
    // No arrays, size 0.
    DoubleRefGeometry() = default;
    // Shares other's point and kind arrays, with the same size.
    explicit DoubleRefGeometry(const DoubleRefGeometryPtr& other);
    DoubleRefGeometry(const DoubleRefGeometry&) = default;
    ~DoubleRefGeometry() override;

    using DoubleRefPointBuffer::add;
    using DoubleRefPointBuffer::remove;
    // clear and add; from a DoubleRefGeometry its kinds too, from a plain buffer the kinds stay.
    void set(const DoubleRefPointBufferPtr& other, bool copy) override;
    void setCapacity(std::int32_t n) override;
    void trimToSize() override;
    void remove(std::int32_t index, std::int32_t count) override;
    void reset() override;

    // Each returns the index of the last point it appended.
    virtual std::int32_t addSinglePoint(const DoublePointPtr& p);
    virtual std::int32_t addSinglePoint(double px, double py);
    virtual std::int32_t startLine(const DoublePointPtr& p);
    virtual std::int32_t startLine(double px, double py);
    virtual std::int32_t startArea(const DoublePointPtr& p);
    virtual std::int32_t startArea(double px, double py);
    virtual std::int32_t startSubArea(const DoublePointPtr& p);
    virtual std::int32_t startSubArea(double px, double py);
    virtual std::int32_t lineTo(const DoublePointPtr& p);
    virtual std::int32_t lineTo(double px, double py);
    virtual std::int32_t quadTo(const DoublePointPtr& control, const DoublePointPtr& end);
    virtual std::int32_t quadTo(double cx, double cy, double px, double py);
    virtual std::int32_t cubicTo(const DoublePointPtr& control1, const DoublePointPtr& control2,
                                 const DoublePointPtr& end);
    virtual std::int32_t cubicTo(double c1x, double c1y, double c2x, double c2y, double px, double py);
    // The elliptical arc from the last point to (px, py) as 1 to 4 cubic pieces; the centre lies
    // left of the chord when centreLeft. Nothing without a current point; a straight line for a
    // radius of 0 or a non-finite one; negative radii count by their absolute values.
    virtual void arcTo(double rx, double ry, double rotation, bool sweepPositive, bool centreLeft, double px,
                       double py);
    // NullPointerException for a null p, before anything changes.
    virtual std::int32_t addPoint(std::int32_t kind, const DoublePointPtr& p);
    // Inserts before index; the size before. ArrayIndexOutOfBoundsException for an index outside
    // 0 .. size and NullPointerException for a null p, before anything changes.
    virtual std::int32_t insertPoint(std::int32_t index, std::int32_t kind, const DoublePointPtr& p);
    virtual std::int32_t insertPoint(std::int32_t index, std::int32_t kind, double px, double py);
    virtual void areasToLines();
    virtual void linesToAreas();
    // add of the points, and other's kinds behind the old size.
    virtual void add(const DoubleRefGeometryPtr& other, bool copy);

    // "[2(0,0),5(1.5,2)]": each point's kind in decimal before it.
    java::lang::StringPtr toString() override;

    java::lang::ByteArrayPtr kinds;

private:
    // The points whose kinds the kind array holds.
    std::int32_t kindsInUse() const;
};

}  // namespace com::kest::map::tarnel::geo
