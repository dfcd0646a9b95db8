// The feature construction over scripted element views: shapes and their point kinds, merging of
// later loads, the antimeridian pin, levels, properties and ids. Expected coordinates follow the
// WGS84 output rule: longitude = x * 360 / 2^32 - 180, latitude = y * 180 / 2^32 - 90.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "support/RuntimeText.h"
#include "ScriptedElementView.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/kvdf/FeatureConstruction.h"
#include "toolkit/feature/props/EmptyPropertySet.h"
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
using velmo::test::kvdf::ScriptedElement;
using velmo::test::kvdf::ScriptedView;
using velmo::test::kvdf::Walk;

double lonOf(std::uint32_t x) { return static_cast<double>(x) * 360.0 / 4294967296.0 - 180.0; }
double latOf(std::uint32_t y) { return static_cast<double>(y) * 180.0 / 4294967296.0 - 90.0; }

// metersPerGlobe / 360, worked by hand: 40034194.83063774 / 360.
constexpr double kMetresPerDegree = 111206.09675177149;

const char* code(const char* text) { return com::kest::quor::base::TypeCode::lookup(true, text); }

class Construction : public ::testing::Test {
protected:
    Construction() : collection(new feature::FeatureCollection(str("kvdf"))) {}

    kvdf::TypeCodeInfo& activate(const char* typeCode, const char* type, double precision = 4.0) {
        kvdf::TypeCodeInfo& r = query.infos.getOrInsert(code(typeCode));
        r.toolkitType = str(type);
        r.loadShapes = true;
        r.precision = precision;
        return r;
    }

    template <std::uint32_t Kind>
    feature::FeaturePtr build(ScriptedView<Kind>& view) {
        const std::int64_t id = kvdf::constructFeature(query, collection, view, clip);
        return collection->getFeatureUnlocked(id);
    }

    // A ring of n points (0 .. n-1) closing on its start, at distinct positions.
    static Walk ring(std::int32_t n, std::uint32_t x0 = 0x80000000u) {
        Walk w;
        for (std::int32_t i = 0; i < n; ++i) w.push_back({i, access::Position{x0 + 1000u * static_cast<std::uint32_t>(i), 0xB0000000u + 7u * static_cast<std::uint32_t>(i)}});
        w.push_back(w.front());
        return w;
    }

    kvdf::FastKVDFQuery query{nullptr};
    feature::FeatureCollectionPtr collection;
    access::BoundingBoxRegion clip{access::Position{0x7F000000u, 0xAF000000u}, access::Position{0x81000000u, 0xB1000000u}};
};

std::vector<std::int8_t> kindsOf(const shape::DoubleGeometryShapePtr& s) {
    return std::vector<std::int8_t>(s->kinds->data, s->kinds->data + s->size);
}

TEST_F(Construction, AnAreaOfAtMostOneHundredInsertsIsAPlainGeometryInReferenceOrder) {
    activate("3102280", "area");
    ScriptedElement e;
    e.typeCode = code("3102280");
    e.box = access::BoundingBoxRegion(access::Position{0x80000000u, 0xB0000000u}, access::Position{0x80020000u, 0xB0001000u});
    Walk all = ring(99);  // 99 points and the start met again: 100 inserts
    // Reference order differs from walk order.
    std::swap(all[3], all[4]);
    e.starts = {all.front()};
    e.all = all;
    ScriptedView<3> view(e);
    const feature::FeaturePtr f = build(view);
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(lang::StringPtr(f->type)->toUTF8(), std::string("area"));
    const lang::ObjectPtr object = f->getShape().objectPtr();
    ASSERT_TRUE(lang::Object::instanceOf(object, shape::DoubleGeometryShape::classInfo().get()));
    EXPECT_FALSE(lang::Object::instanceOf(object, shape::DoubleGeometryMergeShape::classInfo().get()));
    const shape::DoubleGeometryShapePtr g(object);
    ASSERT_EQ(g->size, 99);
    for (std::int32_t i = 0; i < 99; ++i) {
        const access::Position p = ring(99)[static_cast<std::size_t>(i)].at;
        EXPECT_DOUBLE_EQ(g->x->data[i], lonOf(p.x)) << i;
        EXPECT_DOUBLE_EQ(g->y->data[i], latOf(p.y)) << i;
    }
    std::vector<std::int8_t> kinds(99, 5);
    kinds[0] = 3;
    EXPECT_EQ(kindsOf(g), kinds);
    EXPECT_DOUBLE_EQ(g->boxX, lonOf(0x80000000u));
    EXPECT_DOUBLE_EQ(g->boxY, latOf(0xB0000000u));
    EXPECT_DOUBLE_EQ(g->boxWidth, lonOf(0x80020000u) - lonOf(0x80000000u));
    EXPECT_DOUBLE_EQ(g->boxHeight, latOf(0xB0001000u) - latOf(0xB0000000u));
    EXPECT_TRUE(view.calls.empty()) << "a plain geometry reads no clipped points";
}

