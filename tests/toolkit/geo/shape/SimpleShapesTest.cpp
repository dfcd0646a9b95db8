#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/geo/shape/DoubleGeometryMergeShape.h"
#include "toolkit/geo/shape/DoublePointBufferShape.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"
#include "toolkit/geo/shape/EmptyShape.h"

using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointPtr;
using com::kest::map::tarnel::geo::DoubleRefGeometry;
using com::kest::map::tarnel::geo::DoubleRefGeometryPtr;
using com::kest::map::tarnel::geo::shape::DoubleGeometryMergeShape;
using com::kest::map::tarnel::geo::shape::DoubleGeometryMergeShapePtr;
using com::kest::map::tarnel::geo::shape::DoublePointBufferShape;
using com::kest::map::tarnel::geo::shape::DoublePointBufferShapePtr;
using com::kest::map::tarnel::geo::shape::DoubleRefGeometryShape;
using com::kest::map::tarnel::geo::shape::DoubleRefGeometryShapePtr;
using com::kest::map::tarnel::geo::shape::EmptyShape;
using com::kest::map::tarnel::geo::shape::ShapePtr;
using velmo::test::geo::text;
namespace lang = tolv::base::java::lang;

namespace {

void expectBox(const BoundingBoxPtr& b, double x, double y, double w, double h) {
    EXPECT_TRUE(b->equals(BoundingBoxPtr(new BoundingBox(x, y, w, h)))) << text(b);
}

std::vector<std::int32_t> kindsOf(const DoubleGeometryPtr& g) {
    std::vector<std::int32_t> kinds;
    for (std::int32_t i = 0; i < g->size; ++i) kinds.push_back(g->kinds->data[i]);
    return kinds;
}

DoublePointBufferShapePtr bufferShape(std::int8_t type, const velmo::test::geo::Points& points) {
    const DoublePointBufferShapePtr s(new DoublePointBufferShape(type));
    for (const auto& [px, py] : points) s->addPoint(px, py);
    return s;
}

// Points of ids ids[i] at (id, -id), kind 5 after a first of kind 2.
DoubleGeometryMergeShapePtr mergeShape(const std::vector<std::int32_t>& ids, double shift = 0) {
    const DoubleGeometryMergeShapePtr s(new DoubleGeometryMergeShape());
    for (std::size_t i = 0; i < ids.size(); ++i) s->addPoint(ids[i], i == 0 ? 2 : 5, ids[i] + shift, -ids[i]);
    return s;
}

std::vector<std::int32_t> idsOf(const DoubleGeometryMergeShapePtr& s) {
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < s->size; ++i) ids.push_back(s->ids->data[i]);
    return ids;
}

}  // namespace

TEST(EmptyShapeTest, OneSharedShapeWithoutGeometry) {
    const auto& shape = EmptyShape::getInstance();
    EXPECT_EQ(shape.get(), EmptyShape::getInstance().get());
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->startLine(1, 1);
    shape->getGeometry(g);
    EXPECT_EQ(g->size, 0);
    const BoundingBoxPtr b(new BoundingBox(1, 2, 3, 4));
    shape->getBoundingBox(b);
    expectBox(b, lang::Double::MAX_VALUE, lang::Double::MAX_VALUE, -1, -1);
    EXPECT_EQ(shape->isDoubleGeometry(), 0);
    EXPECT_EQ(text(shape).rfind("com.kest.map.tarnel.geo.shape.EmptyShape@", 0), 0u) << text(shape);
    EXPECT_EQ(ShapePtr(lang::ObjectPtr(shape))->isDoubleGeometry(), 0);
}

