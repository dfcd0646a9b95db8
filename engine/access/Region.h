#pragma once
// Search regions: sets of engine positions that restrict a search.
#include <cstdint>
#include <memory>
#include <ostream>

#include "base/Containers.h"
#include "engine/access/Position.h"

namespace com::kest::quor::access {

class Region;
class BoundingBoxRegion;
using RegionPtr = std::shared_ptr<Region>;

class Region {
public:
    enum Kind : std::int32_t {
        kDummy = 1,
        kPoint = 2,
        kBoundingBox = 3,
        kSphereOrCross = 4,
        kUnion = 6,
        kIntersection = 7,
        kTrack = 8,
        kAreaFeature = 9,
    };

    explicit Region(bool init = false) : init_(init ? 1 : 0) {}
    virtual ~Region() = default;

    virtual bool contains(const Position& p) const = 0;
    virtual bool intersects(const BoundingBoxRegion& r) const = 0;
    virtual bool intersects(const Position& min, const Position& max) const = 0;
    virtual bool intersects(const Region& g) const = 0;
    virtual std::int32_t kind() const = 0;
    virtual double area() const = 0;
    virtual Position center() const = 0;
    virtual void print(std::ostream& out) const;
    virtual RegionPtr clone() const = 0;
    virtual bool equals(const Region& other) const;
    virtual bool isValid() const { return init_ != 0; }
    virtual bool isEmpty() const { return init_ == 0; }
    virtual BoundingBoxRegion boundingBox() const = 0;

    // The centre of a sphere, cross or point, the min corner of a rectangle, otherwise invalid:
    // what the coarse sphere and cross tests measure from, never read out of memory layout.
    virtual Position referencePosition() const { return Position::invalid; }
    // The width of a cross; 0 for every other kind.
    virtual std::uint32_t crossWidth() const { return 0; }

    bool init() const { return init_ != 0; }
    void printBase(std::ostream& out) const;

protected:
    std::uint8_t init_;
};

// A rectangle; min.x > max.x wraps across the 180 degree meridian.
class BoundingBoxRegion : public Region {
public:
    // Not initialised, both corners invalid.
    BoundingBoxRegion() : Region(false), min_(Position::invalid), max_(Position::invalid) {}
    // Initialised; max.y below min.y becomes 0xFFFFFFFF.
    BoundingBoxRegion(const Position& min, const Position& max);
    // Degrees, each corner through lonLatToEngine, then as above.
    BoundingBoxRegion(double minLongitude, double minLatitude, double maxLongitude, double maxLatitude);
    // The corners exactly as given.
    static BoundingBoxRegion withCorners(bool init, const Position& min, const Position& max) {
        BoundingBoxRegion r;
        r.init_ = init ? 1 : 0;
        r.min_ = min;
        r.max_ = max;
        return r;
    }
    static const BoundingBoxRegion& invalid();

    bool contains(const Position& p) const override;
    bool intersects(const BoundingBoxRegion& r) const override;
    bool intersects(const Position& min, const Position& max) const override;
    bool intersects(const Region& g) const override;
    std::int32_t kind() const override { return kBoundingBox; }
    double area() const override;
    Position center() const override;
    void print(std::ostream& out) const override;
    RegionPtr clone() const override;
    bool equals(const Region& other) const override;
    BoundingBoxRegion boundingBox() const override { return *this; }
    Position referencePosition() const override { return min_; }

    const Position& min() const { return min_; }
    const Position& max() const { return max_; }
    // Plain unsigned minimum and maximum per word, no wrap-around.
    void extend(const BoundingBoxRegion& r);
    void extend(const Position& p);
    BoundingBoxRegion expanded(double metres) const;
    // 0 (min.x, min.y), 1 (max.x, min.y), 2 (max.x, max.y), 3 (min.x, max.y); otherwise invalid.
    Position corner(std::int32_t i) const;
    // Both ends beyond the same side (ignores wrap-around).
    bool segmentBeyondSide(const Position& p, const Position& q) const;
    // 3 x column + row, each 0 below the box, 1 within, 2 above (no wrap-around): 4 is inside.
    std::int32_t zoneOf(const Position& p) const;
    // From p to the nearest point of the rectangle; a box that wraps or has min x equal to max x
    // is measured by its four sides.
    PackedDistance packedDistanceTo(const Position& p) const;
    // The size compared with minimum sizes: the longest of the bottom, top and left sides as packed
    // distances, or in x units the larger of the x span and half the y span.
    PackedDistance extent(bool metreUnits) const;

private:
    Position min_;
    Position max_;
};

// The whole globe.
class DummyRegion : public Region {
public:
    DummyRegion() : Region(true) {}
    static const RegionPtr& shared();
    static DummyRegion& instance();

