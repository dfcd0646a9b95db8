#pragma once
// The iterators over an element's geometry: the base with the current point, its id, the clip
// rectangle and the thinning distance; the edge iterator over the search's edge cursor; the area
// iterator over the search's area cursor. Points are thinned by a minimum spacing and runs of
// points beyond one side of a clip rectangle are dropped, both on the fly: nothing is stored per
// element except the backward edge walk's points.
#include <cstdint>
#include <deque>

#include "base/Containers.h"
#include "engine/access/AreaCursor.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {

// The thinning distance of a spacing in metres: metersToEngine, halved while above 11585, squared,
// with the halvings << 27. Negative spacings and NaN give 0 (no thinning).
PackedDistance spacingDistance(double meters);

// The id distance between consecutive nodes of an element whose tile counts t node lists:
// 2^(31 - bit length of (t + 1)); 1 where that exponent is negative, 2^31 for t = 0xFFFFFFFF.
std::uint32_t pointIdStride(std::uint32_t t);

class PointIterator {
public:
    PointIterator() = default;
    virtual ~PointIterator() = default;
    PointIterator(const PointIterator&) = delete;
    PointIterator& operator=(const PointIterator&) = delete;

    // The next point; the base has none.
    virtual void advance() {}
    // The rectangle's init flag and corners into clip; minSpacing from the metres.
    void setClipAndSpacing(const BoundingBoxRegion& rectangle, double meters);

    Position position = Position::invalid;
    std::int32_t index = 0;
    BoundingBoxRegion clip;
    PackedDistance minSpacing = 0;
    std::uint8_t atEnd = 0;
    std::uint8_t skipped = 0;
    std::uint8_t valid = 0;
};

class EdgePointIterator : public PointIterator {
public:
    struct Triple {
        std::uint32_t x;
        std::uint32_t y;
        std::int32_t index;
    };

    explicit EdgePointIterator(EdgeCursor* edges = nullptr) : cursor(edges) {}

    // Starts the walk of the cursor's current node record from start, forward (mode 0) or
    // backward (mode 1), or of the whole edge from its first record (mode 2), and stands on the
    // first point. Spacing in metres; an uninitialised rectangle means no clipping.
    void begin(std::int32_t walkMode, const Position& start, double meters, const BoundingBoxRegion& rectangle);
    // The next point without clipping; throws past the end.
    void step();
    // The next point with clipping.
    void advance() override;

    // The thinning distance of the cursor's current node record's stated length; all ones for a
    // record without length fields, which has no stated length and so is never thinned away.
    PackedDistance recordLength() const;

    EdgeCursor* cursor;
    // 0 forward, 1 backward, 2 whole composed edge; 3 before the first start.
    std::int32_t mode = 3;
    Position endPosition = Position::invalid;
    Position pending = Position::invalid;
    Position anchor = Position::invalid;
    std::deque<Triple> reversed;
    std::uint32_t partStride = 0;
    std::int32_t savedIndex = 0;

private:
    // The next step starts the current node record's point list.
    bool partStart_ = false;
};

// The points of a list of positions that the owner keeps, thinned and clipped like an edge's.
class PositionListPointIterator : public PointIterator {
public:
    explicit PositionListPointIterator(const com::kest::base::KVector<Position>* list = nullptr) : points(list) {}

    // Stands on the first point, or past a leading run beyond one side of the rectangle on the
    // last point before the list comes near it. A list of fewer than two positions gives none.
    void begin(double meters, const BoundingBoxRegion& rectangle);
    void advance() override;

    const com::kest::base::KVector<Position>* points;
};

class AreaPointIterator {
public:
    explicit AreaPointIterator(AreaCursor* areas = nullptr) : cursor(areas) {}
    AreaPointIterator(const AreaPointIterator&) = delete;
    AreaPointIterator& operator=(const AreaPointIterator&) = delete;

    // minSpacing of an area walk: below -1.0 ring starts only (all ones), otherwise as the base's.
    static PackedDistance areaSpacing(double meters);

    // Starts the walk of the cursor's current area and stands on its first point. An
    // uninitialised rectangle means no clipping.
    void begin(const BoundingBoxRegion& rectangle, double meters);
    // The next point without clipping; throws past the end.
    void step();
    // The next point with clipping; the invalid position at the end.
    AreaPointIterator& operator++();

    AreaCursor* cursor;
    Position current = Position::invalid;
    std::uint32_t currentId = 0;
    Position ringStart = Position::invalid;
    Position pending = Position::invalid;
    std::uint32_t pendingId = 0;
    Position nodePosition = Position::invalid;
    Position saved = Position::invalid;
    std::uint32_t savedId = 0;
    Position held = Position::invalid;
    std::uint32_t heldId = 0;
    PackedDistance minSpacing = 0;
    BoundingBoxRegion clip;
    std::uint32_t stride = 0;
    std::uint32_t ringBase = 0;
    std::uint8_t skipped = 0;

private:
    // Inside a ring: the step after the ring's start or a node.
    void walkRing(Position prev);
    // The id of the next shape point; throws when it reaches the next node's id.
    void nextPointId();
    // The id of the next node.
    void nextNodeId() { currentId = nextMultiple(currentId); }
    std::uint32_t nextMultiple(std::uint32_t id) const { return stride * (id / stride + 1); }
    // Reports held (saved) in place of current and keeps current as held (saved).
    void exchangeHeld();
    void exchangeSaved();
    // The clipping layer between rings (the next ring's leading outside run) and inside a ring.
    void betweenRings();
    void inRing();

    // A node's point list is being read.
    bool listOpen_ = false;
};

}  // namespace com::kest::quor::access