TEST_F(Construction, LargerAreasMergeRingStartsTheFirst101PointsAndTheClippedPoints) {
    activate("3102280", "area", 4.0);
    ScriptedElement e;
    e.typeCode = code("3102280");
    const Walk all = ring(150);
    e.starts = {all.front()};
    e.all = all;
    // New references, and one present already at another position.
    e.clipped = {{120, access::Position{1, 2}}, {50, access::Position{3, 4}}, {130, access::Position{5, 6}}};
    ScriptedView<3> view(e);
    const feature::FeaturePtr f = build(view);
    EXPECT_EQ(view.allRead, 101u) << "the full walk stops after 101 inserts";
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_TRUE(view.calls[0].clip.equals(clip));
    EXPECT_DOUBLE_EQ(view.calls[0].metres, kMetresPerDegree / 4.0);
    const lang::ObjectPtr object = f->getShape().objectPtr();
    ASSERT_TRUE(lang::Object::instanceOf(object, shape::DoubleGeometryMergeShape::classInfo().get()));
    const shape::DoubleGeometryMergeShapePtr m(object);
    ASSERT_EQ(m->size, 103);
    for (std::int32_t i = 0; i <= 100; ++i) EXPECT_EQ(m->ids->data[i], i);
    EXPECT_EQ(m->ids->data[101], 120);
    EXPECT_EQ(m->ids->data[102], 130);
    EXPECT_DOUBLE_EQ(m->x->data[50], lonOf(all[50].at.x)) << "a present point keeps its value";
    EXPECT_DOUBLE_EQ(m->x->data[101], lonOf(1));
    EXPECT_EQ(m->kinds->data[0], 3);
    EXPECT_EQ(m->kinds->data[101], 5);
}

TEST_F(Construction, ALaterLoadAddsOnlyNewReferencesAndRingStartsKeepTheirKinds) {
    activate("3102280", "area");
    ScriptedElement e;
    e.typeCode = code("3102280");
    e.box = access::BoundingBoxRegion(access::Position{0x80000000u, 0xB0000000u}, access::Position{0x80100000u, 0xB0100000u});
    // Two rings: 0 .. 69 and 128 .. 187, each closing on its start.
    Walk all = ring(70);
    Walk second = ring(60, 0x90000000u);
    for (auto& p : second) p.reference += 128;
    all.insert(all.end(), second.begin(), second.end());
    e.starts = {all.front(), second.front()};
    e.all = all;
    ScriptedView<3> first(e);
    const feature::FeaturePtr f = build(first);
    const shape::DoubleGeometryMergeShapePtr m(f->getShape().objectPtr());
    ASSERT_FALSE(m.isNull());
    const double boxX = m->boxX;
    const std::int32_t before = m->size;
    EXPECT_EQ(m->kinds->data[0], 3);

    ScriptedElement again = e;
    again.box = access::BoundingBoxRegion(access::Position{0, 0}, access::Position{1, 1});
    again.clipped = {{0, access::Position{9, 9}}, {128, access::Position{9, 9}}, {300, access::Position{0x80000040u, 0xB0000040u}}};
    ScriptedView<3> second_load(again);
    EXPECT_EQ(build(second_load), f);
    EXPECT_EQ(second_load.allRead, 0u) << "a merge shape is not read in full again";
    EXPECT_EQ(f->getShape().objectPtr(), lang::ObjectPtr(m)) << "the shape is updated in place";
    ASSERT_EQ(m->size, before + 1);
    EXPECT_DOUBLE_EQ(m->boxX, boxX) << "an existing merge shape keeps its box";
    std::int32_t at128 = -1;
    for (std::int32_t i = 0; i < m->size; ++i) {
        if (m->ids->data[i] == 128) at128 = i;
    }
    ASSERT_GE(at128, 0);
    EXPECT_EQ(m->kinds->data[0], 3);
    EXPECT_EQ(m->kinds->data[at128], 4);
    EXPECT_DOUBLE_EQ(m->x->data[0], lonOf(all[0].at.x));
    EXPECT_EQ(m->ids->data[m->size - 1], 300);
    EXPECT_DOUBLE_EQ(m->x->data[m->size - 1], lonOf(0x80000040u));
}

