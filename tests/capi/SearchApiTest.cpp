// Search handles over a written map, through the C functions: every kind walked against the
// writer's model, the running/valid contract, the result reads and the names search's groups.
// Expected positions are the model's engine positions in degrees (x * 360 / 2^32 - 180).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "capi/src/Handles.h"

extern "C" int capitestWalkSearch(QUOR_Database* database, const char* kindName, char* out, size_t size);

namespace capitest {
namespace {

double lon(std::uint32_t x) { return static_cast<double>(x) * 360.0 / 4294967296.0 - 180.0; }
double lat(std::uint32_t y) { return static_cast<double>(y) * 180.0 / 4294967296.0 - 90.0; }

QUOR_Constant kind(const char* name) { return QUOR_constantGet(name); }

// One result as a host reads it.
struct Result {
    std::string typeCode;
    double x = 0.0;
    double y = 0.0;
    std::vector<std::string> names;  // "type:text"
    friend bool operator==(const Result&, const Result&) = default;
};

std::ostream& operator<<(std::ostream& o, const Result& r) {
    o << r.typeCode << " (" << r.x << "," << r.y << ")";
    for (const auto& n : r.names) o << " " << n;
    return o;
}

std::string name(std::uint32_t table, std::uint32_t number) {
    return table == kPlace ? "Ort:" + placeNames()[number] : "Strassenname:" + streetNames()[number];
}

Result expected(const std::string& typeCode, ts::TilePoint at, const std::vector<ts::NameEntry>& names) {
    Result r{typeCode, lon(at.x), lat(at.y), {}};
    for (const ts::NameEntry& n : names) r.names.push_back(name(n.type, n.index));
    return r;
}

class SearchApi : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        filter = QUOR_filterNew();
        point = QUOR_pointNew();
        ASSERT_TRUE(filter && point);
    }
    void TearDown() override {
        QUOR_pointFree(point);
        QUOR_filterFree(filter);
        SearchFixture::TearDown();
    }

    Result read(QUOR_Search* s) {
        Result r;
        r.typeCode = QUOR_searchGetTypeCode(s);
        QUOR_searchGetPoint(s, point);
        r.x = QUOR_pointX(point);
        r.y = QUOR_pointY(point);
        const int n = QUOR_searchGetNameSize(s);
        for (int i = 0; i < n; ++i) {
            r.names.push_back(std::string(QUOR_searchGetNameType(s, i)) + ":" + QUOR_searchGetNameValue(s, i));
        }
        return r;
    }
    std::vector<Result> walk(QUOR_Search* s, bool begun) {
        std::vector<Result> out;
        for (bool ok = begun; ok && out.size() < 100; ok = QUOR_searchNext(s)) out.push_back(read(s));
        return out;
    }
    // Every point of both maps in walk order. The point of the undeclared local type passes no
    // filter: a filter compiles the declared types only.
    std::vector<Result> allPoints() const {
        std::vector<Result> out;
        for (const WrittenMap* m : {&mapA, &mapB}) {
            for (std::size_t t = 0; t < m->specs.size(); ++t) {
                for (std::size_t i = 0; i < m->specs[t]->pois.size(); ++i) {
                    const ts::Poi& p = m->specs[t]->pois[i];
                    if (p.type == kUndeclared) continue;
                    out.push_back(expected(p.typeField ? "(null)" : code(p.type), m->model.tiles[t].pois[i].start,
                                           p.names));
                }
            }
        }
        return out;
    }

    // Each edge of map A's line elements forward (at its start node), then reversed (at its end
    // node), with the element's names and the edge node's.
    std::vector<Result> roadEdges() const {
        std::vector<Result> want;
        const ts::TileSpec& root = *mapA.specs[0];
        for (std::size_t e = 0; e < root.edges.size(); ++e) {
            const ts::Edge& spec = root.edges[e];
            const ts::ElementModel& m = mapA.model.tiles[0].edges[e];
            for (std::size_t k = 0; k < spec.nodes.size(); ++k) {
                std::vector<ts::NameEntry> names = spec.names;
                names.insert(names.end(), spec.nodes[k].names.begin(), spec.nodes[k].names.end());
                const ts::TilePoint from = k == 0 ? m.start : m.nodes[k - 1];
                want.push_back(expected(code(spec.type), from, names));
                want.push_back(expected(code(spec.type), m.nodes[k], names));
            }
        }
        return want;
    }

