// The region of one found area: its answers through its own search, the invalid region of a
// search without an area, clones sharing the search, moving to another area, and its empty text.
// Expected values come from the hand-placed squares of the writer.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "SearchMaps.h"
#include "engine/access/AreaFeatureRegion.h"
#include "engine/access/PolygonSearch.h"

namespace searchtest {
namespace {

class AreaFeatureRegions : public SearchMaps {
protected:
    // Two squares of 100 and 200 coordinate units (16 engine units each) in the root.
    void SetUp() override {
        MapSpec s;
        s.format = searchFormat();
        s.root.areas = {squareArea(1000, 1000, 100), squareArea(5000, 5000, 200)};
        map = add(s);
        for (int i = 0; i < 2; ++i) start[i] = map.model.tiles[0].areas[static_cast<std::size_t>(i)].start;
    }
    AddedMap map;
    ts::TilePoint start[2];
};

TEST_F(AreaFeatureRegions, WithoutAnAreaItIsInvalid) {
    PolygonSearch none;
    const AreaFeatureRegion r(none);
    EXPECT_FALSE(r.isValid());
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(r.kind(), Region::kAreaFeature);
    EXPECT_FALSE(r.contains(Position{start[0].x + 16, start[0].y + 16}));
    EXPECT_FALSE(r.intersects(Position{0, 0}, Position{0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_FALSE(r.intersects(BoundingBoxRegion(Position{0, 0}, Position{0xFFFFFFFFu, 0xFFFFFFFFu})));
    EXPECT_FALSE(r.intersects(*DummyRegion::shared()));
    const BoundingBoxRegion box = r.boundingBox();
    EXPECT_FALSE(box.isValid());
    EXPECT_EQ(box.min(), BoundingBoxRegion::invalid().min());
    EXPECT_EQ(box.max(), BoundingBoxRegion::invalid().max());
    EXPECT_EQ(r.center(), Position::invalid);
    EXPECT_EQ(r.search(), nullptr);
}

TEST_F(AreaFeatureRegions, AnswersForItsArea) {
    PolygonSearch s;
    ASSERT_TRUE(s.begin(db, ExternFilter()));
    const AreaFeatureRegion r(s);
    ASSERT_TRUE(r.isValid());
    const Position lo{start[0].x, start[0].y};
    const Position hi{start[0].x + 1600, start[0].y + 1600};
    struct Case {
        Position p;
        bool inside;
    };
    const Case cases[] = {
        {Position{lo.x + 800, lo.y + 800}, true},
        {Position{lo.x + 1, lo.y + 1599}, true},
        {Position{lo.x - 1, lo.y + 800}, false},
        {Position{lo.x + 800, hi.y + 1}, false},
        {Position{hi.x + 500, lo.y + 800}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << " " << c.p.y;
    const BoundingBoxRegion box = r.boundingBox();
    EXPECT_EQ(box.min(), lo);
    EXPECT_EQ(box.max(), hi);
    EXPECT_DOUBLE_EQ(r.area(), box.area());
    EXPECT_TRUE(r.intersects(Position{hi.x, hi.y}, Position{hi.x + 10, hi.y + 10}));
    EXPECT_FALSE(r.intersects(Position{hi.x + 1, lo.y}, Position{hi.x + 10, hi.y}));
    EXPECT_TRUE(r.intersects(BoundingBoxRegion(Position{lo.x - 10, lo.y - 10}, lo)));
    EXPECT_TRUE(r.intersects(*DummyRegion::shared()));
    // Two units beside the middle of the first edge (east from the start): the middle is 800
    // units east; it lies east of the start, so y - 2, then below the start, so x - 2.
    EXPECT_EQ(r.center(), (Position{lo.x + 800 - 2, lo.y - 2}));
    // The source moving on leaves the region where it was.
    s.next();
    ASSERT_NE(s.valid, 0);
    EXPECT_TRUE(r.contains(Position{lo.x + 800, lo.y + 800}));
    EXPECT_EQ(r.boundingBox().min(), lo);
}

TEST_F(AreaFeatureRegions, CloneOutlivesItsSource) {
    PolygonSearch s;
    ASSERT_TRUE(s.begin(db, ExternFilter()));
    auto r = std::make_shared<AreaFeatureRegion>(s);
    const RegionPtr copy = r->clone();
    EXPECT_EQ(std::static_pointer_cast<AreaFeatureRegion>(copy)->search(), r->search());
    EXPECT_TRUE(copy->equals(*r));
    PolygonSearch none;
    EXPECT_FALSE(copy->equals(AreaFeatureRegion(none)));
    r.reset();
    s.stop();
    EXPECT_TRUE(copy->isValid());
    EXPECT_TRUE(copy->contains(Position{start[0].x + 800, start[0].y + 800}));
    std::ostringstream text;
    copy->print(text);
    EXPECT_EQ(text.str(), "");
}

TEST_F(AreaFeatureRegions, SetAreaMovesAndClears) {
    PolygonSearch s;
    ASSERT_TRUE(s.begin(db, ExternFilter()));
    AreaFeatureRegion r(s);
    const auto own = r.search();
    s.next();
    ASSERT_NE(s.valid, 0);
    r.setArea(s);
    EXPECT_EQ(r.search(), own);
    EXPECT_TRUE(r.isValid());
    EXPECT_TRUE(r.contains(Position{start[1].x + 1600, start[1].y + 1600}));
    EXPECT_FALSE(r.contains(Position{start[0].x + 800, start[0].y + 800}));
    // The same area again changes nothing.
    r.setArea(s);
    EXPECT_EQ(r.boundingBox().min(), (Position{start[1].x, start[1].y}));
    s.next();
    ASSERT_EQ(s.valid, 0);
    r.setArea(s);
    EXPECT_FALSE(r.isValid());
    EXPECT_FALSE(r.contains(Position{start[1].x + 1600, start[1].y + 1600}));
}

TEST_F(AreaFeatureRegions, FirstUnionMemberLineIsEmpty) {
    PolygonSearch s;
    ASSERT_TRUE(s.begin(db, ExternFilter()));
    UnionRegion u;
    u.add(std::make_shared<AreaFeatureRegion>(s));
    std::ostringstream text;
    u.print(text);
    EXPECT_NE(text.str().find("  0: \n"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace searchtest
