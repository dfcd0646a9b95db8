// The native map-file handler over maps of the test writer: the three passes, the preparation of
// the requests, the abort between passes, the diagnostics text and the copy refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>
#include <string>

#include "engine/access/Region.h"
#include "toolkit/feature/Feature.h"
#include "AdapterFixture.h"
#include "toolkit/feature/kvdf/FeatureConstruction.h"
#include "toolkit/feature/props/PropertySet.h"
#include "toolkit/geo/shape/DoubleGeometryMergeShape.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"

namespace {

namespace access = com::kest::quor::access;
namespace feature = com::kest::map::tarnel::feature;
namespace kvdf = com::kest::map::tarnel::feature::kvdf;
namespace lang = ::tolv::base::java::lang;
namespace shape = com::kest::map::tarnel::geo::shape;
using velmo::test::str;
using velmo::test::kvdf::AdapterFixture;
using velmo::test::kvdf::kAround;
using velmo::test::kvdf::request;
using velmo::testsupport::NativeFeatureMap;

std::string textOf(const lang::ObjectPtr& o) { return o.isNull() ? std::string("<null>") : std::string(lang::StringPtr(o)->toUTF8()); }

class Adapter : public AdapterFixture {
protected:
    void SetUp() override { maps = open(NativeFeatureMap::builder()); }

    const velmo::testsupport::RoadMapModel& main() const { return maps.maps.at(0); }
    std::int64_t roomId(std::size_t i) const { return kvdf::featureId(main().rooms.at(i).recordAddress, main().index, 3); }
    std::int64_t roadId(std::size_t i) const { return kvdf::featureId(main().elements.at(i).recordAddress, main().index, 2); }
    std::int64_t poiId() const { return kvdf::featureId(main().pois.at(0).recordAddress, main().index, 1); }
    feature::FeaturePtr feature(std::int64_t id) { return collection()->getFeatureUnlocked(id); }

    void loadAll() {
        load({request(NativeFeatureMap::kAreaCode, {kAround}, {"Ortsname"}),
              request(NativeFeatureMap::kRoadCode, {kAround}, {"Strassenname"}),
              request(NativeFeatureMap::kPoiCode, {kAround}, {"Ortsname", "Strassenname", "Unbekannt"})});
    }

