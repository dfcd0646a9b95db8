// The element cursors over random maps of the test writer: every element of every kind with all
// its side lists, read through the walk, against the writer's model.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CursorMaps.h"
#include "engine/access/AreaCursor.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/PointCursor.h"
#include "engine/routing/TypeCodeEntry.h"
#include "support/RandomTileMap.h"
#include "support/TileMapGenerator.h"

namespace cursortest {
namespace {

using Lines = std::vector<std::string>;

std::string pt(const ts::TilePoint& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

std::string typeCodeText(const ts::TileFormat& f, std::int64_t type) {
    if (type < 0) return "null";
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(type));
    return f.typeCodePrefix + digits;
}

std::string nameText(const ts::TileFormat& f, const ts::NameEntry& e, const char* typeFlag, const char* indexFlag) {
    return std::to_string(f.uses(typeFlag) ? std::int64_t{e.type} : -1) + ":" +
           std::to_string(f.uses(indexFlag) ? std::int64_t{e.index} : -1) + " ";
}

// What the model says, one line per element of the kind, tile by tile in writing order.
class Expected {
public:
    Expected(const ts::RandomTileMap& m) : m_(m), f_(m.format), tiles_(ts::tilesInWritingOrder(m.root)) {}

    Lines areas() const {
        Lines out;
        for (std::size_t t = 0; t < tiles_.size(); ++t) {
            const ts::TileModel& tm = m_.model().tiles[t];
            if (!tm.kinds[1].written) continue;
            for (std::size_t i = 0; i < tm.areas.size(); ++i) {
                const ts::ElementModel& e = tm.areas[i];
                const ts::Area& a = tiles_[t]->areas[i];
                std::ostringstream s;
                const ts::TilePoint start = startOf(e, "areaStartNodeCoordinateX", "areaStartNodeCoordinateY");
                s << "type " << typeCodeText(f_, f_.uses("areaTypeCode") ? std::int64_t{a.type} : -1) << " start "
                  << pt(start) << " number " << e.number << " at " << e.recordAddress << " new " << (i == 0)
                  << " nameList " << e.nameList << " names ";
                if (e.nameList >= 0 && f_.stores(5)) {
                    for (const ts::NameEntry& n : a.names) s << nameText(f_, n, "areaNameType", "areaNameIndex");
                }
                s << "nodes ";
                if (tm.kinds[4].written) {
                    s << "sub " << tm.kinds[4].columns[0][i] << " ";
                    nodes(s, e, start, tm.kinds[10].written, [](std::ostringstream&, std::size_t) {});
                }
                out.push_back(s.str());
            }
        }
        return out;
    }

