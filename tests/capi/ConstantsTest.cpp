#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/InterfaceConstants.h"
#include "engine/access/ConstantCategories.h"
#include "engine/guidance/Vehicle.h"
#include "engine/routing/RouterConstants.h"

namespace {

using namespace com::kest::quor;

enum class Kind { General, Search, EdgeIteration, Shape, Side, Router, Fix, Guide, Vehicle };

struct Expected {
    const char* name;
    Kind kind;
    std::int32_t value;  // vehicles: their table is that of the profile named by the description
    const char* description;
};

// Copied by hand from the interface's table of constants.
const Expected kConstants[] = {
    {"QUOR_GENERAL_REVISION", Kind::General, 0, "1.3.2570"},
    {"QUOR_SEARCH_POINT", Kind::Search, 0x01, "search for point (POI) features"},
    {"QUOR_SEARCH_POLYLINE", Kind::Search, 0x02, "search for edges (e.g. street between two crossings)"},
    {"QUOR_SEARCH_MULTI_POLYLINE", Kind::Search, 0x04,
     "search for composed edges (e.g. a motorway with several crossings)"},
    {"QUOR_SEARCH_POLYGON", Kind::Search, 0x08, "search for areas (e.g. a lake)"},
    {"QUOR_SEARCH_ADJACENCY", Kind::Search, 0x10,
     "polyline search with optimized adjacency calculation (e.g. used for routing"},
    {"QUOR_SEARCH_NAMES", Kind::Search, 0x20, "search for names in a database"},
    {"QUOR_EDGE_ITERATION_ONCE", Kind::EdgeIteration, 0, "every edge appears in just one direction"},
    {"QUOR_EDGE_ITERATION_ALL", Kind::EdgeIteration, 1, "every edge appears twice (forward, backward)"},
    {"QUOR_EDGE_ITERATION_ADJACENCY", Kind::EdgeIteration, 2,
     "every edge appears forward and backward, when not oneway"},
    {"QUOR_EDGE_ITERATION_INCIDENCY", Kind::EdgeIteration, 3,
     "every edge appears backward and forward, when not oneway"},
    {"QUOR_SHAPE_POINT", Kind::Shape, 0x01, "dimension=0"},
    {"QUOR_SHAPE_LINE", Kind::Shape, 0x02, "dimension=1"},
    {"QUOR_SHAPE_RING", Kind::Shape, 0x04, "dimension=2"},
    {"QUOR_SHAPE_ALL", Kind::Shape, 0xFF, "POINT or LINE or RING"},
    {"QUOR_SIDE_NONE", Kind::Side, 1, "no side recognized"},
    {"QUOR_SIDE_LEFT", Kind::Side, 2, "left side of a feature (i.e. streets)"},
    {"QUOR_SIDE_RIGHT", Kind::Side, 3, "right side of a feature (i.e. streets)"},
    {"QUOR_ROUTER_RUNNING", Kind::Router, 0, "running"},
    {"QUOR_ROUTER_STOPPED", Kind::Router, 1, "stopped"},
    {"QUOR_ROUTER_NO_START_FOUND", Kind::Router, 2, "no start found"},
    {"QUOR_ROUTER_NO_DESTINATION_FOUND", Kind::Router, 3, "no destination found"},
    {"QUOR_ROUTER_NO_CONNECTION_FOUND", Kind::Router, 4, "no connection found"},
    {"QUOR_ROUTER_FINISHED_WITH_RESULT", Kind::Router, 5, "finished with result"},
    {"QUOR_ROUTER_EQUAL_START_DESTINATION", Kind::Router, 6, "start and destination are the same"},
    {"QUOR_ROUTER_TIMEOUT_REACHED", Kind::Router, 7, "router finished by timeout"},
    {"QUOR_FIX_UNKNOWN", Kind::Fix, 0, "fix unknown"},
    {"QUOR_FIX_NONE", Kind::Fix, 1, "fix none"},
    {"QUOR_FIX_2D", Kind::Fix, 2, "fix 2d"},
    {"QUOR_FIX_3D", Kind::Fix, 3, "fix 3d"},
    {"QUOR_FIX_DGPS", Kind::Fix, 4, "fix dgps"},
    {"QUOR_FIX_PPS", Kind::Fix, 5, "fix pps"},
    {"QUOR_GUIDE_RESULT_BEST_PATH", Kind::Guide, 0, "result best path"},
    {"QUOR_GUIDE_RESULT_ROUTE", Kind::Guide, -1, "result route"},
    {"QUOR_GUIDE_RESULT_SENSOR", Kind::Guide, -2, "result sensor"},
    {"QUOR_GUIDE_NO_RESULT", Kind::Guide, -3, "no result"},
    {"QUOR_VEHICLE_CAR", Kind::Vehicle, 0, "car"},
    {"QUOR_VEHICLE_BICYCLE", Kind::Vehicle, 0, "bicycle"},
    {"QUOR_VEHICLE_FEET", Kind::Vehicle, 0, "feet"},
};

// Python: "|".join(n.decode() for n in sorted(x.encode() for x in names)) over the 39 names above
// with "QUOR_GENERAL_CATEGORIES" added (the type-code groups publish it at load).
const char kAllNamesWithCategories[] =
    "QUOR_EDGE_ITERATION_ADJACENCY|QUOR_EDGE_ITERATION_ALL|QUOR_EDGE_ITERATION_INCIDENCY|"
    "QUOR_EDGE_ITERATION_ONCE|QUOR_FIX_2D|QUOR_FIX_3D|"
    "QUOR_FIX_DGPS|QUOR_FIX_NONE|QUOR_FIX_PPS|"
    "QUOR_FIX_UNKNOWN|QUOR_GENERAL_CATEGORIES|QUOR_GENERAL_REVISION|"
    "QUOR_GUIDE_NO_RESULT|QUOR_GUIDE_RESULT_BEST_PATH|QUOR_GUIDE_RESULT_ROUTE|"
    "QUOR_GUIDE_RESULT_SENSOR|QUOR_ROUTER_EQUAL_START_DESTINATION|QUOR_ROUTER_FINISHED_WITH_RESULT|"
    "QUOR_ROUTER_NO_CONNECTION_FOUND|QUOR_ROUTER_NO_DESTINATION_FOUND|QUOR_ROUTER_NO_START_FOUND|"
    "QUOR_ROUTER_RUNNING|QUOR_ROUTER_STOPPED|QUOR_ROUTER_TIMEOUT_REACHED|"
    "QUOR_SEARCH_ADJACENCY|QUOR_SEARCH_MULTI_POLYLINE|QUOR_SEARCH_NAMES|"
    "QUOR_SEARCH_POINT|QUOR_SEARCH_POLYGON|QUOR_SEARCH_POLYLINE|"
    "QUOR_SHAPE_ALL|QUOR_SHAPE_LINE|QUOR_SHAPE_POINT|"
    "QUOR_SHAPE_RING|QUOR_SIDE_LEFT|QUOR_SIDE_NONE|"
    "QUOR_SIDE_RIGHT|QUOR_VEHICLE_BICYCLE|QUOR_VEHICLE_CAR|"
    "QUOR_VEHICLE_FEET";

std::int32_t tokenOf(Kind kind) {
    switch (kind) {
        case Kind::General: return access::generalToken();
        case Kind::Search: return access::searchKindToken();
        case Kind::EdgeIteration: return access::edgeIterationToken();
        case Kind::Shape: return access::shapeToken();
        case Kind::Side: return access::sideToken();
        case Kind::Router: return routing::routerToken();
        case Kind::Fix: return capi::fixToken();
        case Kind::Guide: return capi::guideToken();
        case Kind::Vehicle: return capi::vehicleToken();
    }
    return 0;
}

std::int32_t valueOf(Kind kind, const access::NamedConstant& rec) {
    switch (kind) {
        case Kind::Search:
        case Kind::Shape:
        case Kind::Side: return rec.byteValue();
        default: return rec.intValue();
    }
}

TEST(Constants, LoadTimeTable) {
    std::map<Kind, std::int32_t> tokens;
    for (const Expected& e : kConstants) {
        SCOPED_TRACE(e.name);
        QUOR_Constant c = QUOR_constantGet(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(QUOR_constantGet(e.name), c);
        EXPECT_STREQ(QUOR_constantToString(c), e.name);
        const access::NamedConstant* rec = access::constantRecord(c);
        ASSERT_NE(rec, nullptr);
        if (e.kind == Kind::Vehicle) {
            EXPECT_NE(rec->reference(), nullptr);
            EXPECT_EQ(rec->reference(), base::Vehicle::byName(e.description)->table);
        } else {
            EXPECT_EQ(valueOf(e.kind, *rec), e.value);
        }
        EXPECT_EQ(rec->description, e.description);
        EXPECT_EQ(rec->token, tokenOf(e.kind));
        auto [it, fresh] = tokens.emplace(e.kind, rec->token);
        EXPECT_EQ(it->second, rec->token);
    }
    std::set<std::int32_t> distinct;
    for (const auto& [kind, token] : tokens) distinct.insert(token);
    EXPECT_EQ(tokens.size(), 9u);
    EXPECT_EQ(distinct.size(), 9u);
}

TEST(Constants, SearchKindMembership) {
    for (const Expected& e : kConstants) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(access::isSearchKindConstant(QUOR_constantGet(e.name)), e.kind == Kind::Search);
    }
    EXPECT_FALSE(access::isSearchKindConstant(nullptr));

    QUOR_ConstantCell empty{nullptr};
    QUOR_ConstantCell forged{QUOR_constantGet("QUOR_SEARCH_POINT")->name};
    auto mutexHandle = QUOR_constantGet(capi::hiddenMutexKey);
    for (QUOR_Constant c : {&empty, &forged, mutexHandle}) {
        EXPECT_FALSE(access::isSearchKindConstant(c));
        EXPECT_STREQ(QUOR_constantToString(c), "(null)");
    }
}

TEST(Constants, MutexHandle) {
    EXPECT_EQ(reinterpret_cast<void*>(QUOR_constantGet(capi::hiddenMutexKey)), &capi::apiMutex());
}

TEST(Constants, RouterStatusByValue) {
    // The eight constants in value order, 0 to 7, with the engine's names for the values.
    const struct {
        routing::RouterStatus status;
        const char* name;
    } byValue[] = {
        {routing::RouterStatus::running, "QUOR_ROUTER_RUNNING"},
        {routing::RouterStatus::stopped, "QUOR_ROUTER_STOPPED"},
        {routing::RouterStatus::noStartFound, "QUOR_ROUTER_NO_START_FOUND"},
        {routing::RouterStatus::noDestinationFound, "QUOR_ROUTER_NO_DESTINATION_FOUND"},
        {routing::RouterStatus::noConnectionFound, "QUOR_ROUTER_NO_CONNECTION_FOUND"},
        {routing::RouterStatus::finishedWithResult, "QUOR_ROUTER_FINISHED_WITH_RESULT"},
        {routing::RouterStatus::equalStartDestination, "QUOR_ROUTER_EQUAL_START_DESTINATION"},
        {routing::RouterStatus::timeoutReached, "QUOR_ROUTER_TIMEOUT_REACHED"},
    };
    for (std::int32_t status = 0; status < 8; ++status) {
        EXPECT_EQ(routing::statusValue(byValue[status].status), status) << byValue[status].name;
        EXPECT_EQ(routing::routerStatusConstant(status), QUOR_constantGet(byValue[status].name)) << status;
    }
    // A definition after the first lookup leaves the list unsorted until the next one.
    static QUOR_ConstantCell extra;
    routing::defineRouterConstant(&extra, "QUOR_ROUTER_TEST_NEGATIVE", -5, "test");
    EXPECT_FALSE(routing::routerConstantList().sorted);
    EXPECT_EQ(routing::routerStatusConstant(-5), &extra);
    EXPECT_EQ(routing::routerStatusConstant(5), QUOR_constantGet("QUOR_ROUTER_FINISHED_WITH_RESULT"));
}

TEST(Constants, SideAndFixLists) {
    const auto& sides = access::sideConstantList().handles;
    ASSERT_EQ(sides.size(), 3u);
    EXPECT_EQ(sides[0], QUOR_constantGet("QUOR_SIDE_NONE"));
    EXPECT_EQ(sides[1], QUOR_constantGet("QUOR_SIDE_LEFT"));
    EXPECT_EQ(sides[2], QUOR_constantGet("QUOR_SIDE_RIGHT"));
    EXPECT_EQ(capi::fixConstantList().handles.size(), 6u);
    EXPECT_EQ(capi::fixConstantList().handles[2], QUOR_constantGet("QUOR_FIX_2D"));
}

TEST(Constants, AllNamesText) {
    ASSERT_NE(access::findConstant("QUOR_GENERAL_CATEGORIES"), nullptr);
    const char* const expected = kAllNamesWithCategories;
    const std::uint32_t ordinal = 2;
    const char* text = QUOR_constantToString(nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, expected);
    std::string s(text);
    EXPECT_EQ(s.rfind("QUOR_EDGE_ITERATION_ADJACENCY|QUOR_EDGE_ITERATION_ALL|QUOR_EDGE_ITERATION_INCIDENCY|"
                      "QUOR_EDGE_ITERATION_ONCE|",
                      0),
              0u);
    EXPECT_LT(s.find("QUOR_FIX_2D"), s.find("QUOR_FIX_3D"));
    EXPECT_THAT(s, ::testing::EndsWith("|QUOR_VEHICLE_BICYCLE|QUOR_VEHICLE_CAR|QUOR_VEHICLE_FEET"));

    // Frozen once built, while the registry itself still grows.
    static QUOR_ConstantCell later;
    access::defineGeneralConstant(&later, "QUOR_GENERAL_TEST_LATE", access::generalConstantPool().size(), "late");
    EXPECT_EQ(access::constantRecord(&later)->intValue(), static_cast<std::int32_t>(ordinal));
    EXPECT_EQ(QUOR_constantToString(nullptr), text);
    EXPECT_STREQ(QUOR_constantToString(nullptr), expected);
    EXPECT_EQ(QUOR_constantGet("QUOR_GENERAL_TEST_LATE"), &later);
}

TEST(Constants, RedefinitionRepointsTheRegistry) {
    QUOR_Constant old = QUOR_constantGet("QUOR_SHAPE_RING");
    static QUOR_ConstantCell fresh;
    access::defineShapeConstant(&fresh, "QUOR_SHAPE_RING", 0x104, "again");
    EXPECT_EQ(QUOR_constantGet("QUOR_SHAPE_RING"), &fresh);
    EXPECT_EQ(old->name, fresh.name);
    EXPECT_EQ(access::constantRecord(old)->byteValue(), 0x04);
    EXPECT_EQ(access::constantRecord(old)->description, "again");
    EXPECT_STREQ(QUOR_constantToString(old), "QUOR_SHAPE_RING");
}

class ConstantsDeath : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ConstantsDeath, UnknownNamesEndTheProcess) {
    char copy[] = "HIDDEN_MUTEX";
    const char* const names[] = {"QUOR_SEARCH_POINT ", "quor_search_point", nullptr, copy};
    for (const char* name : names) {
        EXPECT_EXIT(QUOR_constantGet(name), ::testing::ExitedWithCode(3), ::testing::IsEmpty())
            << (name == nullptr ? "(null name)" : name);
    }
}

TEST_F(ConstantsDeath, RouterStatusWithoutConstant) {
    EXPECT_EXIT(routing::routerStatusConstant(8), ::testing::ExitedWithCode(3), ::testing::IsEmpty());
    EXPECT_EXIT(routing::routerStatusConstant(-1), ::testing::ExitedWithCode(3), ::testing::IsEmpty());
}

TEST_F(ConstantsDeath, ExitFlushesBufferedOutput) {
    // The child runs this test again from its start, so the path must not be random; the working
    // directory is the build tree's own.
    const char* const path = "capi_exit_flush_output.txt";
    std::remove(path);
    EXPECT_EXIT(
        {
            if (std::freopen(path, "w", stdout) == nullptr) std::_Exit(1);
            std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
            std::printf("written before the exit\n");
            QUOR_constantGet("QUOR_NO_SUCH_CONSTANT");
        },
        ::testing::ExitedWithCode(3), ::testing::IsEmpty());
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    std::remove(path);
    EXPECT_EQ(content.str(), "written before the exit\n");
}

}  // namespace