    QUOR_Filter* filter = nullptr;
    QUOR_Point* point = nullptr;
};

void expectNear(const std::vector<Result>& got, const std::vector<Result>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].typeCode, want[i].typeCode) << i;
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
        EXPECT_EQ(got[i].names, want[i].names) << i;
    }
}

TEST_F(SearchApi, EveryKindIsMadeAndFreed) {
    for (const char* k : {"QUOR_SEARCH_POINT", "QUOR_SEARCH_POLYLINE", "QUOR_SEARCH_MULTI_POLYLINE",
                          "QUOR_SEARCH_POLYGON", "QUOR_SEARCH_ADJACENCY", "QUOR_SEARCH_NAMES"}) {
        QUOR_Search* s = QUOR_searchNew(handle, kind(k));
        ASSERT_NE(s, nullptr) << k;
        EXPECT_STREQ(QUOR_searchGetTypeCode(s), "") << k;
        EXPECT_EQ(QUOR_searchGetNameSize(s), 0) << k;
        QUOR_searchFree(s);
        EXPECT_EQ(com::kest::quor::capi::SearchHandles::find(s), nullptr) << k;
    }
    EXPECT_EQ(QUOR_searchNew(nullptr, kind("QUOR_SEARCH_POINT")), nullptr);
    QUOR_searchFree(nullptr);
}

using SearchApiDeathTest = SearchApi;

TEST_F(SearchApiDeathTest, NoSearchKindEndsTheProcess) {
    alignas(16) static unsigned char forged[64] = {1, 2, 3};
    const QUOR_Constant kinds[] = {nullptr, kind("QUOR_SHAPE_ALL"), reinterpret_cast<QUOR_Constant>(forged)};
    for (QUOR_Constant k : kinds) {
        EXPECT_EXIT(QUOR_searchNew(handle, k), ::testing::ExitedWithCode(3), "^$");
        // Checked before the database.
        EXPECT_EXIT(QUOR_searchNew(nullptr, k), ::testing::ExitedWithCode(3), "^$");
    }
}

TEST_F(SearchApi, PointWalk) {
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POINT"));
    const std::vector<Result> want = allPoints();
    ASSERT_EQ(want.size(), 8u);
    expectNear(walk(s, QUOR_searchBegin(s, filter)), want);
    // A type-code filter keeps that code only.
    QUOR_searchStop(s);
    QUOR_filterAddTypeCode(filter, code(1).c_str());
    std::vector<Result> ones;
    for (const Result& r : want) {
        if (r.typeCode == code(1)) ones.push_back(r);
    }
    expectNear(walk(s, QUOR_searchBegin(s, filter)), ones);
    QUOR_searchFree(s);
}

// Each edge of the road elements forward (at its start node) and reversed (at its end node).
TEST_F(SearchApi, PolylineWalkVisitsEachEdgeBothWays) {
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POLYLINE"));
    const std::vector<Result> want = roadEdges();
    ASSERT_EQ(want.size(), 12u);
    expectNear(walk(s, QUOR_searchBegin(s, filter)), want);
    QUOR_searchFree(s);
}

TEST_F(SearchApi, ComposedLinesComeOnceWithTheirElementNames) {
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_MULTI_POLYLINE"));
    std::vector<Result> want;
    const ts::TileSpec& root = *mapA.specs[0];
    for (std::size_t e = 0; e < root.edges.size(); ++e) {
        want.push_back(expected(code(root.edges[e].type), mapA.model.tiles[0].edges[e].start, root.edges[e].names));
    }
    expectNear(walk(s, QUOR_searchBegin(s, filter)), want);
    QUOR_searchFree(s);
}

// Areas at the centres of their bounding boxes, from the model's start and node positions.
TEST_F(SearchApi, AreaWalk) {
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POLYGON"));
    std::vector<Result> want;
    const ts::TileSpec& root = *mapA.specs[0];
    for (std::size_t a = 0; a < root.areas.size(); ++a) {
        const ts::ElementModel& m = mapA.model.tiles[0].areas[a];
        ts::TilePoint lo = m.start;
        ts::TilePoint hi = m.start;
        for (const ts::TilePoint& n : m.nodes) {
            lo = {std::min(lo.x, n.x), std::min(lo.y, n.y)};
            hi = {std::max(hi.x, n.x), std::max(hi.y, n.y)};
        }
        want.push_back(expected(code(root.areas[a].type), {lo.x + (hi.x - lo.x) / 2, lo.y + (hi.y - lo.y) / 2}, root.areas[a].names));
    }
    expectNear(walk(s, QUOR_searchBegin(s, filter)), want);
    QUOR_searchFree(s);
}