TEST(PointBufferShapeTest, KindsByGeometryType) {
    struct Case {
        std::int8_t type;
        std::vector<std::int32_t> kinds;
    };
    // Another type writes no kinds: the geometry's earlier kinds 3, 6, 5 stay.
    const Case cases[] = {{1, {1, 1, 1}}, {2, {2, 5, 5}}, {3, {3, 5, 5}}, {0, {3, 6, 5}}, {7, {3, 6, 5}}};
    for (const Case& c : cases) {
        const DoublePointBufferShapePtr s = bufferShape(c.type, {{0, 0}, {1, 2}, {3, -1}});
        EXPECT_EQ(s->getGeometryType(), c.type);
        const DoubleGeometryPtr g(new DoubleGeometry());
        g->startArea(9, 9);
        g->quadTo(9, 9, 9, 9);
        g->lineTo(9, 9);
        s->getGeometry(g);
        EXPECT_EQ(g->size, 3);
        EXPECT_EQ(kindsOf(g), c.kinds) << static_cast<int>(c.type);
        EXPECT_EQ(g->x->data[2], 3);
        EXPECT_EQ(g->y->data[1], 2);
    }
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->startLine(1, 1);
    bufferShape(2, {})->getGeometry(g);
    EXPECT_EQ(g->size, 0);
    EXPECT_EQ(bufferShape(1, {})->isDoubleGeometry(), 0);
}

TEST(PointBufferShapeTest, StaleBoundsUntilInvalidated) {
    const DoublePointBufferShapePtr s = bufferShape(2, {{0, 0}, {2, 1}});
    const BoundingBoxPtr b(new BoundingBox());
    s->getBoundingBox(b);
    expectBox(b, 0, 0, 2, 1);
    s->addPoint(100, 100);
    s->getBoundingBox(b);
    expectBox(b, 0, 0, 2, 1);
    s->invalidateBounds();
    s->getBoundingBox(b);
    expectBox(b, 0, 0, 100, 100);
    // Without points the box stays empty and is computed again next time.
    const DoublePointBufferShapePtr none = bufferShape(1, {});
    none->getBoundingBox(b);
    EXPECT_TRUE(b->isEmpty());
    none->addPoint(3, 4);
    none->getBoundingBox(b);
    expectBox(b, 3, 4, 0, 0);
}

TEST(RefGeometryShapeTest, BoundsFollowThePointEdits) {
    const DoubleRefGeometryShapePtr s(new DoubleRefGeometryShape());
    s->startLine(0, 0);
    s->lineTo(2, 1);
    const BoundingBoxPtr b(new BoundingBox());
    s->getBoundingBox(b);
    expectBox(b, 0, 0, 2, 1);
    // Appends invalidate.
    s->lineTo(5, 5);
    s->getBoundingBox(b);
    expectBox(b, 0, 0, 5, 5);
    // setPoint moves the shared object in every geometry holding it, and invalidates.
    const DoubleRefGeometryPtr sharing(new DoubleRefGeometry(s));
    s->setPoint(2, -3, 8);
    EXPECT_EQ(text(sharing), "[2(0,0),5(2,1),5(-3,8)]");
    s->getBoundingBox(b);
    expectBox(b, -3, 0, 5, 8);
    s->remove(2, 1);
    s->getBoundingBox(b);
    expectBox(b, 0, 0, 2, 1);
    s->insertPoint(0, 1, 10, 10);
    s->getBoundingBox(b);
    expectBox(b, 0, 0, 10, 10);
    // clear and the kind rewrites do not invalidate.
    s->clear();
    s->getBoundingBox(b);
    expectBox(b, 0, 0, 10, 10);
    s->invalidateBounds();
    s->getBoundingBox(b);
    EXPECT_TRUE(b->isEmpty());

    const DoubleRefGeometryShapePtr t(new DoubleRefGeometryShape());
    t->startArea(1, 2);
    t->lineTo(3, 4);
    const DoubleGeometryPtr out(new DoubleGeometry());
    t->getGeometry(out);
    EXPECT_EQ(text(out), "a 1 2 3 4 ");
    EXPECT_EQ(t->isDoubleGeometry(), 0);
    t->getBoundingBox(b);
    const DoubleRefGeometryShapePtr copy(t->clone());
    EXPECT_EQ(copy->points.get(), t->points.get());
    EXPECT_EQ(copy->cachedBounds.width, 2);
}

