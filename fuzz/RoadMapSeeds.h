#pragma once
// Road maps of the test writers as seed bytes: the drawn town, a grid with one-way rows and
// stored lengths, the town in cross order and the native loader's feature map.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/DrawnTown.h"
#include "support/NativeFeatureMap.h"
#include "support/RoadMapBuilder.h"
#include "support/TemporaryDirectory.h"

namespace velmo::fuzz {

inline std::vector<std::string> roadMapSeeds() {
    namespace ts = velmo::testsupport;
    std::vector<ts::RoadMapBuilder> builders;
    builders.push_back(ts::drawnTown());
    ts::RoadGridOptions grid;
    grid.columns = 6;
    grid.rows = 5;
    grid.typeCodes = {"31011040", "31011050"};
    grid.oneWayRows = true;
    grid.lengthSeed = 3;
    builders.push_back(ts::RoadMapBuilder::grid(grid));
    ts::RoadMapBuilder cross = ts::drawnTown();
    cross.map(ts::RoadMapOptions().cross().perTile(2));
    builders.push_back(cross);
    builders.push_back(ts::NativeFeatureMap::builder());
    std::vector<std::string> out;
    for (const ts::RoadMapBuilder& b : builders) {
        const ts::TempDir dir;
        for (const ts::RoadMapModel& m : b.write(dir).maps) {
            std::ifstream in(m.path, std::ios::binary);
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return out;
}

}  // namespace velmo::fuzz
