#pragma once
// A path as a host holds it: the path, its one point walk with a search and trace of its own (so
// other paths, descriptions and routes on the database leave it alone) and the path's change count
// when that walk was begun, so a walk over elements that were since replaced is dropped, never read.
#include <cstdint>

#include "engine/routing/Path.h"
#include "engine/routing/PathCursor.h"

namespace com::kest::quor::capi {

struct PathHandle {
    explicit PathHandle(access::Database* database) : path(database) {}

    // Clears the walk when the path changed since it was begun.
    void dropStaleWalk() {
        if (path.changeCount() != walkChangeCount) cursor.clear();
    }

    access::Path path;
    access::PathCursor cursor;
    access::PathWalk walk;
    std::uint32_t walkChangeCount = 0;
};

}  // namespace com::kest::quor::capi
