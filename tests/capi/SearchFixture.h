#pragma once
// The map the C search tests walk, written by the test map writer into a temporary directory and
// opened in a database made by createDatabase. Map A holds points of two type codes with names and
// one point whose local type number has no declaration, a road element of two edges with element
// and node names, a one-way road, a composed line, two nested areas and one apart; map B four
// more points, one without a type code. Both carry "country"/"state" groups in "DEFAULT" and "de".
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "support/MapFixture.h"
#include "support/NameSectionWriter.h"
#include "support/RandomTileMap.h"
#include "support/TileWriter.h"

namespace capitest {

namespace ts = velmo::testsupport;

// Stored in this order, so a name's number is its place.
inline const std::vector<std::string>& placeNames() {
    static const std::vector<std::string> names{"Aach", "Bern", "Chur", "Dorf"};
    return names;
}
inline const std::vector<std::string>& streetNames() {
    static const std::vector<std::string> names{"Hauptstrasse", "Ringweg", "Seestrasse"};
    return names;
}
constexpr std::uint32_t kPlace = 0;   // name table "Ort"
constexpr std::uint32_t kStreet = 1;  // name table "Strassenname"

// Local type k is type code "4170000k"; type 3 is left undeclared (type 4 is declared, so the
// map still has five local types).
inline std::string code(unsigned k) { return "4170000" + std::to_string(k); }
constexpr std::uint32_t kUndeclared = 3;

struct WrittenMap {
    ts::TileSpec root;
    ts::TileTreeModel model;
    std::vector<const ts::TileSpec*> specs;  // parallel to model.tiles
};

class SearchFixture : public ts::MapFixture {
protected:
    void SetUp() override {
        db = com::kest::quor::capi::createDatabase(0);
        ASSERT_NE(db, nullptr);
        handle = com::kest::quor::capi::databaseHandle(db);
        mapA.root = rootA();
        addMap(mapA, "country=Germany|country=Deutschland<de>|state=Bavaria|state=Bayern<de>");
        // About 2100 m from the points of map A, three types, so that a type field of 3 lies
        // beyond the tile's own list: that point has no type code.
        auto farPoi = [](std::uint32_t type, std::uint32_t dx, std::vector<ts::NameEntry> names) {
            return ts::poiAt(type, 10000 + dx, 10000, std::move(names));
        };
        ts::Poi untyped = farPoi(0, 30, {{kPlace, 0}});
        untyped.typeField = 3;
        mapB.root.pois = {farPoi(1, 0, {{kPlace, 3}}), farPoi(0, 10, {}), farPoi(2, 20, {}), untyped};
        addMap(mapB, "country=Austria|country=\xC3\x96sterreich<de>|state=Tirol");
    }
    void TearDown() override { com::kest::quor::capi::freeDatabase(db); }

    static ts::EdgeNode node(std::int64_t dx, std::int64_t dy, std::vector<ts::NameEntry> names = {}) {
        ts::EdgeNode n;
        n.delta = {dx, dy};
        n.names = std::move(names);
        return n;
    }
    static ts::Area area(std::uint32_t type, std::uint32_t x, std::uint32_t y, std::int64_t size,
                         std::vector<ts::NameEntry> names) {
        ts::Area a;
        a.type = type;
        a.x = x;
        a.y = y;
        a.nodes = {ts::AreaNode{{size, 0}, {}}, ts::AreaNode{{0, size}, {}}, ts::AreaNode{{-size, 0}, {}},
                   ts::AreaNode{{0, -size}, {}}};
        a.names = std::move(names);
        return a;
    }

    static ts::TileSpec rootA() {
        ts::TileSpec t;
        const auto poi = ts::poiAt;
        t.pois = {poi(0, 100, 100, {{kPlace, 0}}), poi(1, 101, 100, {{kPlace, 1}, {kStreet, 2}}),
                  poi(0, 100, 125, {}), poi(kUndeclared, 140, 100, {{kPlace, 2}}),
                  // About 500 m east of the first.
                  poi(1, 3450, 100, {})};
        ts::Edge road;  // two edges running east
        road.type = 0;
        road.x = 200;
        road.y = 200;
        road.nodes = {node(20, 0, {{kPlace, 1}}), node(20, 0, {{kPlace, 2}, {kPlace, 3}})};
        road.names = {{kStreet, 0}};
        ts::Edge oneWay;
        oneWay.type = 1;
        oneWay.x = 300;
        oneWay.y = 200;
        oneWay.oneWay = 1;
        oneWay.nodes = {node(0, 20)};
        oneWay.names = {{kStreet, 1}};
        ts::Edge composed;  // a line of three edges with node names
        composed.type = 2;
        composed.x = 400;
        composed.y = 200;
        composed.nodes = {node(10, 0, {{kPlace, 0}}), node(10, 10), node(0, 10, {{kPlace, 1}})};
        composed.names = {{kStreet, 2}, {kPlace, 3}};
        t.edges = {road, oneWay, composed};
        t.areas = {area(0, 600, 600, 100, {{kPlace, 0}}), area(1, 640, 640, 20, {{kPlace, 1}}),
                   area(2, 900, 600, 30, {})};
        return t;
    }

    static ts::TileFormat format() {
        ts::TileFormat f = ts::TileFormat::all();
        f.typeCount = 5;  // local type 3 is left undeclared between declared ones
        f.typeShapes = "Point,LineString,LinearRing";
        f.typeNameTypes = "Ort#1";
        f.anchorX = 0x80000000u;
        f.anchorY = 0x80000000u;
        f.nameTables = {{true, static_cast<std::uint32_t>(placeNames().size()), 0},
                        {true, static_cast<std::uint32_t>(streetNames().size()), 0}};
        return f;
    }

    void addMap(WrittenMap& m, const std::string& groups) {
        const ts::TileFormat f = format();
        ts::MapImage image;
        image.add<ts::LeadingBytes>();
        ts::HeaderSection& header = image.add<ts::HeaderSection>();
        for (const auto& [k, v] : f.entries()) {
            if (k != "TypeCode." + code(kUndeclared)) header.add(k, v);
        }
        header.add("Block.NameFeatureIndex", "false");
        header.add("Groups", groups);
        ts::NameSection& names = image.add<ts::NameSection>(0, false);
        names.text("Ort", placeNames());
        names.text("Strassenname", streetNames());
        const ts::TileSection& tiles = image.add<ts::TileSection>(f, m.root);
        const std::vector<unsigned char> bytes = image.build();
        m.model = tiles.model();
        m.specs = ts::tilesInWritingOrder(m.root);
        const ts::PlacedMap placed = write(bytes);
        ASSERT_GE(db->addMap(placed.path.c_str()), 0);
    }

    com::kest::quor::access::Database* db = nullptr;
    QUOR_Database* handle = nullptr;
    WrittenMap mapA;
    WrittenMap mapB;
};

}  // namespace capitest
