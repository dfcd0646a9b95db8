#pragma once
// An axis-parallel rectangle of doubles: left edge x, top edge y, and the two extents. The empty
// box has x = y = Double::MAX_VALUE and both extents -1; the merging operations look at the width
// alone to decide whether a box is empty.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoublePoint.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(BoundingBox, java::lang::ObjectPtr);
class BoundingBox : public java::lang::Extends<BoundingBox, java::lang::Object> {
    TOLV_CLASS(BoundingBox, "com.kest.map.tarnel.geo.BoundingBox", Default)
public:
    // The empty box.
    BoundingBox();
    BoundingBox(double bx, double by, double bwidth, double bheight)
        : x(bx), y(by), width(bwidth), height(bheight) {}
    explicit BoundingBox(const BoundingBoxPtr& other);
    BoundingBox(const BoundingBox&) = default;
    ~BoundingBox() override;

    // Edges count: boxes that only touch intersect.
    virtual bool intersects(const BoundingBoxPtr& other);
    // The same with dx added to both right edges and dy to both bottom edges.
    virtual bool intersects(const BoundingBoxPtr& other, double dx, double dy);
    // This box becomes the overlap; disjoint boxes leave a negative extent.
    virtual void intersect(const BoundingBoxPtr& other);

    // Another BoundingBox with all four values equal (==).
    bool equals(const java::lang::ObjectPtr& other) override;
    // The four values joined by ", ", each rounded to 1e-05 through Math::round.
    java::lang::StringPtr toString() override;

    void set(const BoundingBoxPtr& other);
    void clear();
    // The box (px, py, 0, 0).
    void setPoint(double px, double py);
    // A box of negative width takes the point; otherwise extendNonEmpty.
    void extend(double px, double py);
    void extendNonEmpty(double px, double py);
    // Nothing for null.
    void extend(const DoublePointPtr& p);
    // The union; an other of negative width changes nothing.
    void extend(const BoundingBoxPtr& other);
    // All edges inclusive.
    bool contains(const BoundingBoxPtr& other) const;
    bool contains(const DoublePointPtr& p) const;
    bool contains(double px, double py) const;
    // Negative values shrink.
    void grow(double dx, double dy);
    void grow(double d);
    bool isEmpty() const;
    double getMaxSize() const;

    double x;
    double y;
    double width;
    double height;
};

}  // namespace com::kest::map::tarnel::geo
