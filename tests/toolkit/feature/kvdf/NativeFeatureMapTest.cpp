// The native test maps read back through plain engine searches, against the builder's model: the
// elements the loader tests count on are there, with the model's numbers, ring lengths, one-way
// flags, positions and map groups.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/InternedName.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/base/TypeCode.h"
#include "support/NativeFeatureMap.h"

namespace {

namespace access = com::kest::quor::access;
using velmo::testsupport::NativeFeatureMap;

class NativeFeatureMapTest : public ::testing::Test {
protected:
    NativeFeatureMapTest() : db(com::kest::quor::capi::createDatabase(0x200000)) {}
    ~NativeFeatureMapTest() override { com::kest::quor::capi::freeDatabase(db); }

    access::ExternFilter filterOf(const char* code) {
        access::ExternFilter f;
        f.addTypeCode(com::kest::quor::base::TypeCode::lookup(true, code), 0.0);
        return f;
    }

    velmo::testsupport::TempDir dir;
    access::Database* db;
};

TEST_F(NativeFeatureMapTest, AreasLinesAndPointsAreThereAsModelled) {
    const velmo::testsupport::RoadMaps maps = NativeFeatureMap::builder().write(dir);
    const auto& m = maps.maps.at(0);
    ASSERT_GE(db->addMap(m.path.c_str()), 0);

    // Ring length: every point of the full walk, the start met again included.
    std::map<std::uint32_t, int> ringPoints;
    access::PolygonSearch areas;
    for (areas.begin(*db, filterOf(NativeFeatureMap::kAreaCode)); areas.valid != 0; areas.next()) {
        int n = 0;
        for (auto& it = areas.pointIterator(0.0); !(it.current == access::Position::invalid); ++it) ++n;
        ringPoints[areas.cursor.current] = n;
    }
    areas.stop();
    ASSERT_EQ(ringPoints.size(), 4u);
    EXPECT_EQ(ringPoints[m.rooms.at(0).recordAddress], NativeFeatureMap::kSmallRing + 1);
    EXPECT_EQ(ringPoints[m.rooms.at(1).recordAddress], NativeFeatureMap::kLargeRing + 1);
    EXPECT_EQ(ringPoints[m.rooms.at(2).recordAddress], NativeFeatureMap::kLongRing + 1);
    EXPECT_EQ(ringPoints[m.rooms.at(3).recordAddress], NativeFeatureMap::kOuterRing + 1 + NativeFeatureMap::kInnerRing + 1);

    std::map<std::uint32_t, bool> oneWay;
    access::MultiPolylineSearch lines;
    for (lines.begin(*db, filterOf(NativeFeatureMap::kRoadCode)); lines.valid != 0; lines.next()) {
        oneWay[lines.cursor.current] = lines.cursor.oneWay != 0;
    }
    lines.stop();
    ASSERT_EQ(oneWay.size(), 2u);
    for (const auto& e : m.elements) EXPECT_EQ(oneWay.at(e.recordAddress), e.oneWay);

    access::PointSearch points;
    int seen = 0;
    for (points.begin(*db, filterOf(NativeFeatureMap::kPoiCode)); points.valid != 0; points.next()) {
        ++seen;
        EXPECT_EQ(points.cursor.current, m.pois.at(0).recordAddress);
        EXPECT_EQ(points.cursor.start.x, m.pois.at(0).position.x);
        EXPECT_EQ(points.cursor.start.y, m.pois.at(0).position.y);
        com::kest::base::KString text;
        EXPECT_TRUE(points.getNameOfTypeText("Ebene", text));
        EXPECT_EQ(std::string(text.c_str()), "3");
    }
    points.stop();
    EXPECT_EQ(seen, 1);
}

TEST_F(NativeFeatureMapTest, LevelMapsCarryTheirGroupValues) {
    const std::vector<std::string> values = {"0x10", "12abc", ""};
    const velmo::testsupport::RoadMaps maps = NativeFeatureMap::levelMaps(values).write(dir);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int32_t index = db->addMap(maps.maps[i].path.c_str());
        ASSERT_GE(index, 0);
        com::kest::quor::base::MapGroupList list;
        com::kest::quor::base::mapGroupTable().entriesOf(
            com::kest::quor::base::MapManager::instance().getMap(static_cast<std::uint32_t>(index)),
            access::InternedName(true, "Level").get(), list);
        if (values[i].empty()) {
            EXPECT_TRUE(list.empty()) << i;
        } else {
            ASSERT_EQ(list.size(), 1u) << i;
            EXPECT_STREQ(list[0]->value, values[i].c_str());
        }
    }
}

}  // namespace
