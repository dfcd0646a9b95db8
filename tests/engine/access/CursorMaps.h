#pragma once
// Element cursors over maps of the test writer in a database, walked with a filter without
// restrictions, and what the writer's model says they must read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/ElementCursor.h"
#include "engine/access/ExternFilter.h"
#include "support/MapFixture.h"
#include "support/TileWriter.h"

namespace cursortest {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;

inline constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

class CursorMaps : public ts::MapFixture {
protected:
    // Adds the built image's map to the database; its index.
    std::uint16_t add(const std::vector<unsigned char>& bytes) {
        const ts::PlacedMap placed = write(bytes);
        const std::int32_t index = db.addMap(placed.path.c_str());
        EXPECT_GE(index, 0);
        return static_cast<std::uint16_t>(index);
    }
    // The cursor's walk over every map with a filter without restrictions.
    void prepare(ElementCursor& c) {
        c.state().state = 0;
        c.filter().compile(db, ExternFilter(), 255, c.state());
    }

    Database db{0};
};

// The writer's coordinate shift of the format's x or y axis.
inline std::uint32_t shiftOf(const ts::TileFormat& f, bool x) { return 32 - (x ? f.coordinateX : f.coordinateY) - f.bitSize; }

// A coordinate field as the cursor reports it: origin plus the value shifted, or all ones.
inline std::uint32_t coordinate(const ts::TileFormat& f, bool x, const char* flag, std::uint32_t origin, std::uint32_t v) {
    if (!f.uses(flag)) return kAbsent;
    const std::uint32_t s = shiftOf(f, x);
    return s >= 32 ? origin : origin + (v << s);
}

// A position the model derived from a start it placed at the origin, moved to the cursor's start:
// the steps from the model's start are the same.
inline ts::TilePoint rebased(const ts::TilePoint& modelPoint, const ts::TilePoint& modelStart, const ts::TilePoint& start) {
    return {start.x + (modelPoint.x - modelStart.x), start.y + (modelPoint.y - modelStart.y)};
}

inline ts::TilePoint pointOf(const Position& p) { return {p.x, p.y}; }

}  // namespace cursortest
