// A host's first route: a small drawn town written as a map file, routed step by step through the
// C interface, its points walked, and its manoeuvres described in English and in German.
//
// The C interface neither opens map files nor creates databases, and it hands out no instruction
// texts; for those this host reaches into the library's own headers, as the toolkit's loader does.
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/access/Position.h"
#include "engine/guidance/RouteDescription.h"
#include "examples/ExampleText.h"
#include "support/RoadMapBuilder.h"

namespace {

namespace quor = com::kest::quor;
namespace ts = velmo::testsupport;
using quor::access::Position;

// North is up. Hauptstrasse is a main street, the others residential streets; Feldweg is one-way
// eastwards. Cells are 15 m east and 30 m north. The route runs from the middle of A-B to the
// middle of C-D: east to B, right into Kirchgasse, left into Lindenweg at the crossing C.
constexpr const char* kTown = R"(
A-----B-----E
|     |     |
|     C-----D
|     |     |
F-----H-->--G
)";

constexpr const char* kRoadTypes = "types=31011040(13.9),31011050(8.3)";

ts::RoadMapBuilder town() {
    ts::RoadMapBuilder b(kTown);
    b.cellSize(15.0, 30.0);
    b.road("A-B-E", "tc=31011040;street=Hauptstrasse");
    b.road("B-C-H", "tc=31011050;street=Kirchgasse");
    b.road("C-D", "tc=31011050;street=Lindenweg");
    b.road("E-D-G", "tc=31011050;street=Bahnhofstrasse");
    b.road("A-F", "tc=31011050;street=Schulweg");
    b.road("F-H", "tc=31011050;street=Feldweg");
    b.road("H-G", "tc=31011050;street=Feldweg;oneway");
    return b;
}

struct Place {
    std::string label;
    Position position;
};

double longitudeOf(const Position& p) { return quor::access::engineToLongitude(p.x); }
double latitudeOf(const Position& p) { return quor::access::engineToLatitude(p.y); }

// The label of the place within a metre of the position, else empty.
std::string labelAt(const std::vector<Place>& places, double longitude, double latitude) {
    const Position p = quor::access::lonLatToEngine(longitude, latitude);
    for (const Place& place : places) {
        const double dx = quor::access::distanceXMeters(p, place.position);
        const double dy = quor::access::distanceYMeters(p, place.position);
        if (std::hypot(dx, dy) < 1.0) return place.label;
    }
    return {};
}

void printDescription(QUOR_Path* path, const char* locale) {
    const std::string options = std::string("vehicle=car|verbosity=3|locale=") + locale + "|" + kRoadTypes;
    QUOR_PathDesc* desc = QUOR_pathDescNew(path, 1, options.c_str());
    std::printf("\nRoute description (%s):\n", locale);
    const int size = QUOR_pathDescGetSize(desc);
    // The distance, street and text of an entry come from the engine's description behind the
    // handle; the C interface gives positions only.
    quor::capi::ApiLock lock(quor::capi::apiMutex());
    const quor::guidance::RouteDescription* engine = quor::capi::routeDescriptionOf(desc);
    for (int i = 0; i < size && engine != nullptr; ++i) {
        const quor::guidance::ManoeuvreEntry& e = *engine->entries[static_cast<std::size_t>(i)];
        const double next = i + 1 < size ? engine->entries[static_cast<std::size_t>(i) + 1]->distance : e.distance;
        std::printf("  %2d  %.7f %.7f  %7s  %-14s %s\n", i, QUOR_pathDescGetLongitude(desc, i),
                    QUOR_pathDescGetLatitude(desc, i), example::distanceText(e.distance).c_str(), e.name.c_str(),
                    example::routeListText(e.text, next - e.distance).c_str());
    }
    QUOR_pathDescFree(desc);
}

int run() {
    const ts::TempDir dir;
    const ts::RoadMaps maps = town().write(dir);
    const ts::RoadMapModel& model = maps.map("main");

    std::vector<Place> places;
    for (const auto& [name, p] : model.nodes) places.push_back({name, {p.x, p.y}});
    // Route points in the middle of two streets, away from every junction.
    const auto middle = [&](const char* a, const char* b) {
        const ts::TilePoint m = model.middle(a, b);
        return Position{m.x, m.y};
    };
    const Position from = middle("A", "B"), to = middle("C", "D");
    places.insert(places.begin(), {{"start", from}, {"destination", to}});

    // Only the library's map loader makes databases; a host of the C interface alone cannot.
    quor::access::Database* db = nullptr;
    {
        quor::capi::ApiLock lock(quor::capi::apiMutex());
        db = quor::capi::createDatabase(0);
        if (db == nullptr || db->addMap(model.path.c_str()) < 0) {
            std::fprintf(stderr, "cannot open the map %s\n", model.path.c_str());
            quor::capi::freeDatabase(db);
            return 2;
        }
    }
    QUOR_Database* database = quor::capi::databaseHandle(db);

    QUOR_Router* router = QUOR_routerNew(database);
    // Within 50 m of a road, attached to the nearest edge in both directions (two directed edges).
    QUOR_routerAddStartPoint(router, longitudeOf(from), latitudeOf(from), 50.0, 2);
    QUOR_routerAddDestinationPoint(router, longitudeOf(to), latitudeOf(to), 50.0, 2);
    std::printf("Routing from %.7f %.7f to %.7f %.7f\n", longitudeOf(from), latitudeOf(from), longitudeOf(to),
                latitudeOf(to));
    for (bool running = QUOR_routerStart(router); running;) {
        running = QUOR_routerStep(router, 16);
        std::printf("  progress %3.0f %%\n", 100.0 * QUOR_routerGetProgress(router));
    }
    std::printf("Status: %s\n", QUOR_constantToString(QUOR_routerGetStatus(router)));

    int result = 1;
    if (QUOR_routerHasResult(router)) {
        result = 0;
        QUOR_Path* path = QUOR_pathNew(database);
        QUOR_routerGetPath(router, path);
        QUOR_Point* point = QUOR_pointNew();
        std::printf("\nRoute points:\n");
        for (bool on = QUOR_pathBeginPoints(path); on; on = QUOR_pathNextPoint(path)) {
            QUOR_pathGetPoint(path, point);
            const double x = QUOR_pointX(point), y = QUOR_pointY(point);
            std::printf("  %.7f %.7f  %s\n", x, y, labelAt(places, x, y).c_str());
        }
        QUOR_pointFree(point);
        printDescription(path, "en_US");
        printDescription(path, "de");
        QUOR_pathFree(path);
    } else {
        std::printf("No route found.\n");
    }
    QUOR_routerFree(router);
    quor::capi::freeDatabase(db);
    return result;
}

}  // namespace

int main() {
    try {
        return run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "route example: %s\n", e.what());
        return 2;
    }
}
