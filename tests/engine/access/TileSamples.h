#pragma once
// Small tile trees with every element kind and side list, for the decoding tests.
#include "support/TileWriter.h"

namespace tiletest {

namespace ts = velmo::testsupport;

inline ts::PointList pointList(std::initializer_list<ts::Delta> points) {
    ts::PointList list;
    list.points = points;
    return list;
}

inline ts::Area sampleArea(std::uint32_t type, std::uint32_t seed) {
    ts::Area a;
    a.type = type;
    a.x = 3 + seed;
    a.y = 5 + 2 * seed;
    a.nodes.push_back({{4, -2}, pointList({{1, 1}, {-2, 0}})});
    a.nodes.push_back({{-7, 9}, std::nullopt});
    a.nodes.push_back({{0, -3}, pointList({{5, -5}})});
    a.names = {{0, seed % 5}, {1, 1234}};
    return a;
}

inline ts::Edge sampleEdge(std::uint32_t type, std::uint32_t seed) {
    ts::Edge e;
    e.type = type;
    e.x = 11 + seed;
    e.y = 2 + seed;
    e.oneWay = seed % 2;
    if (seed % 2 == 0) e.box = ts::EdgeBox{1, 2, 30 + seed, 40};
    ts::EdgeNode first;
    first.delta = {20, -13};
    first.lengthDimension = 1;
    first.lengthValue = 33;
    first.reverse = 1;
    first.names = {{1, 77}};
    first.points = pointList({{3, 3}, {1, -1}, {-6, 2}});
    ts::EdgeNode second;
    second.delta = {-1, 0};
    second.routing = 1;
    e.nodes = {first, second};
    if (seed % 3 != 1) e.names = {{0, 2}};
    return e;
}

inline ts::Poi samplePoi(std::uint32_t type, std::uint32_t seed) {
    ts::Poi p;
    p.type = type;
    p.x = 9 * seed + 1;
    p.y = 7 + seed;
    if (seed % 2 == 1) p.names = {{0, 4}, {0, 1}, {1, 4095}};
    return p;
}

inline void fillSample(ts::TileSpec& t, std::uint32_t seed) {
    t.areas = {sampleArea(seed % 4, seed), sampleArea((seed + 1) % 4, seed + 1)};
    t.edges = {sampleEdge((seed + 2) % 4, seed), sampleEdge(seed % 4, seed + 1), sampleEdge(3, seed + 2)};
    t.pois = {samplePoi(seed % 4, seed), samplePoi(4, seed + 1)};
}

// Three levels: the root, its children 0, 2 and 3, and two grandchildren; one child without
// elements of its own.
inline ts::TileSpec sampleTree() {
    ts::TileSpec root;
    fillSample(root, 0);
    fillSample(root.child(0), 1);
    fillSample(root.child(0).child(1), 2);
    root.child(2);  // only its child has elements
    fillSample(root.child(2).child(3), 3);
    fillSample(root.child(3), 4);
    return root;
}

inline ts::TileFormat sampleFormat() {
    ts::TileFormat f = ts::TileFormat::all();
    f.typeCount = 6;
    f.bitSize = 8;
    f.anchorX = 0x40000000u;
    f.anchorY = 0x20000000u;
    f.coordinateX = 16;
    f.coordinateY = 14;
    return f;
}

}  // namespace tiletest
