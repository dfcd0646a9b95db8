// The router and the route description on a mutated map: the map (after the 12-byte head of
// RouteRun.h) opened in a fresh database, then one route across its box, stepped, walked and
// described as RouteRun.h tells.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/InputFile.h"
#include "fuzz/MapBlocks.h"
#include "fuzz/RoadMapSeeds.h"
#include "fuzz/RouteRun.h"

namespace {

using namespace com::kest::quor;

const std::string& inputPath() { return velmo::fuzz::inputPath("input.kvdf"); }

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < velmo::fuzz::kRouteHead) return 0;
    velmo::fuzz::writeInput(inputPath(), data + velmo::fuzz::kRouteHead, size - velmo::fuzz::kRouteHead);
    velmo::fuzz::forgetCachedBlocks();
    velmo::fuzz::forgetDecodedTiles();
    access::Database* db = capi::createDatabase(1 << 20);
    if (db == nullptr) std::abort();
    if (db->addMap(inputPath().c_str()) >= 0) {
        velmo::fuzz::routeAcross(capi::databaseHandle(db), access::Database::getBoundingBox(db), data);
    }
    capi::freeDatabase(db);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Heads: across the box, from corner to corner, the middle to a quarter, with every profile,
    // option set and flag among them.
    const unsigned char heads[][velmo::fuzz::kRouteHead] = {
        {0x00, 0x40, 0x00, 0x80, 0xFF, 0xBF, 0x00, 0x80, 0, 1, 3, 20},
        {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 3, 2, 0, 255},
        {0x00, 0x80, 0x00, 0x80, 0x00, 0x40, 0x00, 0x40, 2, 3, 5, 0},
        {0x00, 0x20, 0x00, 0xE0, 0x00, 0xE0, 0x00, 0x20, 7, 9, 8, 4},
    };
    const std::vector<std::string> maps = velmo::fuzz::roadMapSeeds();
    for (std::size_t m = 0; m < maps.size(); ++m) {
        for (std::size_t h = 0; h < std::size(heads); ++h) {
            if ((m + h) % 2 != 0 && h != 0) continue;
            seeds.add(std::string(reinterpret_cast<const char*>(heads[h]), velmo::fuzz::kRouteHead) + maps[m]);
        }
    }
}
