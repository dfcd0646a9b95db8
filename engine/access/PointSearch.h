#pragma once
// The search over points of interest: its cursor, names, position and queue on the common core.
#include <cstdint>

#include "engine/access/ConstantCategories.h"
#include "engine/access/DistanceQueue.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointCursor.h"
#include "engine/access/SearchCore.h"

namespace com::kest::quor::access {

class PointSearch : public SearchCore<PointSearch> {
public:
    static constexpr std::uint8_t kShapeMask = shapePoint;
    static constexpr bool kRingShaped = false;

    PointSearch() { names.stale = names.staleCount = 1; }

    // The cursor's current point is a result: the state's condition, the filter's region, type
    // codes and names. In states 2 and 3 it first moves the cursor to the target address; it may
    // end the tile.
    bool accept();
    // The next accepted point; the walk begins on the restart marker.
    bool nextAccepted();
    // The distance in metres of the queue's next result.
    double currentDistance() const { return distanceQueue.currentDistance(); }
    // Appends the point's names in its list order.
    void collectNames(NameRecordList& list) {
        appendNames<ElementCursor>(list, cursor, cursor.name, &ElementCursor::firstName, &ElementCursor::nextName);
    }

    // The index of the point's first name of that interned type; -1 for none or a null type.
    std::int32_t indexOfNameType(const char* nameType);
    // Unless the search stands on a point.
    bool isAtEnd() const { return valid == 0 || !hasElement(); }
    // Name i of the current point: its interned type (null outside the count or on no point), its
    // resolved text (false, out unchanged, likewise).
    const char* nameType(std::int32_t i);
    bool nameText(std::int32_t i, com::kest::base::KString& out);

    // The queue's measure: the point itself, at its packed distance from the position.
    static constexpr bool kDirectedIds = false;
    PackedDistance queueDistance(const Position& at, PackedDistance, Position& nearest) const {
        nearest = cursor.start;
        return packedDistanceAdd(packedDistanceX(cursor.start, at), packedDistanceY(cursor.start, at));
    }
    ElementId queueId() const { return ElementId{0, cursor.current, cursor.mapIndex}; }

    bool advance() { return nextAccepted(); }
    bool hasElement() const { return cursor.hasTile() && cursor.current != 0; }
    void resetWalk() { cursor.setRestartMarker(); }

    NameRecordList names;
    PointCursor cursor;
    Position position = Position::invalid;
    DistanceQueue<PointSearch> distanceQueue;
};

}  // namespace com::kest::quor::access
