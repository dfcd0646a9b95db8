// The point iterators over maps of the test writer: the sequences of random maps against the
// expected-sequence model, then hand-worked thinning, clipping, id overflow and the starters.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CursorMaps.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "support/PointSequenceModel.h"
#include "support/RandomTileMap.h"
#include "support/TileMapGenerator.h"

namespace cursortest {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNotValid = "point iterator is not a valid!";
constexpr const char* kOverflow = "point iterator id overflow!";

std::string text(const ts::TilePoint& p, std::uint32_t id) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")#" + std::to_string(id) + " ";
}

std::string text(const ts::PointSequence& s) {
    std::string out;
    for (const ts::ModelPoint& p : s.points) out += text(p.at, p.id);
    return s.overflow ? out + "overflow" : out;
}

// Runs the walk to its end, noting an id overflow; a further step must fail.
std::string walkEdge(EdgePointIterator& it) {
    std::string out;
    try {
        for (int n = 0; it.valid != 0 && n < 100000; ++n) {
            out += text(pointOf(it.position), static_cast<std::uint32_t>(it.index));
            it.advance();
        }
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()) != kOverflow) throw;
        return out + "overflow";
    }
    try {
        it.advance();
        ADD_FAILURE() << "a step past the end";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kNotValid);
    }
    return out;
}

std::string walkArea(AreaPointIterator& it) {
    std::string out;
    try {
        for (int n = 0; it.current != Position::invalid && n < 100000; ++n) {
            out += text(pointOf(it.current), it.currentId);
            ++it;
        }
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()) != kOverflow) throw;
        return out + "overflow";
    }
    try {
        ++it;
        ADD_FAILURE() << "a step past the end";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kNotValid);
    }
    return out;
}

// Seeds whose maps together hold two-ring areas, one-node rings and shape points (checked).
constexpr std::uint32_t kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

class PointWalks : public CursorMaps {};

TEST_F(PointWalks, RandomMapsFollowTheModel) {
    std::size_t twoRings = 0;
    std::size_t oneNodeRings = 0;
    std::size_t edgePoints = 0;
    std::size_t areaPoints = 0;
    for (std::uint32_t seed : kSeeds) {
        const ts::RandomTileMap m = ts::randomTileMap(seed);
        SCOPED_TRACE(m.note());
        db.closeAllMaps();
        add(m.bytes);
        const ts::TileFormat& f = m.format;
        Lines areas;
        Lines ringStarts;
        Lines records;
        Lines wholeEdges;
        for (const ts::TileModel& t : m.model().tiles) {
            if (t.kinds[1].written) {
                for (const ts::ElementModel& e : t.areas) {
                    const ts::ElementGeometry g = ts::areaGeometry(f, t, e);
                    const ts::PointSequence all = ts::areaSequence(g, false);
                    areas.push_back(text(all));
                    ringStarts.push_back(text(ts::areaSequence(g, true)));
                    twoRings += ts::areaSequence(g, true).points.size() > 1 ? 1 : 0;
                    oneNodeRings += !g.nodes.empty() && g.nodes[0] == g.start ? 1 : 0;
                    for (const auto& p : g.points) areaPoints += p.size();
                }
            }
            if (t.kinds[2].written) {
                for (const ts::ElementModel& e : t.edges) {
                    const ts::ElementGeometry g = ts::edgeGeometry(f, t, e);
                    std::string line;
                    for (std::size_t k = 0; k < g.nodes.size(); ++k) {
                        line += "fwd " + text(ts::edgeRecordSequence(g, k, false)) + "back " +
                                text(ts::edgeRecordSequence(g, k, true));
                        edgePoints += g.points[k].size();
                    }
                    records.push_back(line);
                    wholeEdges.push_back(text(ts::wholeEdgeSequence(g)));
                }
            }
        }

        PolygonSearch polygons;
        prepare(polygons.cursor);
        Lines readAreas;
        Lines readStarts;
        for (polygons.cursor.begin(); polygons.cursor.current != 0; ++polygons.cursor) {
            readAreas.push_back(walkArea(polygons.pointIterator(0.0)));
            readStarts.push_back(walkArea(polygons.pointIterator(-2.0)));
        }
        EXPECT_EQ(readAreas, areas);
        EXPECT_EQ(readStarts, ringStarts);

        PolylineSearch polylines;
        prepare(polylines.cursor);
        EdgeCursor& c = polylines.cursor;
        Lines readRecords;
        for (c.begin(); c.current != 0; ++c) {
            std::string line;
            Position from = c.start;
            for (c.firstNode(); c.currentNode != 0; c.nextNode()) {
                polylines.segmentStart = from;
                polylines.direction = 0;
                EdgePointIterator& forward = polylines.pointIterator(0.0);
                EXPECT_EQ(forward.mode, 0);
                line += "fwd " + walkEdge(forward);
                polylines.direction = 1;
                EdgePointIterator& backward = polylines.pointIterator(0.0);
                EXPECT_EQ(backward.mode, 1);
                line += "back " + walkEdge(backward);
                from = c.destination;
            }
            readRecords.push_back(line);
        }
        EXPECT_EQ(readRecords, records);

        MultiPolylineSearch edges;
        prepare(edges.cursor);
        Lines readWhole;
        for (edges.cursor.begin(); edges.cursor.current != 0; ++edges.cursor) {
            EdgePointIterator& it = edges.pointIterator(0.0);
            EXPECT_EQ(it.mode, 2);
            readWhole.push_back(walkEdge(it));
        }
        EXPECT_EQ(readWhole, wholeEdges);
    }
    EXPECT_GT(twoRings, 0u);
    EXPECT_GT(oneNodeRings, 0u);
    EXPECT_GT(edgePoints, 0u);
    EXPECT_GT(areaPoints, 0u);
}

}  // namespace
}  // namespace cursortest