    velmo::testsupport::RoadMaps maps;
};

TEST_F(Adapter, AreasLinesAndPointsBecomeFeaturesWithTheModelsIds) {
    loadAll();
    EXPECT_EQ(collection()->getFeatureCount(), 7);
    const feature::FeaturePtr small = feature(roomId(0));
    const feature::FeaturePtr large = feature(roomId(1));
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(large.isNull());
    EXPECT_EQ(textOf(small->type), NativeFeatureMap::kAreaCode);
    // 99 ring nodes: 100 points with the start met again, a plain geometry of the 99 distinct ones.
    const lang::ObjectPtr smallShape = small->getShape().objectPtr();
    EXPECT_FALSE(lang::Object::instanceOf(smallShape, shape::DoubleGeometryMergeShape::classInfo().get()));
    EXPECT_EQ(shape::DoubleGeometryShapePtr(smallShape)->size, NativeFeatureMap::kSmallRing);
    EXPECT_EQ(textOf(small->getProperties()->getProperty(str("Ortsname"))), "Klein");
    // 100 ring nodes: 101 points, a merge shape that holds every node once.
    const lang::ObjectPtr largeShape = large->getShape().objectPtr();
    ASSERT_TRUE(lang::Object::instanceOf(largeShape, shape::DoubleGeometryMergeShape::classInfo().get()));
    EXPECT_EQ(shape::DoubleGeometryMergeShapePtr(largeShape)->size, NativeFeatureMap::kLargeRing);

    const feature::FeaturePtr twoWay = feature(roadId(0));
    const feature::FeaturePtr oneWay = feature(roadId(1));
    ASSERT_FALSE(twoWay.isNull());
    ASSERT_FALSE(oneWay.isNull());
    EXPECT_EQ(textOf(twoWay->getProperties()->getProperty(str("Strassenname"))), "Hauptstrasse");
    EXPECT_TRUE(twoWay->getProperties()->getProperty(str("oneway")).isNull());
    EXPECT_EQ(textOf(oneWay->getProperties()->getProperty(str("oneway"))), "yes");
    EXPECT_EQ(textOf(oneWay->getProperties()->getProperty(str("Strassenname"))), "Einbahnweg");

    const feature::FeaturePtr poi = feature(poiId());
    ASSERT_FALSE(poi.isNull());
    EXPECT_EQ(textOf(poi->getProperties()->getProperty(str("Ortsname"))), "Mitte");
    EXPECT_EQ(textOf(poi->getProperties()->getProperty(str("Strassenname"))), "Hauptstrasse");
    EXPECT_EQ(poi->getLevel(), 3) << "from the name \"Ebene\"";
}

// The 150-node ring is centred 1000 m east and 100 m north of the anchor, radius 80 m; node k at
// angle 2 pi k / 150. The full walk keeps nodes 0 .. 100; the others (angles 242 to 358 degrees,
// south-east of the centre) come only from the rectangles of the loads.
TEST_F(Adapter, ALongAreaGainsOnlyThePointsOfEachLoadsRectangle) {
    const auto& nodes = main().nodes;
    const auto lonAt = [](std::uint32_t x) { return x * 360.0 / 4294967296.0 - 180.0; };
    const auto latAt = [](std::uint32_t y) { return y * 180.0 / 4294967296.0 - 90.0; };
    const auto box = [&](const std::vector<std::string>& names) {
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (const auto& n : names) {
            const auto& p = nodes.at(n);
            x1 = std::min(x1, lonAt(p.x));
            x2 = std::max(x2, lonAt(p.x));
            y1 = std::min(y1, latAt(p.y));
            y2 = std::max(y2, latAt(p.y));
        }
        const double m = 1e-6;
        return std::vector<double>{x1 - m, y1 - m, x2 - x1 + 2 * m, y2 - y1 + 2 * m};
    };
    // A first view around nodes 110 .. 120 only, then one around the whole ring.
    std::vector<std::string> part;
    for (int k = 110; k <= 120; ++k) part.push_back("h" + std::to_string(k));
    std::vector<std::string> whole;
    for (int k = 0; k < NativeFeatureMap::kLongRing; ++k) whole.push_back("h" + std::to_string(k));
    load({request(NativeFeatureMap::kAreaCode, {box(part)})});
    const feature::FeaturePtr f = feature(roomId(2));
    ASSERT_FALSE(f.isNull());
    const shape::DoubleGeometryMergeShapePtr m(f->getShape().objectPtr());
    ASSERT_FALSE(m.isNull());
    std::map<std::int32_t, double> first;
    for (std::int32_t i = 0; i < m->size; ++i) first[m->ids->data[i]] = m->x->data[i];
    EXPECT_GE(first.size(), 112u) << "nodes 0 .. 100 and the eleven of the rectangle";
    EXPECT_LT(first.size(), 150u);
    load({request(NativeFeatureMap::kAreaCode, {box(whole)})});
    EXPECT_EQ(m->size, NativeFeatureMap::kLongRing) << "every node once";
    for (std::int32_t i = 0; i < m->size; ++i) {
        const auto it = first.find(m->ids->data[i]);
        if (it != first.end()) {
            EXPECT_EQ(m->x->data[i], it->second) << "a point met again keeps its value";
        }
        if (i > 0) {
            EXPECT_LT(m->ids->data[i - 1], m->ids->data[i]);
        }
    }
    EXPECT_EQ(m->kinds->data[0], 3);
}

// The area of two rings: 16 points in the full walk, each ring's start met again at its close,
// so a plain geometry of the 14 nodes; the outer ring's start of kind 3, the inner one's of kind
// 4, every other point 5, each at its node's position in degrees.
TEST_F(Adapter, AnAreaOfTwoRingsKeepsBothRingStarts) {
    load({request(NativeFeatureMap::kAreaCode, {kAround}, {"Ortsname"})});
    const feature::FeaturePtr f = feature(roomId(3));
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(textOf(f->getProperties()->getProperty(str("Ortsname"))), "Hof");
    const lang::ObjectPtr o = f->getShape().objectPtr();
    ASSERT_FALSE(lang::Object::instanceOf(o, shape::DoubleGeometryMergeShape::classInfo().get()));
    const shape::DoubleGeometryShapePtr g(o);
    ASSERT_EQ(g->size, NativeFeatureMap::kOuterRing + NativeFeatureMap::kInnerRing);
    const auto lonAt = [](std::uint32_t x) { return x * 360.0 / 4294967296.0 - 180.0; };
    const auto latAt = [](std::uint32_t y) { return y * 180.0 / 4294967296.0 - 90.0; };
    std::vector<std::string> expected;  // the nodes in walk order
    for (int k = 0; k < NativeFeatureMap::kOuterRing; ++k) expected.push_back("o" + std::to_string(k));
    for (int k = 0; k < NativeFeatureMap::kInnerRing; ++k) expected.push_back("i" + std::to_string(k));
    for (std::int32_t i = 0; i < g->size; ++i) {
        const auto& p = main().nodes.at(expected[static_cast<std::size_t>(i)]);
        const int kind = i == 0 ? 3 : i == NativeFeatureMap::kOuterRing ? 4 : 5;
        EXPECT_EQ(g->kinds->data[i], kind) << i;
        EXPECT_NEAR(g->x->data[i], lonAt(p.x), 1e-7) << i;
        EXPECT_NEAR(g->y->data[i], latAt(p.y), 1e-7) << i;
    }
}

TEST_F(Adapter, ABlockOfUndefinedCodesLoadsNothingAndFiltersNoCode) {
    load({request("77777777", {kAround}), request("Strassenname", {kAround})});
    EXPECT_EQ(collection()->getFeatureCount(), 0);
    EXPECT_NE(textOf(handler->queryText()).find("type codes: 0\n"), std::string::npos) << textOf(handler->queryText());
}

TEST_F(Adapter, AnAbortDuringTheLinePassSkipsThePointPass) {
    // Asked before the area, the line and the point pass: true from the third question on.
    owner->abortFrom = 3;
    loadAll();
    EXPECT_FALSE(feature(roomId(0)).isNull());
    EXPECT_FALSE(feature(roadId(1)).isNull());
    EXPECT_TRUE(feature(poiId()).isNull());
    EXPECT_EQ(owner->checks, 3);
}

TEST_F(Adapter, RequestsWithoutTypeRegionOrPropertyList) {
    // Without type: nothing. Without region: the whole world. Without property list: every name
    // type of the code under its own text.
    feature::loader::FeatureLoadRequestPtr untyped = request(nullptr, {kAround});
    feature::loader::FeatureLoadRequestPtr everywhere = request(NativeFeatureMap::kRoadCode, {});
    everywhere->boundingbox = com::kest::map::tarnel::geo::BoundingRegionPtr();
    everywhere->load_properties = feature::loader::FeatureLoadRequest::NamesPtr();
    load({untyped, everywhere});
    EXPECT_EQ(collection()->getFeatureCount(), 2);
    EXPECT_EQ(textOf(feature(roadId(0))->getProperties()->getProperty(str("Strassenname"))), "Hauptstrasse");
    EXPECT_NE(textOf(handler->queryText()).find("DummyRegion"), std::string::npos);
}

TEST_F(Adapter, OnlyNameTypesOfTheCodeBecomeProperties) {
    load({request(NativeFeatureMap::kRoadCode, {kAround}, {"Ortsname", "Strassenname"})});
    const feature::FeaturePtr road = feature(roadId(0));
    ASSERT_FALSE(road.isNull());
    EXPECT_TRUE(road->getProperties()->getProperty(str("Ortsname")).isNull());
}

TEST_F(Adapter, ASecondLoadOverTheSameViewChangesNothing) {
    loadAll();
    const shape::DoubleGeometryMergeShapePtr large(feature(roomId(1))->getShape().objectPtr());
    const std::int32_t size = large->size;
    const double x0 = large->x->data[0];
    loadAll();
    EXPECT_EQ(collection()->getFeatureCount(), 7);
    EXPECT_EQ(large->size, size);
    EXPECT_EQ(large->x->data[0], x0);
    EXPECT_EQ(large->kinds->data[0], 3);
}

TEST_F(Adapter, TheDiagnosticsOfTwoRecordsMergedFromThreeRequests) {
    // The road's second request wins the sizes, precision and type; names and rectangles add up.
    feature::loader::FeatureLoadRequestPtr first = request(NativeFeatureMap::kRoadCode, {{0.0, 33.5, 0.5, 0.5}}, {"Strassenname"}, 2.0);
    first->min_bb_width = 0.25;
    first->min_bb_height = 0.5;
    feature::loader::FeatureLoadRequestPtr second = request(NativeFeatureMap::kRoadCode, {{0.25, 33.75, 0.5, 0.25}}, {}, 8.0);
    second->min_bb_width = 0.75;
    second->min_bb_height = 0.5;
    second->ppu = 3.0;
    feature::loader::FeatureLoadRequestPtr area = request(NativeFeatureMap::kAreaCode, {{0.0, 33.5, 0.5, 0.5}}, {"Ortsname"}, 1.0);
    load({first, area, second});
    // Numbers as the runtime's Double::toString writes them (six decimals at most, trailing zeros
    // dropped, "+inf" for the default ppu); the regions as the engine prints them: the union of the distinct rectangles, in record order
    // ("31011050" sorts before "3102280") and request order.
    access::UnionRegion expected;
    expected.add(access::BoundingBoxRegion(0.0, 33.5, 0.5, 34.0));
    expected.add(access::BoundingBoxRegion(0.25, 33.75, 0.75, 34.0));
    access::UnionRegion areaRegion;
    areaRegion.add(access::BoundingBoxRegion(0.0, 33.5, 0.5, 34.0));
    access::UnionRegion roadRegion = expected;
    const auto printed = [](const access::Region& r) {
        std::ostringstream out;
        r.print(out);
        std::string s = out.str();
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    };
    const std::string text = std::string("Type Code Infos: \n") + "region:     " + printed(expected) + "\n" +
                             "meter per degree: 111206.096752\n" + "type codes: 2\n" +
                             "  TypeCodeInfo:\n"
                             "  type code:       31011050\n"
                             "  status:          valid\n"
                             "  load shapes:     yes\n"
                             "  load all props:  no\n"
                             "  properties: Strassenname\n"
                             "  min bb width:    0.75\n"
                             "  min bb height:   0.5\n"
                             "  min bb:          0.5\n"
                             "  pixel per unit:  3\n"
                             "  precision:       8\n"
                             "  region:          " +
                             printed(roadRegion) + "\n" +
                             "  TypeCodeInfo:\n"
                             "  type code:       3102280\n"
                             "  status:          valid\n"
                             "  load shapes:     yes\n"
                             "  load all props:  no\n"
                             "  properties: Ortsname\n"
                             "  min bb width:    0\n"
                             "  min bb height:   0\n"
                             "  min bb:          0\n"
                             "  pixel per unit:  +inf\n"
                             "  precision:       1\n"
                             "  region:          " +
                             printed(areaRegion) + "\n";

    EXPECT_EQ(textOf(handler->queryText()), text);
}

// The point of interest at engine (2147496551, 2952822201), that is 0.0010815169662237167 E,
// 33.75134885776788 N, in Gauss-Krueger zone 3: cs2cs -f %.9f +proj=longlat +ellps=WGS84 +no_defs
// +to <ProjectionProj4::gaussKrueger3's definition> (PROJ 9.1.1).
TEST_F(Adapter, TheOutputFollowsTheProjectionAndGoesBackToWgs84) {
    const auto& at = main().pois.at(0).position;
    ASSERT_EQ(at.x, 2147496551u);
    ASSERT_EQ(at.y, 2952822201u);
    const char* gk = "+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel +datum=potsdam +units=m +no_defs";
    ASSERT_TRUE(handler->setProjection(gk));
    // Requests are given in the projection too: a box around the point in metres.
    load({request(NativeFeatureMap::kPoiCode, {{2664000.0, 3771000.0, 2000.0, 2000.0}})});
    const shape::DoublePointShapePtr p(feature(poiId())->getShape().objectPtr());
    ASSERT_FALSE(p.isNull());
    EXPECT_NEAR(p->x, 2665005.048652398, 1e-3);
    EXPECT_NEAR(p->y, 3772323.323044868, 1e-3);
    ASSERT_TRUE(handler->setProjection(""));
    load({request(NativeFeatureMap::kPoiCode, {kAround})});
    const shape::DoublePointShapePtr q(feature(poiId())->getShape().objectPtr());
    EXPECT_NEAR(q->x, 0.0010815169662237167, 1e-12);
    EXPECT_NEAR(q->y, 33.75134885776788, 1e-12);
    EXPECT_FALSE(handler->setProjection("+proj=nonsense"));
}

TEST_F(Adapter, CopyingTheHandlerFails) {
    try {
        handler->clone();
        ADD_FAILURE() << "copied";
    } catch (char* text) {
        EXPECT_STREQ(text, "no copy of FastKVDFFile2 allowed");
    }
}

TEST_F(Adapter, AfterTheDatabaseIsTakenAwayNothingLoads) {
    handler->takeDatabase();
    loadAll();
    EXPECT_EQ(collection()->getFeatureCount(), 0);
    const auto box = com::kest::map::tarnel::geo::BoundingBoxPtr(new com::kest::map::tarnel::geo::BoundingBox(1, 2, 3, 4));
    handler->getBoundingBox(box);
    EXPECT_EQ(box->x, 1.0) << "without database the box stays";
}

TEST_F(Adapter, AfterDisposeTheHandlerLoadsNothing) {
    handler->dispose();
    EXPECT_TRUE(handler->loader.isNull());
    loadAll();
    EXPECT_EQ(collection()->getFeatureCount(), 0);
}

}  // namespace
