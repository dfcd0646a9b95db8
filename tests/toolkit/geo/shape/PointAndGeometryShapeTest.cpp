#include <gtest/gtest.h>

#include "support/GeometryFixtures.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"

using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointPtr;
using com::kest::map::tarnel::geo::shape::DoubleGeometryShape;
using com::kest::map::tarnel::geo::shape::DoubleGeometryShapePtr;
using com::kest::map::tarnel::geo::shape::DoublePointShape;
using com::kest::map::tarnel::geo::shape::DoublePointShapePtr;
using com::kest::map::tarnel::geo::shape::Shape;
using com::kest::map::tarnel::geo::shape::ShapePtr;
using tolv::base::java::lang::ObjectPtr;
using velmo::test::geo::text;
namespace lang = tolv::base::java::lang;

namespace {

void expectBox(const BoundingBoxPtr& b, double x, double y, double w, double h) {
    EXPECT_TRUE(b->equals(BoundingBoxPtr(new BoundingBox(x, y, w, h)))) << text(b);
}

DoubleGeometryShapePtr triangle() {
    const DoubleGeometryShapePtr s(new DoubleGeometryShape());
    s->startArea(0, 0);
    s->lineTo(4, 0);
    s->lineTo(0, 3);
    return s;
}

// A class that declares Shape and provides none of its operations.
TOLV_DECLARE_PTR(Bare, lang::ObjectPtr);
class Bare : public lang::Extends<Bare, lang::Object, Shape> {
    TOLV_CLASS(Bare, "velmo.test.Bare", None)
};

}  // namespace

TEST(PointShapeTest, OnePointOfKindOne) {
    const DoublePointShapePtr p(new DoublePointShape(2.5, -1));
    const DoubleGeometryPtr g(new DoubleGeometry());
    for (int i = 0; i < 10; ++i) g->startLine(i, i);
    p->getGeometry(g);
    EXPECT_EQ(g->size, 1);
    EXPECT_EQ(g->kinds->data[0], DoubleGeometry::KIND_POINT);
    EXPECT_EQ(text(g), "2.5 -1 ");
    const DoubleGeometryPtr fresh(new DoubleGeometry());
    p->getGeometry(fresh);
    EXPECT_EQ(text(fresh), "2.5 -1 ");

    const BoundingBoxPtr box(new BoundingBox(9, 9, 9, 9));
    p->getBoundingBox(box);
    expectBox(box, 2.5, -1, 0, 0);
    EXPECT_EQ(p->isDoubleGeometry(), 0);
    EXPECT_EQ(text(p), "(2.5,-1)");
    const DoublePointShapePtr copy(p->clone());
    EXPECT_NE(copy.get(), p.get());
    EXPECT_TRUE(lang::Object::instanceOf(copy, DoublePointShape::classInfo().get()));
    EXPECT_TRUE(copy->equals(p));
}

TEST(PointShapeTest, EqualToPointsBothWays) {
    const DoublePointShapePtr s(new DoublePointShape(1, 2));
    const DoublePointPtr p(new DoublePoint(1, 2));
    EXPECT_TRUE(p->equals(s));
    EXPECT_TRUE(s->equals(p));
    EXPECT_FALSE(s->equals(DoublePointPtr(new DoublePoint(1, 3))));
    EXPECT_FALSE(s->equals(ObjectPtr()));
    EXPECT_FALSE(s->equals(BoundingBoxPtr(new BoundingBox(1, 2, 0, 0))));
}

TEST(GeometryShapeTest, CachedBoxIgnoresEditsUntilInvalidated) {
    const DoubleGeometryShapePtr s = triangle();
    const BoundingBoxPtr box(new BoundingBox());
    s->getBoundingBox(box);
    expectBox(box, 0, 0, 4, 3);
    s->lineTo(10, 10);
    s->getBoundingBox(box);
    expectBox(box, 0, 0, 4, 3);
    s->invalidateBoundingBox();
    s->getBoundingBox(box);
    expectBox(box, 0, 0, 10, 10);
    // Given values come back unchanged, whatever the points.
    s->setBoundingBox(-5, 7, 0.5, 1e9);
    s->getBoundingBox(box);
    expectBox(box, -5, 7, 0.5, 1e9);
    // A negative width means not computed again.
    s->setBoundingBox(1, 1, -1, 5);
    s->getBoundingBox(box);
    expectBox(box, 0, 0, 10, 10);
}

TEST(GeometryShapeTest, BoxOverNoPointsStaysUncomputed) {
    const DoubleGeometryShapePtr s(new DoubleGeometryShape());
    EXPECT_EQ(s->boxWidth, -1);
    const BoundingBoxPtr box(new BoundingBox(1, 2, 3, 4));
    s->getBoundingBox(box);
    EXPECT_TRUE(box->isEmpty());
    EXPECT_TRUE(box->equals(BoundingBoxPtr(new BoundingBox())));
    EXPECT_LT(s->boxWidth, 0);
    s->lineTo(3, 4);
    s->getBoundingBox(box);
    expectBox(box, 3, 4, 0, 0);
}

TEST(GeometryShapeTest, GeometryCopiesAndSharingCopies) {
    const DoubleGeometryShapePtr s = triangle();
    s->quadTo(1, 1, 2, 2);
    const DoubleGeometryPtr out(new DoubleGeometry());
    out->addPointPart(9, 9);
    s->getGeometry(out);
    EXPECT_EQ(text(out), "a 0 0 4 0 0 3 r 1 1 2 2 ");
    EXPECT_NE(out->x.get(), s->x.get());
    EXPECT_EQ(s->isDoubleGeometry(), 1);
    EXPECT_EQ(text(s), "a 0 0 4 0 0 3 r 1 1 2 2 ");

    // The copy shares the arrays and the cached box values until one side regrows.
    const BoundingBoxPtr box(new BoundingBox());
    s->getBoundingBox(box);
    const DoubleGeometryShapePtr copy(s->clone());
    ASSERT_NE(copy.get(), s.get());
    EXPECT_EQ(copy->size, s->size);
    EXPECT_EQ(copy->boxWidth, 4);
    s->x->data[0] = -1;
    EXPECT_EQ(copy->x->data[0], -1);
    while (s->x.get() == copy->x.get()) s->lineTo(7, 7);
    s->x->data[0] = -2;
    EXPECT_EQ(copy->x->data[0], -1);
    EXPECT_EQ(copy->size, 5);
}

TEST(ShapeInterfaceTest, CastsThroughTheRegisteredInterface) {
    const ObjectPtr point(new DoublePointShape(1, 2));
    const ObjectPtr geometry = triangle();
    const ShapePtr a(point);
    const ShapePtr b(geometry);
    EXPECT_EQ(a->isDoubleGeometry(), 0);
    EXPECT_EQ(b->isDoubleGeometry(), 1);
    const BoundingBoxPtr box(new BoundingBox());
    b->getBoundingBox(box);
    expectBox(box, 0, 0, 4, 3);
    EXPECT_EQ(a.getObject(), point.get());
    EXPECT_TRUE(lang::Object::instanceOfInterface(b, Shape::classInfo().get()));
    // A plain point is no shape.
    EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([] { ShapePtr s(ObjectPtr(new DoublePoint())); }),
              "<no exception>");
    // The interface's own bodies.
    const ShapePtr bare(ObjectPtr(new Bare()));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->isDoubleGeometry(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->getGeometry(DoubleGeometryPtr(new DoubleGeometry())); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->getBoundingBox(BoundingBoxPtr(new BoundingBox())); }));
}