TEST_F(SearchApi, AdjacencyAndNamesSearchesDoNotIterate) {
    for (const char* k : {"QUOR_SEARCH_ADJACENCY", "QUOR_SEARCH_NAMES"}) {
        QUOR_Search* s = QUOR_searchNew(handle, kind(k));
        EXPECT_FALSE(QUOR_searchBegin(s, filter)) << k;
        EXPECT_FALSE(QUOR_searchBeginOrderedByDistanceA(s, filter, 0.0, 0.0, 1e10)) << k;
        EXPECT_FALSE(QUOR_searchNext(s)) << k;
        QUOR_searchStop(s);
        EXPECT_FALSE(QUOR_searchBegin(s, filter)) << k;
        QUOR_searchFree(s);
    }
}

TEST_F(SearchApi, OrderedPointSearch) {
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POINT"));
    const std::vector<Result> points = allPoints();
    const double x0 = points[0].x;
    const double y0 = points[0].y;
    auto codesAndPlaces = [](const std::vector<Result>& rs) {
        std::multiset<std::string> out;
        for (const Result& r : rs) out.insert(r.typeCode + "@" + std::to_string(r.x) + "," + std::to_string(r.y));
        return out;
    };
    // Within 1000 m: the four points of map A (the farthest about 500 m away), not map B's at
    // about 2100 m.
    const std::vector<Result> near(points.begin(), points.begin() + 4);
    const std::vector<Result> got = walk(s, QUOR_searchBeginOrderedByDistanceA(s, filter, x0, y0, 1000.0));
    EXPECT_EQ(codesAndPlaces(got), codesAndPlaces(near));
    // Nearest first: metres on the sphere near the equator, equirectangular.
    auto metres = [&](const Result& r) {
        const double k = M_PI / 180.0 * 6371008.8;
        return std::hypot((r.x - x0) * k * std::cos(y0 * M_PI / 180.0), (r.y - y0) * k);
    };
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_LE(metres(got[i - 1]), metres(got[i]) * 1.01 + 0.01) << i;
    QUOR_searchStop(s);
    // 1e10 sets no limit, also nearest first. The point without type code is not among them: the
    // queue's own copy of the compiled filter does not take the flag that admits it.
    std::vector<Result> typed;
    for (const Result& r : points) {
        if (r.typeCode != "(null)") typed.push_back(r);
    }
    const std::vector<Result> all = walk(s, QUOR_searchBeginOrderedByDistanceA(s, filter, x0, y0, 1e10));
    EXPECT_EQ(codesAndPlaces(all), codesAndPlaces(typed));
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(metres(all[i - 1]), metres(all[i]) * 1.01 + 0.01) << i;
    QUOR_searchStop(s);
    // 400 m leaves the one about 500 m away out.
    const std::vector<Result> close(points.begin(), points.begin() + 3);
    EXPECT_EQ(codesAndPlaces(walk(s, QUOR_searchBeginOrderedByDistanceA(s, filter, x0, y0, 400.0))),
              codesAndPlaces(close));
    QUOR_searchFree(s);
}

// A hostile host's numbers: a NaN radius reads as 0 m and -infinity as nothing, +infinity as the
// whole globe; NaN and infinite positions clamp to the corners of the range, far from the maps.
TEST_F(SearchApi, OrderedSearchesTakeNaNAndInfinities) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POINT"));
    const std::vector<Result> points = allPoints();
    const double x0 = points[0].x, y0 = points[0].y;
    auto places = [&](double lon, double lat, double radius) {
        std::multiset<std::string> out;
        for (const Result& r : walk(s, QUOR_searchBeginOrderedByDistanceA(s, filter, lon, lat, radius))) {
            out.insert(r.typeCode + "@" + std::to_string(r.x) + "," + std::to_string(r.y));
        }
        QUOR_searchStop(s);
        return out;
    };
    const auto atZero = places(x0, y0, 0.0);
    const auto everything = places(x0, y0, 1e10);
    ASSERT_FALSE(everything.empty());
    EXPECT_EQ(places(x0, y0, nan), atZero);
    EXPECT_EQ(places(x0, y0, -inf), atZero);
    EXPECT_EQ(places(x0, y0, inf), everything);
    EXPECT_TRUE(places(nan, nan, 1000.0).empty());
    EXPECT_TRUE(places(inf, -inf, 1000.0).empty());
    EXPECT_EQ(places(nan, nan, 1e10), everything);
    EXPECT_EQ(places(-inf, inf, inf), everything);
    QUOR_searchFree(s);
}

