#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/sdf/SDFFeatureFactory.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/shape/DoublePointBufferShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;
using ::com::kest::map::tarnel::feature::FeaturePtr;
using ::com::kest::map::tarnel::feature::sdf::SDFFeatureFactory;
using ::com::kest::sdf::SDFNodePtr;
using velmo::test::failureOf;
using velmo::test::parsedText;
using velmo::test::str;
using velmo::test::utf8;

using Points = std::vector<std::pair<double, double>>;

// What a feature turned into: its geometry kind ("point", "line", "area"), points and properties.
struct Made {
    std::string kind;
    Points points;
    std::vector<std::pair<std::string, std::string>> properties;
};

Made describe(const FeaturePtr& f) {
    Made out;
    if (lang::Object::instanceOf(f->shape.objectPtr(), geo::shape::DoublePointShape::classInfo().get())) {
        const geo::shape::DoublePointShapePtr p(f->shape.objectPtr());
        out.kind = "point";
        out.points.emplace_back(p->x, p->y);
    } else {
        const geo::shape::DoublePointBufferShapePtr b(f->shape.objectPtr());
        out.kind = b->getGeometryType() == 2 ? "line" : b->getGeometryType() == 3 ? "area" : "other";
        for (std::int32_t i = 0; i < b->size; ++i) out.points.emplace_back((*b->x)[i], (*b->y)[i]);
        EXPECT_EQ(b->x->length, b->size) << "capacity trimmed to the size";
    }
    for (const char* key : {"name", "ref", "id", "type", "polygon", "polyline", "composite", "point"}) {
        const lang::ObjectPtr v = f->properties->getProperty(str(key));
        if (!v.isNull()) out.properties.emplace_back(key, utf8(v->toString()));
    }
    return out;
}

FeaturePtr featureOf(const std::string& body) {
    return SDFFeatureFactory::createFeature(SDFNodePtr(parsedText("f = { " + body + " }")->getNode(str("f"))));
}

std::string failureFor(const std::string& body) {
    return failureOf<lang::ExceptionPtr>([&] { featureOf(body); });
}

TEST(SDFFeatureFactoryTest, NodesBecomeFeatures) {
    struct Case {
        std::string body;
        Made expected;
    };
    const Case cases[] = {
        // "point" wins; "polygon" is neither shape nor property.
        {"type = \"poi\" polygon = \"0 0 1 1 2 0\" point = \"7.5 49.2\"", {"point", {{7.5, 49.2}}, {}}},
        {"type = \"poi\" point = \"7.5,49.2\"", {"point", {{7.5, 49.2}}, {}}},
        {"type = \"poi\" point = \"(7.5, 49.2)\"", {"point", {{7.5, 49.2}}, {}}},
        {"type = \"poi\" point = \"1 2 3\"", {"point", {{1, 2}}, {}}},
        {"type = \"road\" polyline = \"(0,0) (10,0) (10,10)\"", {"line", {{0, 0}, {10, 0}, {10, 10}}, {}}},
        {"type = \"road\" polyline = \"\"", {"line", {}, {}}},
        {"type = \"road\" polyline = \"\t(1\n2)\"", {"line", {{1, 2}}, {}}},
        {"type = \"lake\" polygon = \"0 0 4 0 4 3\"", {"area", {{0, 0}, {4, 0}, {4, 3}}, {}}},
        {"type = \"lake\" polyline = \"0 0 1 1\" polygon = \"5 5 6 6\"", {"line", {{0, 0}, {1, 1}}, {}}},
        // Plain keys are properties; "id", "type" and "composite" are not.
        {"id = \"7\" type = \"road\" name = \"Hauptstr.\" ref = \"B 3\" composite = { x = \"1\" } point = \"1 2\"",
         {"point", {{1, 2}}, {{"name", "Hauptstr."}, {"ref", "B 3"}}}},
    };
    for (const Case& c : cases) {
        const Made got = describe(featureOf(c.body));
        EXPECT_EQ(got.kind, c.expected.kind) << c.body;
        EXPECT_EQ(got.points, c.expected.points) << c.body;
        EXPECT_EQ(got.properties, c.expected.properties) << c.body;
    }
}

