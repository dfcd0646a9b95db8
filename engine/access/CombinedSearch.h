#pragma once
// One search over every element kind: a point, a line (single edges or composed edges) and an
// area search, started with one filter and one state, handing out their results kind after kind
// or merged nearest first.
#include <cstdint>
#include <memory>

#include "engine/access/ExternFilter.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Position.h"
#include "engine/access/SearchState.h"

namespace com::kest::quor::access {

class Database;

class CombinedSearch {
public:
    enum Kind : std::int32_t { kPoint = 0, kEdge = 1, kComposedEdge = 2, kArea = 3, kDone = 4 };

    CombinedSearch() { names.stale = names.staleCount = 1; }
    CombinedSearch(const CombinedSearch&) = delete;
    CombinedSearch& operator=(const CombinedSearch&) = delete;
    ~CombinedSearch();

    // The caller's start with the state as it stands (6 becomes 0); a name restriction turns it
    // to the name's features, or ends the search when the name's map is not selected.
    void beginWithState(const Database& database, const ExternFilter& filter);
    // Every kind ordered by distance within radius metres of the position (always by distance,
    // also for a radius of 0); the invalid position keeps the state as it is.
    void beginOrderedByDistance(const Database& database, const ExternFilter& filter, const Position& position,
                                double radius, std::uint8_t onePerTypeCode);
    // Makes or stops the sub-searches and compiles the filter into each with the state; no kind
    // is current afterwards.
    void begin(const Database& database, const ExternFilter& filter);
    // Restarts the kinds of the shape mask; the first with a result, or ordered the nearest,
    // becomes current.
    void restart(bool ordered);
    // The next result; nothing changes once every kind is done.
    void next();

    // The current element, whatever its kind. Done, or with the current kind's search on no
    // element: ElementId::zero, the invalid position, a null type code and no names.
    // Edges carry their directed number: even forward, odd on the reversed visit.
    const ElementId& currentElementId();
    // A point's position, an edge's first point in the direction of travel, the position a
    // composed edge's search keeps, an area's reference point.
    Position currentPosition();
    const char* currentTypeCode() const;
    // The current element's names into names, through the kind's own collector.
    void collectNames();
    // The text of the first name of that interned type; false for a null type (nothing is
    // collected then) or none of that type.
    bool nameOfType(const char* nameType, com::kest::base::KString& out);
    // Name i's interned type; null at or beyond the count.
    const char* nameType(std::int32_t i);
    // Name i's resolved text; false, out unchanged, at or beyond the count.
    bool nameText(std::int32_t i, com::kest::base::KString& out);
    // Name record i, resolved first when asked; std::out_of_range at or beyond the count.
    NameRecord& nameRecord(std::int32_t i, bool resolve);

    NameRecordList names;
    std::unique_ptr<PointSearch> pointSearch;
    std::unique_ptr<PolylineSearch> polylineSearch;
    std::unique_ptr<MultiPolylineSearch> multiPolylineSearch;
    std::unique_ptr<PolygonSearch> polygonSearch;
    std::int32_t currentKind = kDone;
    SearchState state;
    PackedDistance currentDistance = 0xFFFFFFFFu;
    // Shape bits of the kinds restart runs: 1 point, 2 line, 4 area.
    std::uint8_t shapeMask = 255;
    std::uint8_t useComposedEdges = 1;
    std::uint8_t ordered = 0;

private:
    // Ordered: the kind whose next result is nearest, ties to the earlier kind.
    void chooseNearest();
    // visit(search) of the current kind when that search stands on an element, else none.
    template <typename Result, typename Visit>
    Result onCurrent(Result none, Visit visit) const;
    // The names, collected first when stale.
    NameRecordList& currentNames();

    ElementId elementId_;
};

}  // namespace com::kest::quor::access