TEST_F(Construction, APlainAreaMetAgainKeepsItsShape) {
    activate("3102280", "area");
    ScriptedElement e;
    e.typeCode = code("3102280");
    e.all = ring(4);
    e.starts = {e.all.front()};
    ScriptedView<3> first(e);
    const feature::FeaturePtr f = build(first);
    const lang::ObjectPtr shapeBefore = f->getShape().objectPtr();
    ScriptedElement again = e;
    again.all = ring(4, 0x10000000u);
    ScriptedView<3> second(again);
    build(second);
    EXPECT_EQ(f->getShape().objectPtr(), shapeBefore);
    EXPECT_EQ(second.allRead, 0u);
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(Construction, TheAntimeridianPinMovesOnlyThePointAfterAJump) {
    activate("3102280", "area");
    ScriptedElement e;
    e.typeCode = code("3102280");
    // q = x / 0x3FFFFFFF: 0xC0000000 is in quarter 3, 0x10 and 0x20 in quarter 0.
    e.all = {{0, {0xC0000000u, 5}}, {1, {0x10u, 5}}, {2, {0x20u, 5}}, {3, {0xD0000000u, 5}}, {4, {0xE0000000u, 5}}};
    e.starts = {e.all.front()};
    ScriptedView<3> view(e);
    const shape::DoubleGeometryShapePtr g(build(view)->getShape().objectPtr());
    ASSERT_EQ(g->size, 5);
    const std::vector<double> expected = {lonOf(0xC0000000u), lonOf(0xFFFFFFFFu), lonOf(0x20u), lonOf(0u), lonOf(0xE0000000u)};
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(g->x->data[i], expected[static_cast<std::size_t>(i)]) << i;
}

TEST_F(Construction, TheClippedWalkPinsAreasButNotLines) {
    activate("3102280", "area");
    activate("31011050", "road");
    const Walk jump = {{500, {0xC0000000u, 5}}, {501, {0x10u, 5}}};
    ScriptedElement area;
    area.typeCode = code("3102280");
    area.all = ring(120);
    area.starts = {area.all.front()};
    area.clipped = jump;
    ScriptedElement line = area;
    line.typeCode = code("31011050");
    ScriptedView<3> a(area);
    ScriptedView<2> l(line);
    const shape::DoubleGeometryMergeShapePtr ma(build(a)->getShape().objectPtr());
    const shape::DoubleGeometryMergeShapePtr ml(build(l)->getShape().objectPtr());
    ASSERT_FALSE(ma.isNull());
    ASSERT_FALSE(ml.isNull());
    EXPECT_DOUBLE_EQ(ma->x->data[ma->size - 1], lonOf(0xFFFFFFFFu));
    EXPECT_DOUBLE_EQ(ml->x->data[ml->size - 1], lonOf(0x10u));
    EXPECT_EQ(ml->kinds->data[0], 2) << "a line starts with kind 2";
}

TEST_F(Construction, LevelValuesOfTheMapGroups) {
    struct Row {
        std::vector<std::optional<std::string>> values;
        std::optional<std::int32_t> level;
    };
    // strtol rules with base 0, saturating at 32 bits, worked by hand.
    const std::vector<Row> rows = {
        {{"0x10"}, 16},
        {{"12abc"}, 12},
        {{"abc"}, std::nullopt},
        {{std::nullopt}, std::nullopt},
        {{}, std::nullopt},
        {{"0x100000000"}, 2147483647},
        {{"010"}, 8},
        {{"7", "abc"}, 7},
        {{"3", "0x10", "x"}, 16},
    };
    activate("9000001", "poi");
    std::uint32_t number = 1;
    for (const Row& row : rows) {
        ScriptedElement e;
        e.typeCode = code("9000001");
        e.number = number++;
        e.levels = row.values;
        ScriptedView<1> view(e);
        const feature::FeaturePtr f = build(view);
        if (row.level) {
            EXPECT_EQ(f->getLevel(), *row.level);
            EXPECT_NE(f->flags & feature::Feature::isDisplay, 0);
        } else {
            EXPECT_EQ(f->flags & feature::Feature::hasLevel, 0);
        }
    }
}

TEST_F(Construction, TheFloorNameSetsALevelWithoutTheDisplayFlag) {
    struct Row {
        const char* text;
        std::optional<std::int32_t> level;
    };
    const std::vector<Row> rows = {{"0", std::nullopt}, {"abc", std::nullopt}, {"3", 3}, {"-2", -2}};
    activate("9000001", "poi");
    std::uint32_t number = 1;
    for (const Row& row : rows) {
        ScriptedElement e;
        e.typeCode = code("9000001");
        e.number = number++;
        e.namesByText["Ebene"] = row.text;
        ScriptedView<1> view(e);
        const feature::FeaturePtr f = build(view);
        if (row.level) {
            EXPECT_EQ(f->getLevel(), *row.level) << row.text;
            EXPECT_EQ(f->flags & feature::Feature::isDisplay, 0) << row.text;
        } else {
            EXPECT_EQ(f->flags & feature::Feature::hasLevel, 0) << row.text;
        }
    }
}

TEST_F(Construction, APointMetAgainGetsANewShapeAndKeepsItsProperties) {
    kvdf::TypeCodeInfo& r = activate("9000001", "poi");
    const char* nameType = com::kest::quor::base::internNameType("Ortsname");
    r.properties[nameType] = str("name");
    ScriptedElement e;
    e.typeCode = code("9000001");
    e.position = access::Position{0x80000000u, 0xC0000000u};
    e.names[nameType] = "Mitte";
    ScriptedView<1> first(e);
    const feature::FeaturePtr f = build(first);
    ScriptedElement again = e;
    again.position = access::Position{0x80001000u, 0xC0002000u};
    again.names[nameType] = "Anders";
    ScriptedView<1> second(again);
    EXPECT_EQ(build(second), f);
    const shape::DoublePointShapePtr p(f->getShape().objectPtr());
    EXPECT_DOUBLE_EQ(p->x, lonOf(0x80001000u));
    EXPECT_DOUBLE_EQ(p->y, latOf(0xC0002000u));
    EXPECT_EQ(lang::StringPtr(f->getProperties()->getProperty(str("name")))->toUTF8(), std::string("Mitte"));
}

TEST_F(Construction, OnewayOnlyForOneWayLinesAndNamelessFeaturesKeepTheSharedEmptySet) {
    activate("31011050", "road");
    ScriptedElement e;
    e.typeCode = code("31011050");
    e.all = {{0, {0x80000000u, 0xB0000000u}}, {0x7FFFFFFF, {0x80001000u, 0xB0000000u}}};
    e.starts = {e.all.front()};
    ScriptedElement oneWay = e;
    oneWay.number = 2;
    oneWay.oneWay = true;
    ScriptedView<2> plain(e);
    ScriptedView<2> directed(oneWay);
    const feature::FeaturePtr a = build(plain);
    const feature::FeaturePtr b = build(directed);
    EXPECT_EQ(a->getProperties().get(), static_cast<feature::props::PropertySet*>(feature::props::EmptyPropertySet::instance().get()));
    EXPECT_EQ(lang::StringPtr(b->getProperties()->getProperty(str("oneway")))->toUTF8(), std::string("yes"));
}

TEST_F(Construction, PropertiesFollowTheRecordsNameTypes) {
    kvdf::TypeCodeInfo& r = activate("3102280", "area");
    const char* street = com::kest::quor::base::internNameType("Strassenname");
    const char* place = com::kest::quor::base::internNameType("Ortsname");
    r.properties[street] = str("street");
    r.properties[place] = str("place");
    ScriptedElement e;
    e.typeCode = code("3102280");
    e.all = ring(3);
    e.starts = {e.all.front()};
    e.names[street] = "Hauptstra\xC3\x9F" "e";
    ScriptedView<3> view(e);
    const feature::FeaturePtr f = build(view);
    EXPECT_EQ(lang::StringPtr(f->getProperties()->getProperty(str("street")))->toUTF8(), std::string("Hauptstra\xC3\x9F" "e"));
    EXPECT_TRUE(f->getProperties()->getProperty(str("place")).isNull());
}

TEST_F(Construction, IdsCarryNumberMapIndexAndKind) {
    activate("3102280", "area");
    activate("31011050", "road");
    activate("9000001", "poi");
    ScriptedElement e;
    e.number = 0x89ABCDEFu;
    e.mapIndex = 2;
    e.all = ring(3);
    e.starts = {e.all.front()};
    e.typeCode = code("3102280");
    ScriptedView<3> area(e);
    EXPECT_EQ(kvdf::constructFeature(query, collection, area, clip), std::int64_t{0x0003'0002'89AB'CDEF});
    e.typeCode = code("31011050");
    ScriptedView<2> line(e);
    EXPECT_EQ(kvdf::constructFeature(query, collection, line, clip), std::int64_t{0x0002'0002'89AB'CDEF});
    e.typeCode = code("9000001");
    ScriptedView<1> point(e);
    EXPECT_EQ(kvdf::constructFeature(query, collection, point, clip), std::int64_t{0x0001'0002'89AB'CDEF});
    EXPECT_EQ(kvdf::featureId(0xFFFFFFFFu, 0xFFFF, 3), std::int64_t{0x0003FFFF'FFFFFFFF});
}

TEST_F(Construction, ACodeWithoutActiveRecordThrowsTheText) {
    activate("3102280", "area");
    query.infos.getOrInsert(code("31011050"));  // present but inactive
    for (const char* c : {"31011050", "55555555"}) {
        ScriptedElement e;
        e.typeCode = code(c);
        ScriptedView<2> view(e);
        try {
            kvdf::constructFeature(query, collection, view, clip);
            ADD_FAILURE() << "no exception for " << c;
        } catch (char* text) {
            EXPECT_STREQ(text, "no java type code given");
        }
        EXPECT_EQ(collection->getFeatureCount(), 0);
    }
}

}  // namespace
