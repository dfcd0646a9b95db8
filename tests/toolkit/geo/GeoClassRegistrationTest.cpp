#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(GeoClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* shape = "com.kest.map.tarnel.geo.shape.Shape";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.geo.DoublePoint", object, nullptr, true},
        {"com.kest.map.tarnel.geo.DoublePointBuffer", object, nullptr, true},
        {"com.kest.map.tarnel.geo.BoundingBox", object, nullptr, true},
        {"com.kest.map.tarnel.geo.DoubleGeometry", "com.kest.map.tarnel.geo.DoublePointBuffer", nullptr, true},
        {"com.kest.map.tarnel.geo.GeometryUtils", object, nullptr, false},
        {"com.kest.map.tarnel.geo.shape.Shape", "tolv.base.java.lang.Interface", nullptr, false},
        {"com.kest.map.tarnel.geo.shape.DoublePointShape", "com.kest.map.tarnel.geo.DoublePoint", shape, true},
        {"com.kest.map.tarnel.geo.shape.DoubleGeometryShape", "com.kest.map.tarnel.geo.DoubleGeometry", shape, true},
        {"com.kest.map.tarnel.geo.MathUtils", object, nullptr, true},
        {"com.kest.map.tarnel.geo.OffsetDouble", object, nullptr, true},
        {"com.kest.map.tarnel.geo.OffsetInt", object, nullptr, true},
        {"com.kest.map.tarnel.geo.Interval", object, nullptr, true},
        {"com.kest.map.tarnel.geo.AffineMatrix", object, nullptr, true},
        {"com.kest.map.tarnel.geo.PerspectiveMatrix", object, nullptr, true},
        {"com.kest.map.tarnel.geo.DoubleRefPointBuffer", object, nullptr, true},
        {"com.kest.map.tarnel.geo.DoubleRefGeometry", "com.kest.map.tarnel.geo.DoubleRefPointBuffer", nullptr, true},
        {"com.kest.map.tarnel.geo.BoundingRegion", object, shape, true},
        {"com.kest.map.tarnel.geo.shape.EmptyShape", object, shape, true},
        {"com.kest.map.tarnel.geo.shape.DoublePointBufferShape", "com.kest.map.tarnel.geo.DoublePointBuffer", shape, false},
        {"com.kest.map.tarnel.geo.shape.DoubleRefGeometryShape", "com.kest.map.tarnel.geo.DoubleRefGeometry", shape, true},
        {"com.kest.map.tarnel.geo.alg.BBClippingEngine", object, nullptr, true},
        {"com.kest.map.tarnel.geo.alg.Generalizer", object, nullptr, false},
        {"com.kest.map.tarnel.geo.Projection", object, "com.kest.map.tarnel.util.sdf.Initializable", true},
        {"com.kest.map.tarnel.geo.ProjectionProj4", "com.kest.map.tarnel.geo.Projection", nullptr, true},
        {"com.kest.map.tarnel.geo.alg.PolylineShifter", object, nullptr, true},
        {"com.kest.map.tarnel.geo.alg.PolylineSplitter", object, nullptr, true},
        // Shape comes with its superclass.
        {"com.kest.map.tarnel.geo.shape.DoubleGeometryMergeShape", "com.kest.map.tarnel.geo.shape.DoubleGeometryShape",
         nullptr, true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
    namespace lang = tolv::base::java::lang;
    const lang::ClassPtr merge = lang::Class::forName(lang::String::fromUTF8(
        "com.kest.map.tarnel.geo.shape.DoubleGeometryMergeShape"));
    EXPECT_TRUE(lang::Class::forName(lang::String::fromUTF8(shape))->isInstance(merge->newInstance()));
}
