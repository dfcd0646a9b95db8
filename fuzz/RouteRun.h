#pragma once
// One route as a host runs it through the C interface on a database's maps: a start and a
// destination placed by a 12-byte head at fractions of the maps' box, each attached within a
// radius; a profile; the calculation stepped to its end under a bound of steps; the path walked
// point by point; then the description built with or without the database and every entry read,
// with its instruction text and junction code. The status must be one of the router's, the
// progress between 0 and 1 and never falling, and the entries must stand at real positions.
//
// Head: start x, start y, destination x, destination y (16 bits each, little-endian, as fractions
// of the box), radius, profile, description options and flag, step batch.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/Handles.h"
#include "engine/access/Region.h"
#include "engine/access/Position.h"
#include "engine/guidance/RouteDescription.h"

namespace velmo::fuzz {

inline constexpr std::size_t kRouteHead = 12;

namespace route_run {

inline constexpr std::uint32_t kBatches = 64;
inline constexpr int kPointsWalked = 100000;

inline void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "route and description: %s\n", what);
        std::abort();
    }
}

inline std::uint32_t word(const std::uint8_t* p) { return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8; }

// The engine unit at fraction f / 65535 of [low, high].
inline std::uint32_t along(std::uint32_t low, std::uint32_t high, std::uint32_t f) {
    return static_cast<std::uint32_t>(low + (std::int64_t{high} - std::int64_t{low}) * f / 65535);
}

inline const char* const kProfiles[] = {nullptr, "offroad=0.1|tc=31011050,v=1.0|tc=31011040,v=2.0",
                                        "offroad=0|smax=3|tc=31011050,v=1.0,r=1", "ur=1|virtual=5|tc=31011040,v=1.0,s=0.5",
                                        "timeout=0.0001"};
inline const char* const kOptions[] = {"", "vehicle=car|verbosity=3|locale=en_US|types=31011040(13.9),31011050(8.3)",
                                       "vehicle=bicycle|verbosity=1|locale=de", "vehicle=pedestrian|verbosity=2",
                                       "verbosity=3|oneway=1"};

}  // namespace route_run

inline void routeAcross(QUOR_Database* db, const com::kest::quor::access::BoundingBoxRegion& box, const std::uint8_t* head) {
    using namespace com::kest::quor;
    using namespace route_run;
    const access::Position low = box.min();
    const access::Position high = box.max();
    auto lon = [&](const std::uint8_t* p) { return access::engineToLongitude(along(low.x, high.x, word(p))); };
    auto lat = [&](const std::uint8_t* p) { return access::engineToLatitude(along(low.y, high.y, word(p))); };
    static const double radii[] = {50.0, 10.0, 200.0, 1000.0, 1e10, 0.0, 5.0, 100.0};
    const double radius = radii[head[8] % 8];

    QUOR_Router* router = QUOR_routerNew(db);
    check(router != nullptr, "a router on the database");
    const char* profile = kProfiles[head[9] % 5];
    if (profile != nullptr) QUOR_routerConfigure(router, profile);
    QUOR_routerAddStartPoint(router, lon(head), lat(head + 2), radius, 1 + head[9] / 5 % 3);
    QUOR_routerAddDestinationPoint(router, lon(head + 4), lat(head + 6), radius, 1 + head[9] / 15 % 3);

    const unsigned batch = 1u + head[11];
    double progress = 0.0;
    bool running = QUOR_routerStart(router);
    for (std::uint32_t i = 0; running && i < kBatches; ++i) {
        running = QUOR_routerStep(router, batch);
        const double p = QUOR_routerGetProgress(router);
        check(p >= 0.0 && p <= 1.0, "progress from 0 to 1");
        check(!running || p >= progress, "progress never falls during one calculation");
        progress = p;
    }
    const QUOR_Constant status = QUOR_routerGetStatus(router);
    check(status != nullptr && std::strncmp(QUOR_constantToString(status), "QUOR_ROUTER_", 12) == 0, "a router status");
    if (!running) check(status != QUOR_constantGet("QUOR_ROUTER_RUNNING"), "an ended calculation does not run");

    QUOR_Path* path = QUOR_pathNew(db);
    check(path != nullptr, "a path on the database");
    QUOR_routerGetPath(router, path);
    QUOR_Point* point = QUOR_pointNew();
    int points = 0;
    for (bool on = QUOR_pathBeginPoints(path); on && points < kPointsWalked; on = QUOR_pathNextPoint(path)) {
        QUOR_pathGetPoint(path, point);
        ++points;
    }
    if (!QUOR_routerHasResult(router)) check(points == 0, "no result: an empty path");

    const std::uint8_t choice = head[10];
    QUOR_PathDesc* desc = QUOR_pathDescNew(path, choice & 1, kOptions[(choice >> 1) % 5]);
    check(desc != nullptr, "a description of the path");
    const int size = QUOR_pathDescGetSize(desc);
    check(size >= 0, "an entry count");
    if (points == 0) check(size == 0, "an empty path: no entries");
    for (int i = 0; i < size; ++i) {
        const double x = QUOR_pathDescGetLongitude(desc, i);
        const double y = QUOR_pathDescGetLatitude(desc, i);
        check(x >= -180.0 && x <= 180.0 && y >= -90.0 && y <= 90.0, "an entry at a real position");
    }
    check(std::isnan(QUOR_pathDescGetLongitude(desc, size)), "no entry at the count");
    guidance::RouteDescription* d = capi::PathDescHandles::find(desc);
    check(d != nullptr, "the description is issued");
    for (auto& e : d->entries) {
        check(e->junctionCode().size() == 18, "an 18-character junction code");
        check(e->text.find('\0') == std::string::npos, "an instruction text is a C text");
    }
    QUOR_pathDescFree(desc);
    QUOR_pointFree(point);
    QUOR_pathFree(path);
    QUOR_routerFree(router);
}


}  // namespace velmo::fuzz
