#include "DenseEdgeTile.h"

namespace velmo::testsupport {

TileSpec denseEdgeTile(unsigned count) {
    constexpr std::int64_t kGrid = 6;
    constexpr std::int64_t kFirst = 100000;
    constexpr std::int64_t kSpacing = 160000;
    const std::int64_t moves[5][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}};
    TileSpec tile;
    tile.crossOrdered = true;
    for (unsigned i = 0; i < count; ++i) {
        std::int64_t gx = i % kGrid;
        std::int64_t gy = (i / kGrid + 2 * i) % kGrid;
        Edge e;
        e.type = 0;
        e.x = static_cast<std::uint32_t>(kFirst + kSpacing * gx);
        e.y = static_cast<std::uint32_t>(kFirst + kSpacing * gy);
        e.oneWay = i % 4 == 1 ? 1 : 0;
        for (unsigned j = 0; j < 1 + i % 3; ++j) {
            std::int64_t mx = moves[(i + j) % 5][0];
            std::int64_t my = moves[(i + j) % 5][1];
            // Off the grid: the other way.
            if (gx + mx < 0 || gx + mx >= kGrid) mx = -mx;
            if (gy + my < 0 || gy + my >= kGrid) my = -my;
            gx += mx;
            gy += my;
            EdgeNode n;
            n.delta = {mx * kSpacing, my * kSpacing};
            e.nodes.push_back(n);
        }
        tile.edges.push_back(e);
    }
    return tile;
}

TilePoint tileCentreOf(const TileModel& tile) {
    return {tile.lower.x + (tile.upper.x - tile.lower.x) / 2, tile.lower.y + (tile.upper.y - tile.lower.y) / 2};
}

std::vector<TilePoint> nodePositions(const ElementModel& element) {
    std::vector<TilePoint> out{element.start};
    out.insert(out.end(), element.nodes.begin(), element.nodes.end());
    return out;
}

std::uint32_t elementExtent(const TileModel& tile, const ElementModel& element) {
    return crossExtent(nodePositions(element), tileCentreOf(tile));
}

}  // namespace velmo::testsupport
