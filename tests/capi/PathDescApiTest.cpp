// Route descriptions through the C functions: sizes, entry positions against the drawing and the
// walk of the same path, the degree conversion, indexes out of range, and the exit on a malformed
// time scale.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "capi/src/Handles.h"
#include "capi/src/PathHandle.h"
#include "engine/guidance/RouteDescription.h"
#include "TownFixture.h"

namespace capitest {
namespace {

using com::kest::quor::access::ElementId;
using com::kest::quor::access::Position;
using com::kest::quor::capi::PathDescHandles;
using com::kest::quor::capi::PathHandles;
using com::kest::quor::guidance::ManoeuvreEntry;
using com::kest::quor::guidance::RouteDescription;

class PathDescApi : public TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        router = routerBetween(middle("A", "B"), middle("C", "E"));
        ASSERT_TRUE(QUOR_routerStart(router));
        QUOR_routerStep(router, 1000000);
        ASSERT_TRUE(QUOR_routerHasResult(router));
        path = QUOR_pathNew(handle);
        QUOR_routerGetPath(router, path);
    }
    void TearDown() override {
        QUOR_pathFree(path);
        QUOR_routerFree(router);
        TownFixture::TearDown();
    }
    static std::vector<Degrees> entries(QUOR_PathDesc* d) {
        std::vector<Degrees> out;
        for (int i = 0; i < QUOR_pathDescGetSize(d); ++i)
            out.push_back({QUOR_pathDescGetLongitude(d, i), QUOR_pathDescGetLatitude(d, i)});
        return out;
    }

    QUOR_Router* router = nullptr;
    QUOR_Path* path = nullptr;
};

TEST_F(PathDescApi, EntriesStandWhereTheirElementsBegin) {
    QUOR_PathDesc* d = QUOR_pathDescNew(path, 1, "vehicle=car|locale=en_US|types=31011040(13.9),31011050(8.3)");
    ASSERT_NE(d, nullptr);
    // By the drawing: the start's attachment, the part of A-B to B, B-C, the part of C-E, the
    // destination's attachment, then the destination entry.
    expectEntries(entries(d), expectedEntries(middle("A", "B"), {"B", "C"}, middle("C", "E")));
    QUOR_pathDescFree(d);
}

TEST_F(PathDescApi, EntriesStandAtTheWalksEnds) {
    const std::vector<Degrees> walked = points(path);
    ASSERT_GE(walked.size(), 2u);
    QUOR_PathDesc* none = QUOR_pathDescNew(path, 1, nullptr);
    QUOR_PathDesc* empty = QUOR_pathDescNew(path, 1, "");
    ASSERT_NE(none, nullptr);
    ASSERT_NE(empty, nullptr);
    const int size = QUOR_pathDescGetSize(none);
    ASSERT_GE(size, 2);
    expectWalk(entries(empty), entries(none), 0.0);
    EXPECT_EQ(QUOR_pathDescGetLongitude(none, 0), walked.front().lon);
    EXPECT_EQ(QUOR_pathDescGetLatitude(none, 0), walked.front().lat);
    EXPECT_EQ(QUOR_pathDescGetLongitude(none, size - 1), walked.back().lon);
    EXPECT_EQ(QUOR_pathDescGetLatitude(none, size - 1), walked.back().lat);

    // Indexes outside the entries and a null description give no value.
    for (int i : {-1, size, INT_MAX, INT_MIN}) {
        EXPECT_TRUE(std::isnan(QUOR_pathDescGetLongitude(none, i))) << i;
        EXPECT_TRUE(std::isnan(QUOR_pathDescGetLatitude(none, i))) << i;
    }
    EXPECT_TRUE(std::isnan(QUOR_pathDescGetLongitude(nullptr, 0)));
    EXPECT_TRUE(std::isnan(QUOR_pathDescGetLatitude(nullptr, 0)));
    EXPECT_EQ(QUOR_pathDescGetSize(nullptr), 0);

    // A description keeps nothing of its path.
    const std::vector<Degrees> before = entries(none);
    QUOR_pathFree(path);
    path = nullptr;
    expectWalk(entries(none), before, 0.0);
    QUOR_pathDescFree(none);
    QUOR_pathDescFree(empty);
    QUOR_pathDescFree(nullptr);
}

