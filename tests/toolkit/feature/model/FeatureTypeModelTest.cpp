#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sdf/SDFNode.h"
#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/model/FeatureDescription.h"
#include "toolkit/feature/model/FeatureTypeModel.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/feature/props/EmptyPropertySet.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::Feature;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::model::FeatureDescription;
using com::kest::map::tarnel::feature::model::FeatureDescriptionPtr;
using com::kest::map::tarnel::feature::model::FeatureTypeModel;
using com::kest::map::tarnel::feature::model::FeatureTypeModelPtr;
using com::kest::map::tarnel::feature::model::PropertyDescriptionPtr;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;
using com::kest::map::tarnel::feature::props::EmptyPropertySet;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::sdf::SDFNodePtr;
using velmo::test::failureOf;
using velmo::test::parsedText;
using velmo::test::str;
using velmo::test::utf8;

namespace {

FeatureTypeModelPtr modelOf(const std::string& text) {
    const FeatureTypeModelPtr m(new FeatureTypeModel());
    m->init(parsedText(text), StreamLocatorPtr());
    return m;
}

std::set<std::string> textsOf(const util::EnumerationPtr& e) {
    std::set<std::string> out;
    while (e->hasMoreElements()) out.insert(utf8(lang::StringPtr(e->nextElement())));
    return out;
}

// The error report of the node at path of the tree: qualified name, message, position.
std::string reportAt(const SDFNodePtr& root, const char* path, const std::string& message) {
    const SDFNodePtr node = root->getNode(str(path));
    const std::string position = utf8(node->getPosition());
    return "In SDFNodeBase '" + std::string(path) + "': " + message + (position.empty() ? "" : " (" + position + ")");
}

const char* const kRoads =
    "Road = { displayName = \"Roads/Main roads\" geometryType = \"single-line\" description = \"paved\" "
    "  properties = { name = { } lanes = { type = \"number\" min = \"1\" } } } "
    "Poi = { geometryType = \"single-point\" } "
    "Lake = { displayName = \"Lakes\" geometryType = \"single-area\" }";

}  // namespace

TEST(FeatureTypeModelTest, ReadsTypesWithTheirProperties) {
    const FeatureTypeModelPtr m = modelOf(kRoads);
    const FeatureDescriptionPtr road = m->getDescription(str("Road"));
    ASSERT_FALSE(road.isNull());
    EXPECT_EQ(utf8(road->getType()), "Road");
    EXPECT_EQ(utf8(road->getDisplayName()), "Roads/Main roads");
    EXPECT_EQ(utf8(road->getDescription()), "paved");
    EXPECT_EQ(road->getGeometryType(), FeatureDescription::SINGLE_LINE);
    EXPECT_EQ(m->getDescriptionByDisplayName(str("Roads/Main roads")).get(), road.get());
    const PropertyDescriptionPtr lanes = road->getPropertyDescription(str("lanes"));
    ASSERT_FALSE(lanes.isNull());
    EXPECT_EQ(lanes->getMin(), 1);
    EXPECT_TRUE(road->getPropertyDescription(str("width")).isNull());
    std::set<std::string> names;
    const util::EnumerationPtr all = road->getPropertyDescriptions();
    while (all->hasMoreElements()) names.insert(utf8(PropertyDescriptionPtr(all->nextElement())->getName()));
    EXPECT_EQ(names, (std::set<std::string>{"lanes", "name"}));

    const FeatureDescriptionPtr poi = m->getDescription(str("Poi"));
    EXPECT_EQ(utf8(poi->getDisplayName()), "Poi");  // the type name stands in
    EXPECT_TRUE(poi->getDescription().isNull());
    EXPECT_EQ(poi->getGeometryType(), FeatureDescription::SINGLE_POINT);
    EXPECT_FALSE(poi->getPropertyDescriptions()->hasMoreElements());
    EXPECT_EQ(m->getDescription(str("Lake"))->getGeometryType(), FeatureDescription::SINGLE_AREA);

    EXPECT_EQ(textsOf(m->getTypes()), (std::set<std::string>{"Lake", "Poi", "Road"}));
    EXPECT_EQ(textsOf(m->getDisplayNames()), (std::set<std::string>{"Lakes", "Poi", "Roads/Main roads"}));
    std::set<std::string> described;
    const util::EnumerationPtr d = m->getDescriptions();
    while (d->hasMoreElements()) described.insert(utf8(FeatureDescriptionPtr(d->nextElement())->getType()));
    EXPECT_EQ(described, (std::set<std::string>{"Lake", "Poi", "Road"}));
    EXPECT_TRUE(m->getDescription(str("River")).isNull());
    EXPECT_TRUE(m->getDescriptionByDisplayName(str("Road")).isNull());

    const FeatureTypeModelPtr copy(new FeatureTypeModel(*m));
    EXPECT_EQ(copy->byType.get(), m->byType.get());
    EXPECT_EQ(copy->byDisplayName.get(), m->byDisplayName.get());
}

TEST(FeatureTypeModelTest, ShortDisplayName) {
    struct Case {
        const char* displayName;
        const char* expected;
    };
    const Case cases[] = {
        {"Roads/Main roads", "Main roads"}, {"Roads", "Roads"}, {"a/b/c", "c"}, {"Roads/", ""}, {"/x", "x"},
    };
    for (const Case& c : cases) {
        const FeatureDescriptionPtr d(new FeatureDescription());
        d->displayName = str(c.displayName);
        EXPECT_EQ(utf8(d->getShortDisplayName()), c.expected) << c.displayName;
    }
}