    Lines edges() const {
        Lines out;
        for (std::size_t t = 0; t < tiles_.size(); ++t) {
            const ts::TileModel& tm = m_.model().tiles[t];
            if (!tm.kinds[2].written) continue;
            for (std::size_t i = 0; i < tm.edges.size(); ++i) {
                const ts::ElementModel& e = tm.edges[i];
                const ts::Edge& d = tiles_[t]->edges[i];
                std::ostringstream s;
                const ts::TilePoint start = startOf(e, "edgeStartNodeCoordinateX", "edgeStartNodeCoordinateY");
                s << "type " << typeCodeText(f_, f_.uses("edgeTypeCode") ? std::int64_t{d.type} : -1) << " start "
                  << pt(start) << " number " << e.number << " at " << e.recordAddress << " new " << (i == 0)
                  << " oneWay " << (f_.uses("edgeOneWayFlag") ? d.oneWay : 0u) << " nameList " << e.nameList << " names ";
                if (e.nameList >= 0 && f_.stores(8)) {
                    for (const ts::NameEntry& n : d.names) s << nameText(f_, n, "edgeNameType", "edgeNameIndex");
                }
                s << "box " << e.box << " ";
                if (e.box >= 0 && tm.kinds[6].written) {
                    s << pt({coordinate(f_, true, "edgeBBMinCoordinateX", tm.lower.x, d.box->minX),
                             coordinate(f_, false, "edgeBBMinCoordinateY", tm.lower.y, d.box->minY)})
                      << pt({coordinate(f_, true, "edgeBBMaxCoordinateX", tm.lower.x, d.box->maxX),
                             coordinate(f_, false, "edgeBBMaxCoordinateY", tm.lower.y, d.box->maxY)});
                }
                s << " nodes ";
                if (tm.kinds[7].written) {
                    s << "sub " << tm.kinds[7].columns[0][i] << "," << tm.kinds[7].columns[1][i] << " ";
                    nodes(s, e, start, tm.kinds[12].written, [&](std::ostringstream& o, std::size_t n) {
                        const ts::EdgeNode& node = d.nodes[n];
                        o << "len " << (f_.uses("edgeLengthDimension") ? std::int64_t{node.lengthDimension} : -1) << ","
                          << (f_.uses("edgeLengthValue") ? std::int64_t{node.lengthValue} : -1) << " rev "
                          << (f_.uses("edgeReverseFlag") ? node.reverse : 0u) << " route "
                          << (f_.uses("edgeHasRoutingInformation") ? node.routing : 0u) << " nodeNames "
                          << e.nodeNameLists[n] << " ";
                        if (e.nodeNameLists[n] >= 0 && f_.stores(11)) {
                            for (const ts::NameEntry& nm : node.names) o << nameText(f_, nm, "edgeNodeNameType", "edgeNodeNameIndex");
                        }
                    });
                }
                out.push_back(s.str());
            }
        }
        return out;
    }

    Lines pois() const {
        Lines out;
        for (std::size_t t = 0; t < tiles_.size(); ++t) {
            const ts::TileModel& tm = m_.model().tiles[t];
            if (!tm.kinds[3].written) continue;
            for (std::size_t i = 0; i < tm.pois.size(); ++i) {
                const ts::ElementModel& e = tm.pois[i];
                const ts::Poi& p = tiles_[t]->pois[i];
                std::ostringstream s;
                s << "type " << typeCodeText(f_, f_.uses("poiTypeCode") ? std::int64_t{p.type} : -1) << " start "
                  << pt(startOf(e, "poiCoordinateX", "poiCoordinateY")) << " at " << e.recordAddress << " new " << (i == 0)
                  << " nameList " << e.nameList << " names ";
                if (e.nameList >= 0 && f_.stores(9)) {
                    for (const ts::NameEntry& n : p.names) s << nameText(f_, n, "poiNameType", "poiNameIndex");
                }
                out.push_back(s.str());
            }
        }
        return out;
    }

private:
    ts::TilePoint startOf(const ts::ElementModel& e, const char* fx, const char* fy) const {
        return {f_.uses(fx) ? e.start.x : kAbsent, f_.uses(fy) ? e.start.y : kAbsent};
    }

    template <typename Extra>
    void nodes(std::ostringstream& s, const ts::ElementModel& e, const ts::TilePoint& start, bool pointsWritten,
               const Extra& extra) const {
        for (std::size_t n = 0; n < e.nodes.size(); ++n) {
            const ts::TilePoint modelFrom = n == 0 ? e.start : e.nodes[n - 1];
            const ts::TilePoint from = rebased(modelFrom, e.start, start);
            s << "[" << e.nodeAddresses[n] << " " << pt(rebased(e.nodes[n], e.start, start)) << " ";
            extra(s, n);
            s << "points " << e.pointLists[n] << " ";
            if (e.pointLists[n] >= 0 && pointsWritten) {
                for (const ts::TilePoint& p : e.points[n]) s << pt(rebased(p, modelFrom, from));
            }
            s << "] ";
        }
    }