// Call sequences and their answers: a begun search refuses another begin until it is stopped.
TEST_F(SearchApi, RunningAndValidContract) {
    enum Op { kBegin, kOrdered, kNext, kStop };
    struct Step {
        Op op;
        bool answer;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The point search finds 3 points of that type.
    QUOR_filterAddTypeCode(filter, code(0).c_str());
    const Case cases[] = {
        {"next before any begin", {{kNext, false}}},
        {"begin twice: next continues the first run",
         {{kBegin, true}, {kBegin, false}, {kNext, true}, {kNext, true}, {kNext, false}}},
        {"begin after the end until a stop",
         {{kBegin, true}, {kNext, true}, {kNext, true}, {kNext, false}, {kBegin, false}, {kOrdered, false}, {kNext, false}, {kStop, true}, {kBegin, true}}},
        {"next after a stop", {{kBegin, true}, {kStop, true}, {kNext, false}, {kNext, false}, {kOrdered, true}}},
        {"ordered then plain", {{kOrdered, true}, {kBegin, false}, {kStop, true}, {kBegin, true}}},
    };
    for (const Case& c : cases) {
        QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POINT"));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            bool got = true;
            switch (step.op) {
                case kBegin: got = QUOR_searchBegin(s, filter); break;
                case kOrdered: got = QUOR_searchBeginOrderedByDistanceA(s, filter, 0.0, 0.0, 1e10); break;
                case kNext: got = QUOR_searchNext(s); break;
                case kStop: QUOR_searchStop(s); break;
            }
            EXPECT_EQ(got, step.answer) << c.what << ", step " << i;
        }
        QUOR_searchFree(s);
    }
    // The second begin left the first run alone: the walk goes on from the first result.
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POINT"));
    ASSERT_TRUE(QUOR_searchBegin(s, filter));
    const Result first = read(s);
    EXPECT_FALSE(QUOR_searchBegin(s, filter));
    EXPECT_EQ(read(s), first);
    ASSERT_TRUE(QUOR_searchNext(s));
    expectNear({read(s)}, {allPoints()[2]});  // the second of type 0
    QUOR_searchFree(s);
}

TEST_F(SearchApi, TypeCodes) {
    QUOR_Search* names = QUOR_searchNew(handle, kind("QUOR_SEARCH_NAMES"));
    QUOR_Search* points = QUOR_searchNew(handle, kind("QUOR_SEARCH_POINT"));
    EXPECT_STREQ(QUOR_searchGetTypeCode(names), "");
    std::vector<std::string> codes;
    for (bool ok = QUOR_searchBegin(points, filter); ok; ok = QUOR_searchNext(points)) {
        codes.push_back(QUOR_searchGetTypeCode(points));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{code(0), code(1), code(0), code(1), code(1), code(0), code(2),
                                               "(null)"}));
    EXPECT_STREQ(QUOR_searchGetTypeCode(points), "");  // past the last result
    QUOR_searchFree(points);
    QUOR_searchFree(names);
}

