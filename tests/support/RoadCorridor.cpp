// The corridor shape of the large road grids.
#include <algorithm>
#include <stdexcept>

#include "support/RoadMapBuilder.h"

namespace velmo::testsupport {

RoadGridOptions corridorOptions(std::uint32_t edges, std::uint32_t width, std::uint32_t lengthSeed) {
    if (width < 2) throw std::invalid_argument("a corridor is at least two nodes wide");
    // width - 1 segments across each column, width along each step between columns.
    const std::uint32_t perColumn = 2 * width - 1;
    RoadGridOptions o;
    o.rows = width;
    o.columns = std::max<std::uint32_t>(2, (edges + width) / perColumn);
    // Short steps keep 10^5 segments within one root tile.
    o.spacing = 5.0;
    o.lengthSeed = lengthSeed;
    return o;
}

}  // namespace velmo::testsupport