    bool contains(const Position&) const override { return true; }
    bool intersects(const BoundingBoxRegion&) const override { return true; }
    bool intersects(const Position&, const Position&) const override { return true; }
    bool intersects(const Region&) const override { return true; }
    std::int32_t kind() const override { return kDummy; }
    double area() const override { return 510166954300000.0; }
    Position center() const override { return Position::invalid; }
    void print(std::ostream& out) const override;
    RegionPtr clone() const override { return shared(); }
    BoundingBoxRegion boundingBox() const override;
};

// One position.
class PointRegion : public Region {
public:
    explicit PointRegion(const Position& point, bool init = true) : Region(init), point_(point) {}

    bool contains(const Position& p) const override { return p == point_; }
    bool intersects(const BoundingBoxRegion& r) const override;
    bool intersects(const Position& min, const Position& max) const override;
    bool intersects(const Region& g) const override { return g.contains(point_); }
    std::int32_t kind() const override { return kPoint; }
    double area() const override { return 0.0; }
    Position center() const override { return point_; }
    void print(std::ostream& out) const override;
    RegionPtr clone() const override;
    bool equals(const Region& other) const override;
    BoundingBoxRegion boundingBox() const override;
    Position referencePosition() const override { return point_; }

    const Position& point() const { return point_; }

private:
    Position point_;
};

// A disc of a radius in metres.
class SphereRegion : public Region {
public:
    SphereRegion(const Position& center, double radius) : Region(true), center_(center), radius_(radius) {}

    bool contains(const Position& p) const override;
    bool intersects(const BoundingBoxRegion& r) const override;
    bool intersects(const Position& min, const Position& max) const override;
    bool intersects(const Region& g) const override;
    std::int32_t kind() const override { return kSphereOrCross; }
    double area() const override { return radius_ * radius_ * 3.455751918948773; }
    Position center() const override { return center_; }
    void print(std::ostream& out) const override;
    RegionPtr clone() const override;
    bool equals(const Region& other) const override;
    BoundingBoxRegion boundingBox() const override;
    Position referencePosition() const override { return center_; }

    double radius() const { return radius_; }

private:
    Position center_;
    double radius_;
};

// All positions within width units of the vertical or the horizontal line through the centre.
class CrossRegion : public Region {
public:
    CrossRegion(const Position& center, std::uint32_t width) : Region(true), center_(center), width_(width) {}

    bool contains(const Position& p) const override;
    bool intersects(const BoundingBoxRegion& r) const override;
    bool intersects(const Position& min, const Position& max) const override;
    bool intersects(const Region& g) const override;
    std::int32_t kind() const override { return kSphereOrCross; }
    double area() const override { return static_cast<double>(width_) * 237565.000736519; }
    Position center() const override { return center_; }
    void print(std::ostream& out) const override;
    RegionPtr clone() const override;
    bool equals(const Region& other) const override;
    bool isValid() const override { return !(center_ == Position::invalid); }
    bool isEmpty() const override { return center_ == Position::invalid; }
    BoundingBoxRegion boundingBox() const override;
    Position referencePosition() const override { return center_; }
    std::uint32_t crossWidth() const override { return width_; }

    std::uint32_t width() const { return width_; }
    // 0 within the width of either line, else the nearer of the two bands.
    PackedDistance packedDistanceTo(const Position& p) const;
    // Replaces the width with the smallest one that holds every corner of the box.
    void coverBox(const BoundingBoxRegion& box);

private:
    BoundingBoxRegion horizontalBand() const;
    BoundingBoxRegion verticalBand() const;

    Position center_;
    std::uint32_t width_;
};

// One line per member, "  i: " and the member's text, flushed after each: the lists of unions and
// intersections.
void printMemberLines(std::ostream& out, const com::kest::base::KVector<RegionPtr>& members);

class UnionRegion : public Region {
public:
    UnionRegion() : Region(false) {}

    bool contains(const Position& p) const override;
    bool intersects(const BoundingBoxRegion& r) const override;
    bool intersects(const Position& min, const Position& max) const override;
    bool intersects(const Region& g) const override;
    std::int32_t kind() const override { return kUnion; }
    double area() const override;
    Position center() const override;
    void print(std::ostream& out) const override;
    RegionPtr clone() const override;
    BoundingBoxRegion boundingBox() const override;

    // Shares r.
    void add(const RegionPtr& r);
    // Stores a clone of g (unless a member equals it).
    void add(const Region& g);
    void clear();

    const com::kest::base::KVector<RegionPtr>& members() const { return members_; }
    const BoundingBoxRegion& box() const { return box_; }

private:
    com::kest::base::KVector<RegionPtr> members_;
    BoundingBoxRegion box_;
};

}  // namespace com::kest::quor::access
