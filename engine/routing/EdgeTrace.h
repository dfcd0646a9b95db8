#pragma once
// A route element's geometry held as its own point list: a straight connection, part of a map
// edge, or a whole edge copied out of a search. Owners reuse one trace through reset.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"

namespace com::kest::quor::access {
class Database;
}  // namespace com::kest::quor::access

namespace com::kest::quor::routing {

class EdgeTrace {
public:
    EdgeTrace();
    EdgeTrace(const EdgeTrace&) = delete;
    EdgeTrace& operator=(const EdgeTrace&) = delete;

    // Empty again: no names (stale), no points (storage kept), the empty type code, element
    // number and map index 0, no bounds, length 0.
    void reset();
    // Reset, then the directed element read through the database's element search: its points in
    // the id's direction, type code, id, line-type index and names. Empty when it is not found.
    static void fromElement(EdgeTrace& trace, access::Database& database, const access::ElementId& id);
    // Appends the position; from the second point on the straight distance from the last point
    // is added to the length.
    void addPoint(const access::Position& p);
    // The own iterator begun over every point, unclipped; with fewer than two points it stands at
    // its end at once.
    access::PositionListPointIterator& pointIterator();

    access::NameRecordList names;
    double length = 0.0;
    com::kest::base::KVector<access::Position> points;
    const char* typeCode;
    access::ElementId elementId{};
    access::BoundingBoxRegion bounds;
    access::PositionListPointIterator iterator{&points};
    std::uint16_t lineTypeIndex = 0;
};

}  // namespace com::kest::quor::routing