    const ts::RandomTileMap& m_;
    const ts::TileFormat& f_;
    std::vector<const ts::TileSpec*> tiles_;
};

// The null type code is a null text.
std::string typeText(const ElementCursor& c) { return c.typeCode() == nullptr ? "null" : c.typeCode(); }

std::string nameLine(const NameListState& n) { return std::to_string(n.nameType) + ":" + std::to_string(n.nameNumber) + " "; }

// What the cursors read, in the same form. Side lists are read interleaved: the element's names
// after its first node record, node names between shape points.
class Read {
public:
    Read(const ts::TileFormat& f) : f_(f) {}

    Lines areas(AreaCursor& c) const {
        Lines out;
        for (c.begin(); c.current != 0; ++c) {
            std::ostringstream s;
            s << "type " << typeText(c) << " start " << pt(pointOf(c.start)) << " number " << c.elementNumber() << " at "
              << c.current << " new " << int{c.newTile} << " nameList " << c.nameListNumber << " names ";
            c.firstNode();
            std::string names;
            for (c.firstName(); c.name.currentName != 0; c.nextName()) names += nameLine(c.name);
            s << names << "nodes ";
            if (c.currentNode != 0) s << "sub " << c.subCounter(4, c.elementNumber(), 0) << " ";
            Position from = c.start;
            for (; c.currentNode != 0; c.nextNode()) {
                s << "[" << c.currentNode << " " << pt(pointOf(c.destination)) << " points " << c.pointListNumber << " ";
                for (c.firstShapePoint(from); c.shape.currentPoint != 0; c.nextShapePoint()) s << pt(pointOf(c.shape.point));
                s << "] ";
                from = c.destination;
            }
            out.push_back(s.str());
        }
        return out;
    }

    Lines edges(EdgeCursor& c) const {
        Lines out;
        for (c.begin(); c.current != 0; ++c) {
            std::ostringstream s;
            s << "type " << typeText(c) << " start " << pt(pointOf(c.start)) << " number " << c.elementNumber() << " at "
              << c.current << " new " << int{c.newTile} << " oneWay " << int{c.oneWay} << " nameList " << c.nameListNumber
              << " names ";
            c.firstNode();
            std::string names;
            for (c.firstName(); c.name.currentName != 0; c.nextName()) names += nameLine(c.name);
            s << names << "box " << c.bbNumber << " ";
            c.readBoundingBox();
            if (c.boxAddress != 0) s << pt(pointOf(c.boxMin)) << pt(pointOf(c.boxMax));
            s << " nodes ";
            if (c.currentNode != 0) {
                s << "sub " << c.subCounter(7, c.elementNumber(), 0) << "," << c.subCounter(7, c.elementNumber(), 1) << " ";
            }
            Position from = c.start;
            for (; c.currentNode != 0; c.nextNode()) {
                s << "[" << c.currentNode << " " << pt(pointOf(c.destination)) << " len " << c.lengthDimension << ","
                  << c.lengthValue << " rev " << int{c.reverse} << " route " << int{c.routing} << " nodeNames "
                  << c.nodeNameListNumber << " ";
                std::string nodeNames;
                std::string points;
                c.firstShapePoint(from);
                c.firstNodeName();
                while (c.shape.currentPoint != 0 || c.nodeName.currentName != 0) {
                    if (c.shape.currentPoint != 0) {
                        points += pt(pointOf(c.shape.point));
                        c.nextShapePoint();
                    }
                    if (c.nodeName.currentName != 0) {
                        nodeNames += nameLine(c.nodeName);
                        c.nextNodeName();
                    }
                }
                s << nodeNames << "points " << c.pointListNumber << " " << points << "] ";
                from = c.destination;
            }
            out.push_back(s.str());
        }
        return out;
    }

