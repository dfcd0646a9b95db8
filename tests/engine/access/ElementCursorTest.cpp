// The element cursors over random maps of the test writer: every element of every kind with all
// its side lists, read through the walk, against the writer's model.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CursorMaps.h"
#include "engine/access/AreaCursor.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/PointCursor.h"
#include "support/RandomTileMap.h"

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

}  // namespace
}  // namespace cursortest
