#pragma once
// A place in a path's point sequence: every point of the first element, then every point but the
// shared first one of each later element. It owns nothing: its iterator lives in the path's scratch
// trace or in the database's element search, so it turns invalid once anything else moves either;
// or in a walk storage of its owner's, which only a change of the path or of the database ends.
#include <cstdint>

#include "engine/access/PointIterator.h"
#include "engine/access/Position.h"
#include "engine/routing/Path.h"

namespace com::kest::quor::access {

// A search and a trace for one walk alone.
struct PathWalk {
    PolylineSearch search;
    routing::EdgeTrace trace;
};

class PathCursor {
public:
    // The path's last element (the end when it has none), its iterator not started.
    static PathCursor atLastElement(Path& path);

    // Stands on the first point of the elements from first to end; not valid when there is none.
    // With a walk storage the elements are read through it and no other reader disturbs the walk.
    void begin(const PathElement* first, Path& access, const PathElement* end, PathWalk* own = nullptr);
    bool isValid() const;
    // Stands inside the path on an element it can no longer read on, as opposed to before its
    // first point, after its last or cleared.
    bool interrupted() const;
    // The next point; past the last one the cursor stands at the end, not valid.
    void next();
    void clear();
    // The invalid position when the cursor stands on no point.
    Position currentPoint() const;

    const PathElement* element() const { return element_; }
    const PathElement* end() const { return end_; }
    Path* access() const { return access_; }

private:
    // The path and the reference are as this cursor left them.
    bool undisturbed() const;
    // From the current element on: starts each element's points, skipping its shared first point
    // once a point was visited, until one stands on a point or the end is reached.
    void settle();
    void remember();

    const PathElement* element_ = nullptr;
    Path* access_ = nullptr;
    const PathElement* end_ = nullptr;
    PointIterator* iterator_ = nullptr;
    PathWalk* own_ = nullptr;
    // The reference the iterator belongs to: the search, when it is the database's.
    bool onSearch_ = false;
    bool visited_ = false;
    std::uint32_t changeCount_ = 0;
    std::uint32_t refCount_ = 0;
    std::uint32_t databaseChanges_ = 0;
};

}  // namespace com::kest::quor::access