TEST_F(PathDescApi, EmptyPathHasNoEntries) {
    QUOR_Path* fresh = QUOR_pathNew(handle);
    QUOR_Path* detached = QUOR_pathNew(nullptr);
    for (QUOR_Path* p : {fresh, detached}) {
        for (int flag : {0, 1}) {
            QUOR_PathDesc* d = QUOR_pathDescNew(p, flag, "");
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(QUOR_pathDescGetSize(d), 0) << flag;
            EXPECT_TRUE(std::isnan(QUOR_pathDescGetLongitude(d, 0)));
            EXPECT_TRUE(std::isnan(QUOR_pathDescGetLatitude(d, 0)));
            QUOR_pathDescFree(d);
        }
    }
    QUOR_pathFree(detached);
    QUOR_pathFree(fresh);
    EXPECT_EQ(QUOR_pathDescNew(nullptr, 1, ""), nullptr);
}

TEST_F(PathDescApi, OneElementGivesItsEntryAndTheDestination) {
    // The whole of X-Y as the one element of a path, set on the engine's path behind the handle.
    QUOR_Path* single = QUOR_pathNew(handle);
    PathHandles::find(single)->path.addElement(ElementId{0, model().directed("X", "Y"), model().index}, Position::invalid,
                                               Position::invalid, false, 0xFFFFFFFFu);
    struct Case {
        int flag;
        const char* options;
        const char* locale;  // without "locale=" the database's, or "(null)" without the database
    };
    const Case cases[] = {{0, "", "(null)"}, {1, "", "DEFAULT"}, {0, "locale=de", "de"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        QUOR_PathDesc* d = QUOR_pathDescNew(single, c.flag, c.options);
        ASSERT_EQ(QUOR_pathDescGetSize(d), 2);
        EXPECT_STREQ(PathDescHandles::find(d)->locale.c_str(), c.locale);
        expectWalk(entries(d), {node("X"), node("Y")}, 0.0);
        QUOR_pathDescFree(d);
    }
    QUOR_pathFree(single);
}

// The description reads the path's elements through the path and the database, the walk through
// its own search and trace: the walk goes on where it stood.
TEST_F(PathDescApi, BuildingLeavesTheWalk) {
    const std::vector<Degrees> walked = points(path);
    ASSERT_GE(walked.size(), 3u);
    ASSERT_TRUE(QUOR_pathBeginPoints(path));
    ASSERT_TRUE(QUOR_pathNextPoint(path));
    QUOR_PathDesc* d = QUOR_pathDescNew(path, 1, "");
    ASSERT_NE(d, nullptr);
    std::vector<Degrees> rest;
    QUOR_Point* p = QUOR_pointNew();
    for (bool on = true; on; on = QUOR_pathNextPoint(path)) {
        QUOR_pathGetPoint(path, p);
        rest.push_back({QUOR_pointX(p), QUOR_pointY(p)});
    }
    expectWalk(rest, std::vector<Degrees>(walked.begin() + 1, walked.end()), 0.0);
    QUOR_pointFree(p);
    QUOR_pathDescFree(d);
}

TEST(PathDescDegrees, DivisorIsTwoToThe32) {
    // Exact rationals rounded once (Python fractions): x * 360 / 2^32 - 180 and y * 180 / 2^32 - 90.
    struct Case {
        std::uint32_t word;
        double longitude;
        double latitude;
    };
    const Case cases[] = {
        {0u, -180.0, -90.0},
        {0x40000000u, -90.0, -45.0},
        {0x80000000u, 0.0, 0.0},
        {0x446536B1u, -83.81901687942445, -41.909508439712226},
        {0xFFFFFFFFu, 179.99999991618097, 89.99999995809048},
    };
    // A description whose entries stand on the table's words, read through the C functions.
    RouteDescription* desc = PathDescHandles::create();
    for (const Case& c : cases) {
        auto entry = std::make_unique<ManoeuvreEntry>();
        entry->position = {c.word, c.word};
        desc->entries.push_back(std::move(entry));
    }
    QUOR_PathDesc* d = PathDescHandles::handleOf(desc);
    ASSERT_EQ(QUOR_pathDescGetSize(d), static_cast<int>(std::size(cases)));
    for (int i = 0; i < QUOR_pathDescGetSize(d); ++i) {
        EXPECT_EQ(QUOR_pathDescGetLongitude(d, i), cases[i].longitude) << cases[i].word;
        EXPECT_EQ(QUOR_pathDescGetLatitude(d, i), cases[i].latitude) << cases[i].word;
    }
    QUOR_pathDescFree(d);
}

using PathDescApiDeathTest = PathDescApi;

TEST_F(PathDescApiDeathTest, MalformedTimeScaleEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(QUOR_pathDescNew(path, 1, "timesc#31011010"), ::testing::ExitedWithCode(3), "^$");
}

}  // namespace
}  // namespace capitest