// Without a result (after the end, after a stop) nothing of the last element is read.
TEST_F(SearchApi, NoResultAnswers) {
    for (const char* k : {"QUOR_SEARCH_POINT", "QUOR_SEARCH_POLYLINE", "QUOR_SEARCH_MULTI_POLYLINE",
                          "QUOR_SEARCH_POLYGON"}) {
        const bool line = std::strcmp(k, "QUOR_SEARCH_POINT") != 0 && std::strcmp(k, "QUOR_SEARCH_POLYGON") != 0;
        for (const bool stopped : {false, true}) {
            QUOR_Search* s = QUOR_searchNew(handle, kind(k));
            ASSERT_TRUE(QUOR_searchBegin(s, filter)) << k;
            if (stopped) {
                QUOR_searchStop(s);
            } else {
                while (QUOR_searchNext(s)) {
                }
            }
            ASSERT_TRUE(QUOR_pointSetCoordinates(point, 7.0, 8.0, 0.0));
            EXPECT_STREQ(QUOR_searchGetTypeCode(s), "") << k;
            QUOR_searchGetPoint(s, point);
            EXPECT_EQ(QUOR_searchGetNearestPoint(s, 0.0, 0.0, point), line ? 1e10 : 0.0) << k;
            EXPECT_NEAR(QUOR_pointX(point), 7.0, 1e-6) << k;
            EXPECT_NEAR(QUOR_pointY(point), 8.0, 1e-6) << k;
            EXPECT_EQ(QUOR_searchGetNameSize(s), 0) << k;
            EXPECT_STREQ(QUOR_searchGetNameType(s, 0), "(null)") << k;
            EXPECT_STREQ(QUOR_searchGetNameValue(s, 0), "(null)") << k;
            QUOR_searchFree(s);
        }
    }
}

// 100 m north of the middle of the road's first edge, which runs east: the nearest point lies on
// the edge below the position. 100 m of latitude are 100 / (pi * 6371008.8 / 180) degrees.
TEST_F(SearchApi, NearestPointOfAnEdge) {
    const ts::ElementModel& road = mapA.model.tiles[0].edges[0];
    ASSERT_EQ(road.start.y, road.nodes[0].y);
    const double middle = lon(road.start.x + (road.nodes[0].x - road.start.x) / 2);
    const double north = lat(road.start.y) + 100.0 / (M_PI * 6371008.8 / 180.0);
    for (const char* k : {"QUOR_SEARCH_POLYLINE", "QUOR_SEARCH_MULTI_POLYLINE"}) {
        QUOR_Search* s = QUOR_searchNew(handle, kind(k));
        ASSERT_TRUE(QUOR_searchBegin(s, filter));
        const double d = QUOR_searchGetNearestPoint(s, middle, north, point);
        EXPECT_NEAR(d, 100.0, 0.5) << k;
        EXPECT_NEAR(QUOR_pointY(point), lat(road.start.y), 1e-9) << k;
        EXPECT_NEAR(QUOR_pointX(point), middle, 1e-6) << k;
        QUOR_searchFree(s);
    }
    // Points and areas answer 0.0 and leave the point alone.
    ASSERT_TRUE(QUOR_pointSetCoordinates(point, 7.0, 8.0, 0.0));
    for (const char* k : {"QUOR_SEARCH_POINT", "QUOR_SEARCH_POLYGON"}) {
        QUOR_Search* s = QUOR_searchNew(handle, kind(k));
        ASSERT_TRUE(QUOR_searchBegin(s, filter));
        EXPECT_EQ(QUOR_searchGetNearestPoint(s, middle, north, point), 0.0) << k;
        EXPECT_NEAR(QUOR_pointX(point), 7.0, 1e-6) << k;
        EXPECT_NEAR(QUOR_pointY(point), 8.0, 1e-6) << k;
        QUOR_searchFree(s);
    }
}

