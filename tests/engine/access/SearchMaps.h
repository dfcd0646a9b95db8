#pragma once
// Maps for the element searches: tiles of the test writer whose type codes declare every shape,
// a text name table "Ort" with an optional name-to-feature index whose lists name elements of the
// tiles by their record addresses, and extra header entries (Order.poi), added to a database.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/access/Database.h"
#include "support/MapFixture.h"
#include "support/NameSectionWriter.h"
#include "support/TileWriter.h"

namespace searchtest {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;

// The names of table 0, stored in this order.
inline const std::vector<std::string>& townNames() {
    static const std::vector<std::string> names{"Aach", "Bern", "Chur", "Dorf", "Eich"};
    return names;
}

// A point of interest of the map: tile index in writing order and number in the tile.
struct PoiRef {
    std::size_t tile = 0;
    std::size_t poi = 0;
};

struct MapSpec {
    ts::TileFormat format;
    ts::TileSpec root;
    std::vector<std::pair<std::string, std::string>> extra;
    bool featureIndex = false;
    // Per name of the table (by its text), the points listed in its name-to-feature list.
    std::vector<std::pair<std::string, std::vector<PoiRef>>> features;
    // A second text table (table 1) of this name type and names, when named; the format must
    // declare it.
    std::string secondType;
    std::vector<std::string> secondNames;
};

struct AddedMap {
    std::uint16_t index = 0;
    ts::TileTreeModel model;
    ts::TileFormat format;
};

// Every flag on, the type codes with all three shapes, an anchor on the equator.
inline ts::TileFormat searchFormat() {
    ts::TileFormat f = ts::TileFormat::all();
    f.typeShapes = "Point,LineString,LinearRing";
    f.typeNameTypes = "Ort#1";
    f.anchorX = 0x80000000u;
    f.anchorY = 0x80000000u;
    f.nameTables = {{true, static_cast<std::uint32_t>(townNames().size()), 0}};
    return f;
}

// An edge record dx, dy from the previous node, with node names and shape points.
inline ts::EdgeNode node(std::int64_t dx, std::int64_t dy, std::vector<ts::NameEntry> names = {},
                         std::vector<ts::Delta> points = {}) {
    ts::EdgeNode n;
    n.delta = {dx, dy};
    n.names = std::move(names);
    if (!points.empty()) n.points = ts::PointList{std::move(points), {}, {}};
    return n;
}

inline ts::Edge edge(std::uint32_t type, std::uint32_t x, std::uint32_t y, std::vector<ts::EdgeNode> nodes,
                     std::vector<ts::NameEntry> names = {}) {
    ts::Edge e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.nodes = std::move(nodes);
    e.names = std::move(names);
    return e;
}

// Node k of an element of the model: its start for 0.
inline Position nodePosition(const ts::ElementModel& e, std::size_t k) {
    const ts::TilePoint p = k == 0 ? e.start : e.nodes[k - 1];
    return Position{p.x, p.y};
}

// The forward directed number of the edge whose record lies at the address.
inline std::uint32_t evenNumber(std::uint64_t recordAddress) {
    return static_cast<std::uint32_t>((recordAddress + 1) & ~std::uint64_t{1});
}

// Type code k of the format.
inline std::string typeCode(unsigned k) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04u", k);
    return std::string("4170") + digits;
}

// Hand-placed elements in coordinate units of the tile: a point of interest, an edge of one
// straight segment, and a square area (counter-clockwise from its lower left corner).
inline ts::Poi pointAt(std::uint32_t x, std::uint32_t y, std::uint32_t type = 0) {
    ts::Poi p;
    p.type = type;
    p.x = x;
    p.y = y;
    return p;
}

inline ts::Edge straightEdge(std::uint32_t x, std::uint32_t y, std::int64_t dx, std::int64_t dy) {
    return edge(0, x, y, {node(dx, dy)});
}

inline ts::Area squareArea(std::uint32_t x, std::uint32_t y, std::int64_t side) {
    ts::Area a;
    a.x = x;
    a.y = y;
    a.nodes = {ts::AreaNode{{side, 0}, {}}, ts::AreaNode{{0, side}, {}}, ts::AreaNode{{-side, 0}, {}},
               ts::AreaNode{{0, -side}, {}}};
    return a;
}

class SearchMaps : public ts::MapFixture {
protected:
    // Writes the map twice: the second time its feature lists hold the record addresses the first
    // model gave (the lists' sizes do not depend on their values, so nothing moves).
    AddedMap add(const MapSpec& spec) { return add(spec, db); }
    AddedMap add(const MapSpec& spec, Database& into) {
        AddedMap added;
        std::vector<unsigned char> bytes;
        if (spec.features.empty()) {
            bytes = build(spec, nullptr, added.model);
        } else {
            ts::TileTreeModel first;
            build(spec, nullptr, first);
            bytes = build(spec, &first, added.model);
            EXPECT_EQ(added.model.tiles.size(), first.tiles.size());
            for (std::size_t t = 0; t < first.tiles.size(); ++t) {
                EXPECT_EQ(added.model.tiles[t].address, first.tiles[t].address);
            }
        }
        const ts::PlacedMap placed = write(bytes);
        const std::int32_t index = into.addMap(placed.path.c_str());
        EXPECT_GE(index, 0);
        added.index = static_cast<std::uint16_t>(index);
        added.format = spec.format;
        return added;
    }

    Database db{0};

private:
    std::vector<unsigned char> build(const MapSpec& spec, const ts::TileTreeModel* model, ts::TileTreeModel& out) {
        ts::MapImage image;
        image.add<ts::LeadingBytes>();
        ts::HeaderSection& header = image.add<ts::HeaderSection>();
        for (const auto& [k, v] : spec.format.entries()) header.add(k, v);
        for (const auto& [k, v] : spec.extra) header.add(k, v);
        header.add("Block.NameFeatureIndex", spec.featureIndex ? "true" : "false");
        ts::NameSection& names = image.add<ts::NameSection>(0, spec.featureIndex);
        ts::NameTableSpec& table = names.text("Ort", townNames());
        table.featureIndex = spec.featureIndex;
        for (const auto& [name, refs] : spec.features) {
            std::vector<std::uint32_t> addresses;
            for (const PoiRef& r : refs) {
                addresses.push_back(model == nullptr ? 0u
                                                     : static_cast<std::uint32_t>(
                                                           model->tiles[r.tile].pois[r.poi].recordAddress));
            }
            table.features.emplace_back(name, addresses);
        }
        if (!spec.secondType.empty()) names.text(spec.secondType, spec.secondNames);
        const ts::TileSection& tiles = image.add<ts::TileSection>(spec.format, spec.root);
        std::vector<unsigned char> bytes = image.build();
        out = tiles.model();
        return bytes;
    }
};

}  // namespace searchtest