TEST(MergeShapeTest, MergesByIdKeepingThisShapesPoints) {
    const DoubleGeometryMergeShapePtr s = mergeShape({1, 3, 5});
    s->merge(mergeShape({2, 3, 6}, 0.5));
    EXPECT_EQ(idsOf(s), (std::vector<std::int32_t>{1, 2, 3, 5, 6}));
    EXPECT_EQ(text(s), "SIZE=5 [ID:1(2,1,-1),ID:2(2,2.5,-2),ID:3(5,3,-3),ID:5(5,5,-5),ID:6(5,6.5,-6)]");
    // Empty sides: nothing changes but the box; an empty shape takes the other's points.
    const DoubleGeometryMergeShapePtr t = mergeShape({4, 8});
    t->setBoundingBox(1, 1, 1, 1);
    t->merge(DoubleGeometryMergeShapePtr(new DoubleGeometryMergeShape()));
    EXPECT_EQ(idsOf(t), (std::vector<std::int32_t>{4, 8}));
    EXPECT_LT(t->boxWidth, 0);
    const DoubleGeometryMergeShapePtr e(new DoubleGeometryMergeShape());
    e->merge(t);
    EXPECT_EQ(text(e), text(t));
    EXPECT_EQ(idsOf(t), (std::vector<std::int32_t>{4, 8}));

    const DoubleGeometryMergeShapePtr one(new DoubleGeometryMergeShape());
    one->addPoint(7, 2, 1.5, 0);
    EXPECT_EQ(text(one), "SIZE=1 [ID:7(2,1.5,0)]");
    EXPECT_EQ(one->isDoubleGeometry(), 1);
}

// A merge with itself or with a copy sharing its arrays gives what a separate equal shape gives.
TEST(MergeShapeTest, MergeWithItselfOrASharingCopy) {
    const DoubleGeometryMergeShapePtr expected = mergeShape({1, 4, 9});
    expected->merge(mergeShape({1, 4, 9}));
    const DoubleGeometryMergeShapePtr self = mergeShape({1, 4, 9});
    self->merge(self);
    EXPECT_EQ(text(self), text(expected));
    const DoubleGeometryMergeShapePtr shared = mergeShape({1, 4, 9});
    const DoubleGeometryMergeShapePtr copy(shared->clone());
    EXPECT_EQ(copy->ids.get(), shared->ids.get());
    shared->merge(copy);
    EXPECT_EQ(text(shared), text(expected));

    // With other ids in a sharing copy: the copy's points as they were before the merge.
    const DoubleGeometryMergeShapePtr a = mergeShape({2, 6});
    const DoubleGeometryMergeShapePtr b(a->clone());
    b->ids->data[0] = 3;
    b->ids->data[1] = 7;
    a->merge(b);
    EXPECT_EQ(idsOf(a), (std::vector<std::int32_t>{3, 7}));
}

TEST(MergeShapeTest, CapacityFollowsForIds) {
    const DoubleGeometryMergeShapePtr s = mergeShape({1, 2, 3});
    EXPECT_EQ(s->ids->length, s->x->length);
    s->setCapacity(2);
    EXPECT_EQ(s->size, 2);
    EXPECT_EQ(s->ids->length, 2);
    EXPECT_EQ(idsOf(s), (std::vector<std::int32_t>{1, 2}));
    s->merge(mergeShape({0, 5, 6, 7, 8}));
    EXPECT_EQ(idsOf(s), (std::vector<std::int32_t>{0, 1, 2, 5, 6, 7, 8}));
    EXPECT_GE(s->ids->length, 7);
    EXPECT_EQ(s->ids->length, s->kinds->length);
}

TEST(SimpleShapesTest, PointBufferShapeCannotBeMadeByName) {
    const lang::ClassPtr c = lang::Class::forName(lang::String::fromUTF8("com.kest.map.tarnel.geo.shape.DoublePointBufferShape"));
    EXPECT_TRUE(c->newInstance().isNull());
}
