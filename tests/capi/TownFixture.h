#pragma once
// A small town drawn for the C routing tests, opened in a database made by createDatabase, and
// the positions a host reads back, converted here from the builder's model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "support/MapFixture.h"
#include "support/DrawnTown.h"
#include "support/RoadMapBuilder.h"

namespace capitest {

namespace ts = velmo::testsupport;

// The drawn town of the support writers.
inline ts::RoadMapBuilder town() { return ts::drawnTown(); }

// Engine units to degrees, x / 2^32 of the full turn.
inline double longitudeOf(double x) { return x * (360.0 / 4294967296.0) - 180.0; }
inline double latitudeOf(double y) { return y * (180.0 / 4294967296.0) - 90.0; }
// One engine unit in degrees.
inline constexpr double kUnitLon = 360.0 / 4294967296.0;
inline constexpr double kUnitLat = 180.0 / 4294967296.0;

inline constexpr int kEveryEdge = -1;

struct Degrees {
    double lon = 0.0;
    double lat = 0.0;
};

class TownFixture : public ts::MapFixture {
protected:
    void SetUp() override {
        db = com::kest::quor::capi::createDatabase(0);
        ASSERT_NE(db, nullptr);
        handle = com::kest::quor::capi::databaseHandle(db);
        maps = town().write(dir_);
        for (ts::RoadMapModel& m : maps.maps) {
            const std::int32_t index = db->addMap(m.path.c_str());
            ASSERT_GE(index, 0) << m.path;
            m.index = static_cast<std::uint16_t>(index);
        }
    }
    void TearDown() override { com::kest::quor::capi::freeDatabase(db); }

    const ts::RoadMapModel& model() const { return maps.map("main"); }
    Degrees node(const std::string& name) const {
        const ts::TilePoint p = model().nodes.at(name);
        return {longitudeOf(p.x), latitudeOf(p.y)};
    }
    // The middle of the drawn edge between two nodes, in degrees.
    Degrees middle(const std::string& a, const std::string& b) const {
        const ts::TilePoint p = model().middle(a, b);
        return {longitudeOf(p.x), latitudeOf(p.y)};
    }

    // A router on the town with one start and one destination within 50 m of every edge they are
    // attached to (option -1: no limit on their number; 0 would attach none).
    QUOR_Router* routerBetween(Degrees from, Degrees to, int startOption = kEveryEdge) {
        QUOR_Router* r = QUOR_routerNew(handle);
        QUOR_routerAddStartPoint(r, from.lon, from.lat, 50.0, startOption);
        QUOR_routerAddDestinationPoint(r, to.lon, to.lat, 50.0, kEveryEdge);
        return r;
    }

    // Neighbours within four engine units merged: a route point and the place it was snapped to on
    // its edge differ by the rounding of both (a couple of units).
    static std::vector<Degrees> merged(const std::vector<Degrees>& points) {
        std::vector<Degrees> out;
        for (const Degrees& d : points) {
            if (out.empty() || std::fabs(out.back().lon - d.lon) > 4 * kUnitLon ||
                std::fabs(out.back().lat - d.lat) > 4 * kUnitLat)
                out.push_back(d);
        }
        return out;
    }
    // The invalid position (0xFFFFFFFF, 0x446536B1) in degrees, computed by hand.
    static void expectInvalidPosition(const QUOR_Point* p) {
        EXPECT_EQ(QUOR_pointX(p), 179.99999991618097);
        EXPECT_EQ(QUOR_pointY(p), -41.909508439712226);
    }
    // The path's walk as read.
    static std::vector<Degrees> points(QUOR_Path* path) {
        std::vector<Degrees> out;
        QUOR_Point* p = QUOR_pointNew();
        for (bool on = QUOR_pathBeginPoints(path); on; on = QUOR_pathNextPoint(path)) {
            QUOR_pathGetPoint(path, p);
            out.push_back({QUOR_pointX(p), QUOR_pointY(p)});
        }
        QUOR_pointFree(p);
        return out;
    }
    // The path's walk, merged.
    static std::vector<Degrees> walk(QUOR_Path* path) { return merged(points(path)); }

    // The entries of a description of the route between the middles of two drawn edges, by the
    // drawing: the start, where the start's edge part begins, the nodes, where the destination's
    // attachment begins, the destination point and the destination entry there.
    std::vector<Degrees> expectedEntries(Degrees from, const std::vector<std::string>& nodes, Degrees to) const {
        const Degrees first = node(nodes.front()), last = node(nodes.back());
        std::vector<Degrees> out{from};
        // The start's place on the first edge (horizontal) and the destination's on the last
        // (vertical), as the drawing places them.
        out.push_back({from.lon, first.lat});
        for (const std::string& n : nodes) out.push_back(node(n));
        out.push_back({last.lon, to.lat});
        out.push_back(to);
        return out;
    }
    // Entries stand where their elements begin; a part of an edge begins at a place cut from it by
    // its stored length, a few units from the drawing's place.
    static void expectEntries(const std::vector<Degrees>& got, const std::vector<Degrees>& want) {
        expectWalk(got, want, 8.01);
    }

    // Within two engine units, as the degrees of a route point and its snapping onto the edge round.
    static void expectWalk(const std::vector<Degrees>& got, const std::vector<Degrees>& want, double units = 2.01) {
        std::string seen;
        for (const Degrees& d : got) seen += " (" + std::to_string(d.lon / kUnitLon) + ", " + std::to_string(d.lat / kUnitLat) + ")";
        ASSERT_EQ(got.size(), want.size()) << seen;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].lon, want[i].lon, units * kUnitLon) << "point " << i;
            EXPECT_NEAR(got[i].lat, want[i].lat, units * kUnitLat) << "point " << i;
        }
    }

    com::kest::quor::access::Database* db = nullptr;
    QUOR_Database* handle = nullptr;
    ts::RoadMaps maps;
};

}  // namespace capitest