    Lines pois(PointCursor& c) const {
        Lines out;
        for (c.begin(); c.current != 0; ++c) {
            std::ostringstream s;
            s << "type " << typeText(c) << " start " << pt(pointOf(c.start)) << " at " << c.current << " new "
              << int{c.newTile} << " nameList " << c.nameListNumber << " names ";
            for (c.firstName(); c.name.currentName != 0; c.nextName()) s << nameLine(c.name);
            out.push_back(s.str());
        }
        return out;
    }

private:
    const ts::TileFormat& f_;
};

// Seeds whose flag sets together turn every flag on and off (the test checks it).
constexpr std::uint32_t kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

class ElementCursors : public CursorMaps {};

TEST_F(ElementCursors, RandomMapsReadAsWritten) {
    std::set<std::string> on;
    std::set<std::string> off;
    for (std::uint32_t seed : kSeeds) {
        const ts::RandomTileMap m = ts::randomTileMap(seed);
        SCOPED_TRACE(m.note());
        for (const std::string& flag : ts::tileKindFlags()) (m.format.uses(flag) ? on : off).insert(flag);
        db.closeAllMaps();
        add(m.bytes);
        const Expected expected(m);
        const Read read(m.format);
        AreaCursor areas;
        prepare(areas);
        EXPECT_EQ(read.areas(areas), expected.areas());
        EdgeCursor edges;
        prepare(edges);
        EXPECT_EQ(read.edges(edges), expected.edges());
        PointCursor pois;
        prepare(pois);
        EXPECT_EQ(read.pois(pois), expected.pois());
    }
    EXPECT_EQ(on.size(), ts::tileKindFlags().size());
    EXPECT_EQ(off.size(), ts::tileKindFlags().size());
}


// A map of hand-made tiles with the given format (names: 5 towns and a numeric table).
class HandMaps : public CursorMaps {
protected:
    void addMap(ts::TileFormat format, ts::TileSpec root) {
        images_.push_back(ts::namedTileMapImage(format, std::move(root), 5));
        add(images_.back().build());
    }
    const ts::TileTreeModel& model(std::size_t i = 0) const { return ts::tileSectionOf(images_[i]).model(); }

