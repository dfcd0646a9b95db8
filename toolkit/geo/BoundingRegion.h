#pragma once
// An area of the map as a short list of boxes. A new box is folded into an existing one when the
// union wastes at most one per cent of area. Box objects stay in a pool inside the region and
// are reused as it grows and shrinks; getBox hands out the pooled object itself. Equality is
// identity; the copy shares the box array.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(BoundingRegion, java::lang::ObjectPtr);
class BoundingRegion : public java::lang::Extends<BoundingRegion, java::lang::Object, shape::Shape> {
    TOLV_CLASS(BoundingRegion, "com.kest.map.tarnel.geo.BoundingRegion", Default)
public:
    using BoxArray = java::lang::TypedObjectArray<BoundingBoxPtr>;
    using BoxArrayPtr = java::lang::TypedObjectArrayPtr<BoundingBoxPtr>;

    // No boxes.
    BoundingRegion() = default;
    BoundingRegion(double bx, double by, double bwidth, double bheight);
    // Shares other's box array and copies its count: both write into the same box objects.
    explicit BoundingRegion(const BoundingRegionPtr& other);
    BoundingRegion(const BoundingRegion&) = default;
    ~BoundingRegion() override;

    // Count n; the pool grows to the next power of two with new empty boxes. OutOfMemoryError
    // past 2^31 - 1 boxes, IllegalArgumentException for a negative n.
    virtual void setSize(std::int32_t n);
    // The pool stays.
    virtual void clear();
    virtual std::int32_t getSize();
    // The pooled box itself; a spare slot too. ArrayIndexOutOfBoundsException outside the array.
    virtual BoundingBoxPtr getBox(std::int32_t index);
    virtual void set(const BoundingRegionPtr& other);
    virtual void set(const BoundingBoxPtr& box);
    // Appends the box and folds it into the others while any merge succeeds.
    virtual void add(double bx, double by, double bwidth, double bheight);
    virtual void add(const BoundingBoxPtr& box);
    // The box object stays in the pool behind the count; nothing outside 0 .. count - 1.
    virtual void remove(std::int32_t index);
    virtual void add(const BoundingRegionPtr& other);
    // True, with a the union, when the union's area is at most 1.01 times the sum of both areas.
    virtual bool mergeBoxes(const BoundingBoxPtr& a, const BoundingBoxPtr& b);
    // All tests include the edges.
    virtual bool intersects(const BoundingRegionPtr& other);
    virtual bool intersects(double bx, double by, double bwidth, double bheight);
    virtual bool intersects(const BoundingBoxPtr& box);
    virtual bool contains(double px, double py);
    // Inside one single box.
    virtual bool contains(const BoundingBoxPtr& box);
    virtual bool containsAny(const DoublePointBufferPtr& points);
    // Every box becomes its intersection with each of other's boxes in turn.
    virtual void intersect(const BoundingRegionPtr& other);

    // Per box a ring of kinds 3, 5, 5, 5, not closed.
    void getGeometry(const DoubleGeometryPtr& out) override;
    // The union of the boxes.
    void getBoundingBox(const BoundingBoxPtr& out) override;
    // 0.
    std::int32_t isDoubleGeometry() override;

    // "[box] " per box; the empty text without boxes.
    java::lang::StringPtr toString() override;

    BoxArrayPtr boxes;
    std::int32_t count = 0;

private:
    // The boxes in use that the array really holds.
    std::int32_t boxesInUse() const;
    const BoundingBox& boxAt(std::int32_t i) const { return *(*boxes)[i]; }
};

}  // namespace com::kest::map::tarnel::geo