TEST(SDFFeatureFactoryTest, AWordTokenConvertsAsTheRuntimeParsesIt) {
    const Made got = describe(featureOf("type = \"poi\" point = \"abc 2\""));
    ASSERT_EQ(got.points.size(), 1u);
    const double expected = lang::Double::parseDouble(str("abc"));
    if (expected != expected) {
        EXPECT_NE(got.points[0].first, got.points[0].first);
    } else {
        EXPECT_EQ(got.points[0].first, expected);
    }
    EXPECT_EQ(got.points[0].second, 2.0);
}

TEST(SDFFeatureFactoryTest, IdsAndTypes) {
    EXPECT_EQ(featureOf("id = \"42\" type = \"a\" point = \"0 0\"")->id, 42);
    EXPECT_EQ(featureOf("type = \"a\" point = \"0 0\"")->id, -1);
    EXPECT_EQ(utf8(featureOf("type = \"a\" point = \"0 0\"")->type), "a");
}

TEST(SDFFeatureFactoryTest, FailuresNameTheNodeAndTheText) {
    const std::pair<std::string, std::string> cases[] = {
        {"type = \"a\" composite = { }", "property point, polygon, or polyline must be specified"},
        // The type is read before the geometry.
        {"point = \"1 2\"", "property 'type' not found"},
        {"composite = { }", "property 'type' not found"},
        {"type = \"a\" point = \"1\"", "Could not parse point from '1'"},
        {"type = \"a\" point = \"\"", "Could not parse point from ''"},
        {"type = \"a\" polyline = \"(0,0) (10,0) (10,\"", "Could not parse polyline from '(0,0) (10,0) (10,'"},
        {"type = \"a\" polygon = \"1 2 3\"", "Could not parse polygon from '1 2 3'"},
        // A carriage return is no delimiter: "1\r2" is one token, the second number is missing.
        {"type = \"a\" point = \"1\r2\"", "Could not parse point from '1\r2'"},
        {"type = \"a\" point = \"1 2\" name = { x = \"1\" }", "property 'name' is not atomic"},
    };
    for (const auto& [body, message] : cases) {
        const std::string got = failureFor(body);
        EXPECT_NE(got.find(message), std::string::npos) << body << " gave " << got;
        EXPECT_NE(got.find("'f'"), std::string::npos) << "names the node: " << got;
    }
}

TEST(SDFFeatureFactoryTest, ReservedKeysAndDelimiters) {
    EXPECT_EQ(utf8(SDFFeatureFactory::DELIMITERS()), " ,\n\t()");
    for (const char* key : {"point", "polygon", "polyline", "composite", "id", "type"}) {
        EXPECT_TRUE(SDFFeatureFactory::isReservedKey(str(key))) << key;
    }
    for (const char* key : {"Point", "name", "ID", "types", ""}) EXPECT_FALSE(SDFFeatureFactory::isReservedKey(str(key))) << key;
}

TEST(SDFFeatureFactoryTest, ParsersFillWhatTheyAreGiven) {
    const geo::DoublePointPtr p(new geo::DoublePoint(9, 9));
    SDFFeatureFactory::parsePoint(str("3 -4.25 x"), p);
    EXPECT_EQ(p->x, 3.0);
    EXPECT_EQ(p->y, -4.25);
    const geo::DoublePointBufferPtr b(new geo::DoublePointBuffer());
    b->addPoint(5, 5);
    SDFFeatureFactory::parsePointBuffer(str("1e1,2 (3,4)"), b);
    ASSERT_EQ(b->size, 2);
    EXPECT_EQ((*b->x)[0], 10.0);
    EXPECT_EQ((*b->y)[1], 4.0);
    EXPECT_NE(failureOf<lang::ExceptionPtr>([&] { SDFFeatureFactory::parsePoint(str("1"), p); }), "<no exception>");
}

TEST(SDFFeatureFactoryTest, CoordinatesIgnoreTheHostLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 not installed";
    const Made got = describe(featureOf("type = \"poi\" point = \"7.5 49.2\""));
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(got.points, (Points{{7.5, 49.2}}));
}

}  // namespace