    std::vector<ts::MapImage> images_;
};

ts::Area squareArea(std::uint32_t type, std::uint32_t x, std::uint32_t y) {
    ts::Area a;
    a.type = type;
    a.x = x;
    a.y = y;
    a.nodes = {{{2, 0}, {}}, {{0, 2}, {}}, {{-2, -2}, {}}};
    return a;
}

ts::Edge plainEdge(std::uint32_t type, std::uint32_t x, std::uint32_t y, std::vector<ts::Delta> steps) {
    ts::Edge e;
    e.type = type;
    e.x = x;
    e.y = y;
    for (const ts::Delta& d : steps) {
        ts::EdgeNode n;
        n.delta = d;
        e.nodes.push_back(n);
    }
    return e;
}

TEST_F(HandMaps, WalkSkipsTilesWithoutTheKindAndEndsWithTheError) {
    ts::TileSpec root;
    root.edges.push_back(plainEdge(0, 1, 1, {{1, 1}}));
    root.child(0).areas = {squareArea(1, 5, 5), squareArea(1, 6, 6)};
    root.child(1).edges.push_back(plainEdge(0, 2, 2, {{1, 1}}));
    root.child(2).areas = {squareArea(2, 7, 7)};
    addMap(ts::TileFormat::all(), root);
    const ts::TileTreeModel& m = model();
    AreaCursor c;
    prepare(c);
    struct Step {
        std::uint64_t at;
        std::uint32_t number;
        int newTile;
    };
    // The root and child 1 hold no area: their tiles are passed over.
    const Step steps[] = {{m.tiles[1].areas[0].recordAddress, 0, 1},
                          {m.tiles[1].areas[1].recordAddress, 1, 0},
                          {m.tiles[3].areas[0].recordAddress, 0, 1}};
    c.begin();
    for (const Step& s : steps) {
        ASSERT_NE(c.current, 0u);
        EXPECT_EQ(c.current, s.at);
        EXPECT_EQ(c.elementNumber(), s.number);
        EXPECT_EQ(c.newTile, s.newTile);
        ++c;
    }
    EXPECT_EQ(c.current, 0u);
    EXPECT_FALSE(c.valid());
    try {
        ++c;
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "toplevel iterator is not a valid!");
    }
    // Skipping the rest of a tile restarts on the next one.
    c.begin();
    c.skipRestOfTile = 1;
    ++c;
    EXPECT_EQ(c.current, m.tiles[3].areas[0].recordAddress);
    EXPECT_EQ(c.skipRestOfTile, 0);
    EXPECT_EQ(c.newTile, 1);
    c.skipRestOfTile = 1;
    ++c;
    EXPECT_EQ(c.current, 0u);
    EXPECT_EQ(c.next, 1u);
}

// Rulings for fields that the records carry oddly, one map per case.
TEST_F(HandMaps, FieldEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(ts::TileFormat&, ts::TileSpec&)> make;
        std::function<void(EdgeCursor&, const ts::TileTreeModel&)> check;
    };
    const std::vector<Case> cases = {
        {"sign 1, magnitude 3 at x shift 4 moves 48 units west",
         [](ts::TileFormat& f, ts::TileSpec& t) {
             f.bitSize = 8;
             f.coordinateX = 20;  // 32 - 20 - 8 = 4
             t.edges.push_back(plainEdge(0, 100, 100, {{-3, 0}}));
         },
         [](EdgeCursor& c, const ts::TileTreeModel&) {
             c.firstNode();
             EXPECT_EQ(c.destination.x, c.start.x - 48);
             EXPECT_EQ(c.elementNumber(), 0u);
             EXPECT_EQ(c.subCounter(7, 0, 0), 0u);
             EXPECT_EQ(c.subCounter(7, 0, 1), 0u);
         }},
        {"Size.Flag 2: a non-zero field is set",
         [](ts::TileFormat& f, ts::TileSpec& t) {
             f.flagBits = 2;
             ts::Edge e = plainEdge(0, 1, 1, {{1, 0}, {1, 0}});
             e.oneWay = 2;
             e.nodes[0].reverse = 2;
             e.nodes[0].routing = 1;
             e.nodes[1].reverse = 0;
             e.nodes[1].routing = 3;
             e.nodes[1].lengthValue = 9;
             t.edges.push_back(e);
         },
         [](EdgeCursor& c, const ts::TileTreeModel&) {
             EXPECT_EQ(c.oneWay, 1);
             c.firstNode();
             EXPECT_EQ(c.reverse, 1);
             EXPECT_EQ(c.routing, 1);
             c.nextNode();
             EXPECT_EQ(c.reverse, 0);
             EXPECT_EQ(c.routing, 1);
             EXPECT_EQ(c.lengthValue, 9);
         }},
        {"a delta width field of 0 is delta 0 and reads no sign",
         [](ts::TileFormat&, ts::TileSpec& t) {
             ts::Edge e = plainEdge(0, 10, 10, {{5, 3}, {7, -2}});
             e.nodeWidthX = 0;
             e.nodes[1].lengthValue = 17;
             t.edges.push_back(e);
         },
         [](EdgeCursor& c, const ts::TileTreeModel& m) {
             const ts::ElementModel& e = m.tiles[0].edges[0];
             c.firstNode();
             EXPECT_EQ(c.destination.x, c.start.x);
             EXPECT_EQ(c.destination.y, e.nodes[0].y);
             c.nextNode();
             EXPECT_EQ(c.destination.x, c.start.x);
             EXPECT_EQ(c.destination.y, e.nodes[1].y);
             EXPECT_EQ(c.lengthValue, 17);
         }},
        {"a type field beyond the own list has no type",
         [](ts::TileFormat&, ts::TileSpec& t) {
             t.edges = {plainEdge(0, 1, 1, {{1, 1}}), plainEdge(1, 1, 1, {{1, 1}}), plainEdge(2, 1, 1, {{1, 1}})};
             t.edges[1].typeField = 3;  // three own types: T = 2
         },
         [](EdgeCursor& c, const ts::TileTreeModel&) {
             EXPECT_EQ(c.typeIndex, 0);
             EXPECT_STREQ(c.typeCode(), "41700000");
             c.nextElement();
             EXPECT_EQ(c.typeIndex, -1);
             EXPECT_EQ(c.typeCode(), com::kest::quor::routing::emptyTypeCodeName());
             c.nextElement();
             EXPECT_EQ(c.typeIndex, 2);
         }},
        {"without the type field there is no type",
         [](ts::TileFormat& f, ts::TileSpec& t) {
             f.without({"edgeTypeCode"});
             t.edges.push_back(plainEdge(2, 1, 1, {{1, 1}}));
         },
         [](EdgeCursor& c, const ts::TileTreeModel&) {
             EXPECT_EQ(c.typeIndex, -1);
             EXPECT_EQ(c.typeCode(), com::kest::quor::routing::emptyTypeCodeName());
         }},
        {"lists of kinds the map does not store are absent",
         [](ts::TileFormat& f, ts::TileSpec& t) {
             f.without({"edgeBBMinCoordinateX", "edgeBBMinCoordinateY", "edgeBBMaxCoordinateX", "edgeBBMaxCoordinateY",
                        "edgeNameType", "edgeNameIndex", "edgePointCoordinateX", "edgePointCoordinateY"});
             ts::Edge e = plainEdge(0, 1, 1, {{1, 1}});
             e.box = ts::EdgeBox{0, 0, 4, 4};
             e.names = {{0, 2}};
             e.nodes[0].points = ts::PointList{{{1, 1}}, std::nullopt, std::nullopt};
             t.edges.push_back(e);
         },
         [](EdgeCursor& c, const ts::TileTreeModel&) {
             EXPECT_EQ(c.bbNumber, 0);
             c.readBoundingBox();
             EXPECT_EQ(c.boxAddress, 0u);
             EXPECT_EQ(c.nameListNumber, 0);
             c.firstName();
             EXPECT_EQ(c.name.currentName, 0u);
             c.firstNode();
             EXPECT_EQ(c.pointListNumber, 0);
             c.firstShapePoint(c.start);
             EXPECT_EQ(c.shape.currentPoint, 0u);
         }},
        {"list numbers beyond the decoded counts are absent",
         [](ts::TileFormat&, ts::TileSpec& t) {
             ts::Edge e = plainEdge(0, 1, 1, {{1, 1}});
             e.names = {{0, 2}};
             t.edges.push_back(e);
         },
         [](EdgeCursor& c, const ts::TileTreeModel&) {
             EXPECT_EQ(c.entryAddress(8, 1), 0u);
             EXPECT_EQ(c.entryAddress(8, -1), 0u);
             EXPECT_NE(c.entryAddress(8, 0), 0u);
             EXPECT_EQ(c.entryAddress(13, 0), 0u);
             EXPECT_EQ(c.subCounter(7, 1, 0), 0u);
             EXPECT_EQ(c.subCounter(7, 0, 2), 0u);
             EXPECT_EQ(c.subCounter(8, 0, 0), 0u);
             c.bbNumber = 5;
             c.readBoundingBox();
             EXPECT_EQ(c.boxAddress, 0u);
             c.nameListNumber = 1;
             c.firstName();
             EXPECT_EQ(c.name.currentName, 0u);
         }},
        {"a deep tile with coordinate width 0 stands at its origin",
         [](ts::TileFormat& f, ts::TileSpec& t) {
             f.bitSize = 0;
             f.coordinateX = 8;
             f.coordinateY = 8;
             ts::TileSpec* at = &t;
             for (int d = 0; d < 9; ++d) at = &at->child(3);
             at->edges.push_back(plainEdge(0, 0, 0, {{1, 1}}));
         },
         [](EdgeCursor& c, const ts::TileTreeModel& m) {
             EXPECT_EQ(c.position().depth, 9);
             EXPECT_EQ(c.start.x, m.tiles.back().lower.x);
             EXPECT_EQ(c.start.y, m.tiles.back().lower.y);
             c.firstNode();
             EXPECT_NE(c.currentNode, 0u);
         }},
        {"a tile whose node lists run on decodes them empty",
         [](ts::TileFormat&, ts::TileSpec& t) {
             ts::Edge e = plainEdge(0, 1, 1, {{1, 1}, {2, 2}});
             e.names = {{0, 1}};
             t.edges = {e, e};
             t.cutKind = 7;
         },
         [](EdgeCursor& c, const ts::TileTreeModel&) {
             EXPECT_EQ(c.nameListNumber, 0);
             c.firstNode();
             EXPECT_EQ(c.currentNode, 0u);
             c.firstName();
             EXPECT_EQ(c.name.currentName, 0u);
             c.readBoundingBox();
             EXPECT_EQ(c.boxAddress, 0u);
             c.nextElement();
             EXPECT_NE(c.current, 0u);
             EXPECT_EQ(c.elementNumber(), 1u);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        db.closeAllMaps();
        images_.clear();
        ts::TileFormat f = ts::TileFormat::all();
        f.typeCount = 4;
        ts::TileSpec root;
        k.make(f, root);
        addMap(f, root);
        EdgeCursor c;
        prepare(c);
        c.begin();
        ASSERT_NE(c.current, 0u);
        k.check(c, model());
    }
}

TEST_F(HandMaps, AbsentFieldsAndListsOfAreasAndPois) {
    ts::TileFormat f = ts::TileFormat::all();
    f.without({"areaTypeCode", "areaStartNodeCoordinateX", "areaDestNodeCoordinateY", "poiCoordinateY"});
    ts::TileSpec root;
    root.areas = {squareArea(1, 3, 4)};
    ts::Poi p;
    p.type = 1;
    p.x = 9;
    root.pois = {p};
    addMap(f, root);
    AreaCursor a;
    prepare(a);
    a.begin();
    EXPECT_EQ(a.typeIndex, -1);
    EXPECT_EQ(a.start.x, kAbsent);
    EXPECT_EQ(a.nameListNumber, -1);
    a.firstName();
    EXPECT_EQ(a.name.currentName, 0u);
    // An absent delta leaves the coordinate as it was.
    for (a.firstNode(); a.currentNode != 0; a.nextNode()) EXPECT_EQ(a.destination.y, a.start.y);
    PointCursor c;
    prepare(c);
    c.begin();
    EXPECT_EQ(c.nameListNumber, -1);
    EXPECT_EQ(c.start.y, kAbsent);
    c.firstName();
    EXPECT_EQ(c.name.currentName, 0u);
    EXPECT_EQ(c.name.nameType, -1);
}

TEST_F(CursorMaps, SkippingAnAreaThenStepingEqualsTwoSteps) {
    for (std::uint32_t seed : kSeeds) {
        const ts::RandomTileMap m = ts::randomTileMap(seed);
        SCOPED_TRACE(m.note());
        db.closeAllMaps();
        add(m.bytes);
        AreaCursor c;
        prepare(c);
        struct State {
            std::uint32_t current, next, number;
            std::int32_t nameList, type;
            Position start;
            bool operator==(const State&) const = default;
        };
        auto state = [&c] { return State{c.current, c.next, c.elementNumber(), c.nameListNumber, c.typeIndex, c.start}; };
        for (c.beginWalk(); c.valid(); c.nextTile()) {
            std::vector<State> stepped;
            for (c.firstElement(); c.current != 0; c.nextElement()) stepped.push_back(state());
            for (std::size_t k = 0; k < stepped.size(); ++k) {
                c.firstElement();
                for (std::size_t i = 0; i < k; ++i) c.nextElement();
                c.skipElement();
                c.nextElement();
                if (k + 2 < stepped.size()) {
                    EXPECT_EQ(state(), stepped[k + 2]) << k;
                } else {
                    EXPECT_EQ(c.current, 0u) << k;
                }
            }
        }
    }
}

}  // namespace
}  // namespace cursortest
