#pragma once
// The toolkit's geometry container: a point buffer whose every point carries a one-byte kind.
// A part is a start point (kinds 1 to 4) and the run of kinds 5 and 6 behind it; an area is a
// KIND_AREA part and the KIND_SUBAREA parts that follow it. Other kinds (0 in unassigned room,
// -1 for placeholders, or any other stored value) end the part before them.
//
// The instance copy and the sharing constructor share x, y and kinds. A pool of spare
// geometries (obtain, recycle) lends scratch geometries to the drawing code.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(DoubleGeometry, DoublePointBufferPtr);
class DoubleGeometry : public java::lang::Extends<DoubleGeometry, DoublePointBuffer> {
    TOLV_CLASS(DoubleGeometry, "com.kest.map.tarnel.geo.DoubleGeometry", Default)
public:
    static constexpr std::int8_t KIND_POINT = 1;
    static constexpr std::int8_t KIND_LINE = 2;
    static constexpr std::int8_t KIND_AREA = 3;
    static constexpr std::int8_t KIND_SUBAREA = 4;
    static constexpr std::int8_t KIND_CONTINUE = 5;
    static constexpr std::int8_t KIND_CONTROL = 6;

    // No arrays, size 0.
    DoubleGeometry() = default;
    // Shares other's three arrays, with the same size.
    explicit DoubleGeometry(const DoubleGeometryPtr& other);
    DoubleGeometry(const DoubleGeometry&) = default;
    ~DoubleGeometry() override;

    // The buffer's operations; those replaced here keep the kinds with their points.
    using DoublePointBuffer::addPoint;
    using DoublePointBuffer::append;
    using DoublePointBuffer::remove;
    using DoublePointBuffer::set;
    // From a DoubleGeometry the kinds are copied too; from a plain buffer they stay as they were.
    void set(const DoublePointBufferPtr& source, std::int32_t from, std::int32_t count) override;
    void setCapacity(std::int32_t n) override;
    void trim() override;
    void remove(std::int32_t index, std::int32_t count) override;
    void dispose() override;

    virtual void addPointPart(double px, double py);
    virtual void startLine(double px, double py);
    virtual void startArea(double px, double py);
    virtual void startSubArea(double px, double py);
    virtual void lineTo(double px, double py);
    virtual void quadTo(double cx, double cy, double px, double py);
    virtual void cubicTo(double c1x, double c1y, double c2x, double c2y, double px, double py);
    // The elliptical arc from the last point to (px, py) as cubic pieces of at most a little
    // over a quarter turn. Nothing without a current point; a straight line for a radius of 0 or
    // a non-finite one; negative radii count by their absolute values.
    virtual void arcTo(double rx, double ry, double angle, bool sweepPositive, bool shortArc, double px, double py);
    virtual void areasToLines();
    virtual void linesToAreas();
    // Nothing without source points; otherwise the buffer's append and the source's kinds.
    virtual void append(const DoubleGeometryPtr& source);
    // Replaces the content by the points of the text form.
    virtual void parse(const java::lang::StringPtr& text);

    // Each point as "x y ", preceded by the kind's letter and a blank where the kind changes.
    java::lang::StringPtr toString() override;

    // The index of the new point.
    std::int32_t addPoint(std::int32_t kind, double px, double py);
    // Positions at or beyond size answer size; negative ones count from 0.
    std::int32_t endOfPart(std::int32_t pos) const;
    std::int32_t endOfArea(std::int32_t pos) const;
    // The kind is compared narrowed to a byte, so 255 and -1 find the same points.
    std::int32_t indexOfKind(std::int32_t pos, std::int32_t kind) const;

    // A geometry of the pool (size 0, its arrays kept) or a new one.
    static DoubleGeometryPtr obtain();
    // Gives g back to the pool with size 0; nothing for null. No bound and no duplicate check.
    static void recycle(const DoubleGeometryPtr& g);

    java::lang::ByteArrayPtr kinds;

private:
    // The first index >= pos below size whose kind fails inPart, or size.
    template <class InPart>
    std::int32_t scan(std::int32_t pos, InPart inPart) const;
    // The points whose kinds the kind array holds.
    std::int32_t kindsInUse() const;
};

}  // namespace com::kest::map::tarnel::geo