TEST(FeatureTypeModelTest, ConfigurationErrorsNameTheNode) {
    struct Case {
        const char* text;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"T = { geometryType = \"Single-Point\" }", "T", "unknown geometry type 'Single-Point'"},
        {"T = { geometryType = \"area\" }", "T", "unknown geometry type 'area'"},
        {"T = { displayName = \"x\" }", "T", "property 'geometryType' not found"},
        {"T = { geometryType = \"single-point\" properties = { n = { minLength = \"3\" } } }", "T.properties.n",
         "missing default value (minimal text length is not 0)"},
        {"T = { geometryType = \"single-point\" properties = { n = { type = \"enumeration\" values = \"a\" } } }",
         "T.properties.n", "at least two enumeration values need to be specified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SDFNodePtr root = parsedText(c.text);
        const FeatureTypeModelPtr m(new FeatureTypeModel());
        EXPECT_EQ(failureOf<lang::ExceptionPtr>([&] { m->init(root, StreamLocatorPtr()); }),
                  reportAt(root, c.path, c.message));
    }
}

// The first error ends the init; the types read before it stay.
TEST(FeatureTypeModelTest, FailedInitKeepsTheTypesReadBefore) {
    const SDFNodePtr root = parsedText(
        "A = { geometryType = \"single-point\" } B = { geometryType = \"single-line\" } "
        "Bad = { geometryType = \"none\" } C = { geometryType = \"single-area\" } D = { geometryType = \"single-point\" }");
    std::set<std::string> before;
    const util::EnumerationPtr keys = root->keys();
    while (keys->hasMoreElements()) {
        const std::string key = utf8(lang::StringPtr(keys->nextElement()));
        if (key == "Bad") break;
        before.insert(key);
    }
    const FeatureTypeModelPtr m(new FeatureTypeModel());
    EXPECT_NE(failureOf<lang::ExceptionPtr>([&] { m->init(root, StreamLocatorPtr()); }), "<no exception>");
    EXPECT_EQ(textsOf(m->getTypes()), before);
}

TEST(FeatureTypeModelTest, InitAgainEmptiesTypesButKeepsOldDisplayNames) {
    const FeatureTypeModelPtr m = modelOf(
        "A = { displayName = \"Shared\" geometryType = \"single-point\" } "
        "C = { displayName = \"Old\" geometryType = \"single-point\" }");
    const FeatureDescriptionPtr oldC = m->getDescription(str("C"));
    m->init(parsedText("B = { displayName = \"Shared\" geometryType = \"single-line\" }"), StreamLocatorPtr());
    EXPECT_EQ(textsOf(m->getTypes()), (std::set<std::string>{"B"}));
    EXPECT_EQ(m->getDescriptionByDisplayName(str("Shared")).get(), m->getDescription(str("B")).get());
    EXPECT_EQ(m->getDescriptionByDisplayName(str("Old")).get(), oldC.get());
}

TEST(FeatureTypeModelTest, InitFeatureSetsTypeAndNonOptionalDefaults) {
    const FeatureTypeModelPtr m = modelOf(
        "Shop = { geometryType = \"single-point\" properties = { "
        "  name = { } note = { optional = \"true\" default = \"n/a\" } "
        "  floors = { type = \"number\" min = \"1\" } open = { type = \"boolean\" } "
        "  kind = { type = \"enumeration\" values = \"food|tools\" } brand = { type = \"constant\" value = \"K\" } } }");
    const FeatureDescriptionPtr shop = m->getDescription(str("Shop"));

    // A new feature holds the shared empty set, which refuses writes: it gets its own set.
    const FeaturePtr fresh(new Feature());
    ASSERT_EQ(fresh->properties.get(), EmptyPropertySet::instance().get());
    shop->initFeature(fresh);
    EXPECT_EQ(utf8(fresh->type), "Shop");
    ASSERT_NE(fresh->properties.get(), EmptyPropertySet::instance().get());
    EXPECT_EQ(EmptyPropertySet::instance()->size(), 0);
    const auto value = [&](const FeaturePtr& f, const char* key) {
        const lang::ObjectPtr v = f->properties->getProperty(str(key));
        return v.isNull() ? std::string("<absent>") : utf8(lang::StringPtr(v));
    };
    EXPECT_EQ(value(fresh, "name"), "");
    EXPECT_EQ(value(fresh, "floors"), "1");
    EXPECT_EQ(value(fresh, "open"), "false");
    EXPECT_EQ(value(fresh, "kind"), "food");
    EXPECT_EQ(value(fresh, "brand"), "K");
    EXPECT_EQ(value(fresh, "note"), "<absent>");  // optional: no default

    // An own set is written in place; an optional value stays as it is.
    const FeaturePtr held(new Feature());
    const ArrayPropertySetPtr set(new ArrayPropertySet());
    set->setProperty(str("note"), str("keep"));
    set->setProperty(str("name"), str("old"));
    held->properties = set;
    shop->initFeature(held);
    EXPECT_EQ(held->properties.get(), set.get());
    EXPECT_EQ(value(held, "note"), "keep");
    EXPECT_EQ(value(held, "name"), "");
}