// Radius 0 on areas: the areas containing the position, in walk order.
TEST_F(SearchApi, AreasContainingAPosition) {
    const ts::ElementModel& outer = mapA.model.tiles[0].areas[0];
    const ts::ElementModel& inner = mapA.model.tiles[0].areas[1];
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POLYGON"));
    struct Case {
        ts::TilePoint at;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {{inner.start.x + 16 * 10, inner.start.y + 16 * 10}, {code(0), code(1)}},
        {{outer.start.x + 16 * 10, outer.start.y + 16 * 10}, {code(0)}},
        {{outer.start.x - 16 * 10, outer.start.y}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> codes;
        for (bool ok = QUOR_searchBeginOrderedByDistanceA(s, filter, lon(c.at.x), lat(c.at.y), 0.0);
             ok && codes.size() < 10; ok = QUOR_searchNext(s)) {
            codes.push_back(QUOR_searchGetTypeCode(s));
        }
        EXPECT_EQ(codes, c.codes) << c.at.x << "," << c.at.y;
        QUOR_searchStop(s);
    }
    QUOR_searchFree(s);
}

TEST_F(SearchApi, NamesOfTwoEdgesOfOneElement) {
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_POLYLINE"));
    ASSERT_TRUE(QUOR_searchBegin(s, filter));
    const std::vector<std::string> first{"Strassenname:Hauptstrasse", "Ort:Bern"};
    const std::vector<std::string> second{"Strassenname:Hauptstrasse", "Ort:Chur", "Ort:Dorf"};
    EXPECT_EQ(read(s).names, first);
    ASSERT_TRUE(QUOR_searchNext(s));  // the same edge reversed
    EXPECT_EQ(read(s).names, first);
    ASSERT_TRUE(QUOR_searchNext(s));
    EXPECT_EQ(read(s).names, second);
    // Out of range.
    for (const int i : {-1, 3, INT_MAX, INT_MIN}) {
        EXPECT_STREQ(QUOR_searchGetNameType(s, i), "(null)") << i;
        EXPECT_STREQ(QUOR_searchGetNameValue(s, i), "(null)") << i;
    }
    QUOR_searchFree(s);
}

std::set<std::string> groupNames(QUOR_Search* s) {
    std::set<std::string> out;
    for (int i = 0; i < QUOR_searchGetNameSize(s); ++i) {
        out.insert(std::string(QUOR_searchGetNameType(s, i)) + "=" + QUOR_searchGetNameValue(s, i));
    }
    return out;
}

TEST_F(SearchApi, Groups) {
    QUOR_Search* s = QUOR_searchNew(handle, kind("QUOR_SEARCH_NAMES"));
    EXPECT_EQ(QUOR_searchGetGroups(s, "country=*"), 2);
    EXPECT_EQ(groupNames(s), (std::set<std::string>{"country=Germany", "country=Austria"}));
    QUOR_databaseSetLocale(handle, "de");
    EXPECT_EQ(QUOR_searchGetGroups(s, "country=*"), 2);
    EXPECT_EQ(groupNames(s), (std::set<std::string>{"country=Deutschland", "country=\xC3\x96sterreich"}));
    EXPECT_EQ(QUOR_searchGetGroups(s, "state=*"), 2);
    EXPECT_EQ(groupNames(s), (std::set<std::string>{"state=Bayern", "state=Tirol"}));
    // A null expression changes nothing; no match leaves an empty list.
    EXPECT_EQ(QUOR_searchGetGroups(s, nullptr), 0);
    EXPECT_EQ(QUOR_searchGetNameSize(s), 2);
    EXPECT_EQ(QUOR_searchGetGroups(s, "nokey=*"), 0);
    EXPECT_EQ(QUOR_searchGetNameSize(s), 0);
    // A stop empties the list.
    EXPECT_EQ(QUOR_searchGetGroups(s, "state=*"), 2);
    QUOR_searchStop(s);
    EXPECT_EQ(QUOR_searchGetNameSize(s), 0);
    EXPECT_STREQ(QUOR_searchGetNameValue(s, 0), "(null)");
    // Other kinds answer 0 and keep their result.
    QUOR_Search* points = QUOR_searchNew(handle, kind("QUOR_SEARCH_POINT"));
    ASSERT_TRUE(QUOR_searchBegin(points, filter));
    EXPECT_EQ(QUOR_searchGetGroups(points, "country=*"), 0);
    EXPECT_EQ(QUOR_searchGetNameSize(points), 1);
    QUOR_searchFree(points);
    QUOR_searchFree(s);
}

// The lines the C99 walk writes for these results.
std::string asLines(const std::vector<Result>& results) {
    std::string out;
    for (const Result& r : results) {
        char place[64];
        std::snprintf(place, sizeof place, "|%.9f|%.9f", r.x, r.y);
        out += r.typeCode + place;
        for (const std::string& n : r.names) out += "|" + n;
        out += "\n";
    }
    return out;
}

// A host written in plain C walks a point and a polyline search; it collects what the model says.
TEST_F(SearchApi, PlainCHostWalks) {
    std::vector<char> text(1 << 14);
    EXPECT_EQ(capitestWalkSearch(handle, "QUOR_SEARCH_POINT", text.data(), text.size()), 8);
    EXPECT_EQ(std::string(text.data()), asLines(allPoints()));
    EXPECT_EQ(capitestWalkSearch(handle, "QUOR_SEARCH_POLYLINE", text.data(), text.size()), 12);
    EXPECT_EQ(std::string(text.data()), asLines(roadEdges()));
}

}  // namespace
}  // namespace capitest
