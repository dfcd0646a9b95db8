#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "debug/Debug.h"
#include "support/CapturingLogWriter.h"
#include "support/FeatureBuilder.h"
#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/FeatureSorter.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/layout/labeling/LabelGeneratorMap.h"
#include "toolkit/layout/street/FeatureLabelGeneratorEntry.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace geo = com::kest::map::tarnel::geo;
namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace street = com::kest::map::tarnel::layout::street;
using com::kest::debug::Debug;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using street::StreetMapLayerFeature;
using street::StreetMapLayerFeaturePtr;
using velmo::test::CapturingLogWriter;
using velmo::test::CapturingLogWriterPtr;
using velmo::test::FeatureBuilder;
using velmo::test::parsedText;
using velmo::test::str;
using velmo::test::utf8;

namespace {

using Ctx = StreetMapLayerFeature::ContextPtr;
using Eng = StreetMapLayerFeature::EnginePtr;

// A feature layer that counts its style set-ups.
class CountingFeatureLayer;
using CountingFeatureLayerPtr = ::tolv::base::java::lang::TypedPtr<CountingFeatureLayer, StreetMapLayerFeaturePtr>;
class CountingFeatureLayer : public lang::Extends<CountingFeatureLayer, StreetMapLayerFeature> {
    TOLV_CLASS(CountingFeatureLayer, "velmo.test.CountingFeatureLayer", None)
public:
    void initStyle(const com::kest::sdf::SDFNodePtr& node, const StreamLocatorPtr& locator) override {
        ++initStyleCalls;
        StreetMapLayerFeature::initStyle(node, locator);
    }
    std::int32_t initStyleCalls = 0;
};

// A generator table that counts lookups and knows no generator.
class CountingGeneratorMap;
using CountingGeneratorMapPtr = ::tolv::base::java::lang::TypedPtr<CountingGeneratorMap, labeling::LabelGeneratorMapPtr>;
class CountingGeneratorMap : public lang::Extends<CountingGeneratorMap, labeling::LabelGeneratorMap> {
    TOLV_CLASS(CountingGeneratorMap, "velmo.test.CountingGeneratorMap", None)
public:
    labeling::LabelGeneratorPtr getLabelGenerator(const lang::StringPtr&) override {
        ++lookups;
        return labeling::LabelGeneratorPtr();
    }
    std::int32_t lookups = 0;
};

// A 20 × 20 pixel view of the map square (0, 0) .. (20, 20): one pixel per unit.
DrawPointTransformationPtr squareView() {
    const lang::TypedPtr<LinearPointTransformation, DrawPointTransformationPtr> t(new LinearPointTransformation());
    t->autoAdjustByLatitude = false;
    t->setOutput(0, 0, 20, 20);
    t->setView(10, 10, 20);
    return t;
}

// A real database holding one collection, disposed when the test ends.
class FeatureLayerTest : public ::testing::Test {
protected:
    FeatureLayerTest() : db(new feature::FeatureDatabase()), collection(new feature::FeatureCollection(str("c"))) {
        db->addCollection(collection);
    }
    ~FeatureLayerTest() override {
        Debug::setLogWriter(com::kest::debug::LogWriterPtr());
        db->dispose();
    }

    StreetMapLayerFeaturePtr layerOf(const std::string& sdf) {
        const StreetMapLayerFeaturePtr layer(new StreetMapLayerFeature());
        layer->setName(str("roads"));
        layer->init(parsedText(sdf), StreamLocatorPtr());
        layer->setFeatureDatabase(db);
        return layer;
    }

    // Diagonal unit segments of the type from (x0, y0) on, one unit apart along x.
    void addSegments(const char* type, std::int32_t n, double x0, double y0, std::int64_t firstId) {
        for (std::int32_t i = 0; i < n; ++i) {
            collection->add(FeatureBuilder::line({{x0 + i, y0}, {x0 + i + 1, y0 + 1}}).id(firstId + i).type(type).build());
        }
    }

    const feature::FeatureDatabasePtr db;
    const feature::FeatureCollectionPtr collection;
};

std::vector<std::string> typesOf(const StreetMapLayerFeature::SelectorsPtr& selectors) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < selectors->length; ++i) {
        const feature::FeatureSelectorPtr s = (*selectors)[i];
        out.push_back(s->type.isNull() ? "null" : utf8(s->type));
    }
    return out;
}

std::vector<std::string> textsOf(const tolv::base::java::util::VectorPtr& v) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < v->size(); ++i) out.push_back(utf8(lang::StringPtr(v->elementAt(i))));
    return out;
}

}  // namespace

// Only "," and ";" delimit, so a blank after a comma begins the next type name; "type" comes last.
TEST_F(FeatureLayerTest, SelectorsFromTheFeaturesNode) {
    struct Case {
        const char* sdf;
        std::vector<std::string> types;
        std::vector<std::string> loadProperties;
    };
    const Case cases[] = {
        {"features = { types = [ \"a,b\" \"c\" ] type = \"d\" }", {"a", "b", "c", "d"}, {}},
        {"features = { types = [ \"a, b\" ] }", {"a", " b"}, {}},
        {"features = { type = \"road;rail\" loadProperties = \"name;ref,name\" }", {"road", "rail"}, {"name", "ref"}},
        // Without a type list the properties are not read.
        {"features = { pattern = \"type = road, kind = main\" loadProperties = \"name\" }", {"road"}, {}},
        {"enabled = \"true\"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdf);
        const StreetMapLayerFeaturePtr layer = layerOf(c.sdf);
        EXPECT_EQ(typesOf(layer->selectors), c.types);
        EXPECT_EQ(textsOf(layer->loadPropertyNames), c.loadProperties);
        ASSERT_EQ(layer->loadRequests->length, layer->selectors->length);
        for (std::int32_t i = 0; i < layer->loadRequests->length; ++i) {
            EXPECT_EQ(utf8((*layer->loadRequests)[i]->type), c.types[static_cast<std::size_t>(i)]);
        }
    }
    const StreetMapLayerFeaturePtr patterned = layerOf("features = { pattern = \"type = road, kind = main\" }");
    EXPECT_EQ(utf8((*patterned->selectors)[0]->getPropertyValue(str("kind"))), "main");
}

TEST_F(FeatureLayerTest, BadFeaturesNodesFailInit) {
    const auto failure = [&](const char* sdf) {
        return velmo::test::failureOf<lang::ExceptionPtr>([&] { layerOf(sdf); });
    };
    EXPECT_NE(failure("features = { types = [ \"a\" [ \"b\" ] ] }").find("element 1 of 'types' is not atomic"),
              std::string::npos);
    EXPECT_NE(failure("features = { loadProperties = \"name\" }").find("property 'pattern' not found"),
              std::string::npos);
}

// Without "features" nothing is kept for the style set-up and "featureDensity" is not read.
TEST_F(FeatureLayerTest, NoFeaturesNodeKeepsNothing) {
    const StreetMapLayerFeaturePtr layer = layerOf("featureDensity = \"3.0\"");
    EXPECT_TRUE(layer->styleNode.isNull());
    EXPECT_EQ(layer->featureDensity, 0.0);
    addSegments("road", 2, 2, 2, 1);
    layer->prepare(Ctx(), Eng(), squareView());
    EXPECT_EQ(layer->hidden, 1);
    EXPECT_EQ(layer->features->size, 0);
}

// The view holds 20 × 20 pixels at density 1: limit = (20 + 20) / 1 × 0.5 × 0.5 = 10. Only
// features with a point in the view count; the test is strict (count > limit).
TEST_F(FeatureLayerTest, DensityLimit) {
    struct Case {
        const char* name;
        double featureDensity;
        double density;
        std::int32_t inside;
        bool crossing;
        bool hidden;
        std::int32_t buffered;
    };
    const Case cases[] = {
        {"ten at the limit", 0.5, 1.0, 10, false, false, 10},
        {"eleven over it", 0.5, 1.0, 11, false, true, 0},
        {"a crossing line has no point inside", 0.5, 1.0, 10, true, false, 11},
        {"density zero: the largest limit", 0.5, 0.0, 11, false, false, 11},
        {"no density test", 0.0, 1.0, 11, false, false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        collection->clear();
        addSegments("road", c.inside, 2, 2, 1);
        // Ends on both sides of the view, its box across it.
        if (c.crossing) collection->add(FeatureBuilder::line({{-5, 5}, {25, 15}}).id(100).type("road").build());
        const StreetMapLayerFeaturePtr layer =
            layerOf("featureDensity = \"" + std::to_string(c.featureDensity) + "\"\nfeatures = { type = \"road\" }");
        const DrawPointTransformationPtr view = squareView();
        view->setDensity(c.density);
        layer->prepare(Ctx(), Eng(), view);
        EXPECT_EQ(layer->hidden != 0, c.hidden);
        EXPECT_EQ(layer->features->size, c.buffered);
    }
}

TEST_F(FeatureLayerTest, LayerWithoutFeaturesOrDatabaseIsHidden) {
    const StreetMapLayerFeaturePtr layer = layerOf("features = { type = \"road\" }");
    layer->prepare(Ctx(), Eng(), squareView());
    EXPECT_EQ(layer->hidden, 1);
    EXPECT_FALSE(layer->styleInitialized);

    addSegments("road", 1, 2, 2, 1);
    const StreetMapLayerFeaturePtr unbound(new StreetMapLayerFeature());
    unbound->init(parsedText("features = { type = \"road\" }"), StreamLocatorPtr());
    unbound->prepare(Ctx(), Eng(), squareView());
    EXPECT_EQ(unbound->hidden, 1);
    EXPECT_TRUE(unbound->getFeatures(squareView()).isNull());
    EXPECT_FALSE(layer->getFeatures(squareView()).isNull());
}

TEST_F(FeatureLayerTest, PrepareMarksTheLevelsOfItsFeatures) {
    collection->add(FeatureBuilder::line({{2, 2}, {3, 3}}).id(1).type("road").level(-2).build());
    collection->add(FeatureBuilder::line({{4, 4}, {5, 5}}).id(2).type("road").level(3).build());
    collection->add(FeatureBuilder::line({{6, 6}, {7, 7}}).id(3).type("road").build());
    const StreetMapLayerFeaturePtr layer = layerOf("features = { type = \"road\" }");
    layer->addLevel(5);
    layer->prepare(Ctx(), Eng(), squareView());
    ASSERT_EQ(layer->hidden, 0);
    for (std::int32_t level = -5; level <= 5; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(layer->isInLevel(level), level == -2 || level == 0 || level == 3);
    }
}

// kind 1 orders by integer, kind 2 by float; "up" at the end is ascending.
TEST_F(FeatureLayerTest, LabelOrder) {
    struct Case {
        const char* keys;
        bool sorter;
        std::int32_t kind;
        bool ascending;
    };
    const Case cases[] = {
        {"labelOrderProperty = \"rank\" labelOrderType = \"float-up\"", true, 2, true},
        {"labelOrderProperty = \"rank\" labelOrderType = \"integer\"", true, 1, false},
        {"labelOrderProperty = \"rank\" labelOrderType = \"integer up\"", true, 1, true},
        {"labelOrderProperty = \"rank\"", true, 2, false},
        {"labelOrderType = \"integer\"", false, 0, false},
    };
    addSegments("road", 1, 2, 2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const StreetMapLayerFeaturePtr layer = layerOf(std::string(c.keys) + "\nfeatures = { type = \"road\" }");
        layer->prepare(Ctx(), Eng(), squareView());
        ASSERT_TRUE(layer->styleInitialized);
        EXPECT_TRUE(layer->styleNode.isNull());
        ASSERT_EQ(layer->labelSorter.isNull(), !c.sorter);
        if (!c.sorter) continue;
        EXPECT_EQ(layer->labelSorter->kind, c.kind);
        EXPECT_EQ(layer->labelSorter->ascending, c.ascending);
        EXPECT_EQ(textsOf(layer->loadPropertyNames), std::vector<std::string>{"rank"});
    }
}

// An unknown type fails the set-up once: logged, node and locator kept, never tried again.
TEST_F(FeatureLayerTest, FailedStyleSetUpIsLoggedAndNotRetried) {
    const CapturingLogWriterPtr log(new CapturingLogWriter());
    Debug::setLogWriter(log);
    addSegments("road", 1, 2, 2, 1);
    const CountingFeatureLayerPtr layer(new CountingFeatureLayer());
    layer->setName(str("roads"));
    layer->init(parsedText("labelOrderProperty = \"rank\" labelOrderType = \"up\"\nfeatures = { type = \"road\" }"),
                StreamLocatorPtr());
    layer->setFeatureDatabase(db);
    layer->prepare(Ctx(), Eng(), squareView());
    layer->prepare(Ctx(), Eng(), squareView());
    layer->ensureStyleInitialized();
    EXPECT_EQ(layer->initStyleCalls, 1);
    EXPECT_TRUE(layer->styleInitialized);
    EXPECT_FALSE(layer->styleNode.isNull());
    EXPECT_TRUE(layer->labelSorter.isNull());
    const std::vector<CapturingLogWriter::Entry> entries = log->entries();
    // The node reports its own error first; then the layer's line, with the exception.
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_NE(entries[0].message.find("unknown order type 'up'"), std::string::npos);
    EXPECT_EQ(entries[1].level, 1);
    EXPECT_EQ(entries[1].message, "could not initialize style for layer roads");
    ASSERT_FALSE(entries[1].throwable.isNull());
    EXPECT_NE(utf8(entries[1].throwable->getMessage()).find("unknown order type 'up'"), std::string::npos);
}

TEST_F(FeatureLayerTest, PrepareSelectorWithAndWithoutAView) {
    const StreetMapLayerFeaturePtr layer = layerOf("features = { type = \"road\" }");
    const DrawPointTransformationPtr view = squareView();
    view->setQuality(2.0);
    const feature::FeatureSelectorPtr s = (*layer->getSelectors(view))[0];
    ASSERT_FALSE(s->boundingbox.isNull());
    const geo::BoundingRegionPtr extended = view->getExtendedSourceRegion();
    EXPECT_NE(s->boundingbox.get(), extended.get());
    ASSERT_EQ(s->boundingbox->getSize(), extended->getSize());
    EXPECT_TRUE(s->boundingbox->getBox(0)->equals(extended->getBox(0)));
    EXPECT_DOUBLE_EQ(s->ppu, 1.0);
    EXPECT_DOUBLE_EQ(s->precision, 0.5);
    EXPECT_DOUBLE_EQ(s->min_bb_width, 1.0);
    EXPECT_DOUBLE_EQ(s->min_bb_height, 1.0);

    layer->prepareSelector(DrawPointTransformationPtr(), s);
    EXPECT_TRUE(s->boundingbox.isNull());
    EXPECT_EQ(s->min_bb_width, 0.0);
    EXPECT_EQ(s->min_bb_height, 0.0);
    EXPECT_DOUBLE_EQ(s->ppu, 1.0);
    EXPECT_DOUBLE_EQ(s->precision, 0.5);
}

// The layer's own requests, with the shape and the property array rebuilt only when a name came.
TEST_F(FeatureLayerTest, LoadRequestsCarryTheLoadProperties) {
    const StreetMapLayerFeaturePtr layer = layerOf("features = { type = \"road\" loadProperties = \"name\" }");
    const StreetMapLayerFeature::RequestsPtr first = layer->getLoadRequests(squareView());
    ASSERT_EQ(first->length, 1);
    const feature::loader::FeatureLoadRequestPtr r = (*first)[0];
    EXPECT_TRUE(r->load_shape);
    ASSERT_FALSE(r->load_properties.isNull());
    ASSERT_EQ(r->load_properties->length, 1);
    const StreetMapLayerFeature::NamesPtr names = r->load_properties;

    layer->addLoadProperty(str("name"));
    const StreetMapLayerFeature::RequestsPtr second = layer->getLoadRequests(squareView());
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ((*second)[0].get(), r.get());
    EXPECT_EQ(r->load_properties.get(), names.get());

    layer->addLoadProperty(str("ref"));
    layer->getLoadRequests(squareView());
    ASSERT_NE(r->load_properties.get(), names.get());
    ASSERT_EQ(r->load_properties->length, 2);
    EXPECT_EQ(utf8((*r->load_properties)[0]), "name");
    EXPECT_EQ(utf8((*r->load_properties)[1]), "ref");
}

TEST_F(FeatureLayerTest, SelectsIgnoresTheView) {
    const StreetMapLayerFeaturePtr layer = layerOf("features = { types = [ \"road\" \"rail\" ] }");
    layer->getSelectors(squareView());
    EXPECT_TRUE(layer->selects(FeatureBuilder::line({{500, 500}, {501, 501}}).type("rail").build()));
    EXPECT_FALSE(layer->selects(FeatureBuilder::line({{2, 2}, {3, 3}}).type("river").build()));
}

// Every selected feature, the view aside; the frame's buffer is overwritten.
TEST_F(FeatureLayerTest, BoundingBoxOfAllSelectedFeatures) {
    addSegments("road", 1, 2, 2, 1);
    collection->add(FeatureBuilder::line({{100, 100}, {101, 120}}).id(2).type("road").build());
    collection->add(FeatureBuilder::line({{-50, 0}, {-40, 1}}).id(3).type("rail").build());
    const StreetMapLayerFeaturePtr layer = layerOf("features = { type = \"road\" }");
    layer->prepare(Ctx(), Eng(), squareView());
    ASSERT_EQ(layer->features->size, 1);
    const geo::BoundingBoxPtr box(new geo::BoundingBox(7, 7, 1, 1));
    layer->getBoundingBox(box);
    EXPECT_EQ(box->x, 2.0);
    EXPECT_EQ(box->y, 2.0);
    EXPECT_EQ(box->width, 99.0);
    EXPECT_EQ(box->height, 118.0);
    EXPECT_EQ(layer->features->size, 2);
}

namespace {

street::FeatureLabelGeneratorEntryPtr entryOf(const char* generator, std::int32_t priority) {
    return street::FeatureLabelGeneratorEntryPtr(new street::FeatureLabelGeneratorEntry(parsedText(
        "key = \"name\" generator = \"" + std::string(generator) + "\" priority = \"" + std::to_string(priority) + "\"")));
}

std::vector<std::string> generatorNames(const StreetMapLayerFeaturePtr& layer) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < layer->getLabelGeneratorCount(); ++i) {
        const street::FeatureLabelGeneratorEntryPtr e(layer->labelGenerators->elementAt(i));
        out.push_back(e.isNull() ? "null" : utf8(e->generatorName));
    }
    return out;
}

}  // namespace

TEST_F(FeatureLayerTest, EntriesByDescendingPriorityInArrivalOrder) {
    const StreetMapLayerFeaturePtr layer = layerOf("features = { type = \"road\" }");
    layer->addLabelGeneratorEntry(entryOf("5a", 5));
    layer->addLabelGeneratorEntry(entryOf("7", 7));
    layer->addLabelGeneratorEntry(entryOf("5b", 5));
    layer->addLabelGeneratorEntry(entryOf("-1", -1));
    layer->addLabelGeneratorEntry(entryOf("6", 6));
    EXPECT_EQ(generatorNames(layer), (std::vector<std::string>{"7", "6", "5a", "5b", "-1"}));
}

// The entry nodes give the templates, names, intervals and priorities; the properties the
// templates use join the load properties.
TEST_F(FeatureLayerTest, LabelGeneratorsFromTheNode) {
    const char* sdf =
        "features = { type = \"road\" }\n"
        "labelGenerator = {\n"
        "  a = { key = \"name\" generator = \"g1\" priority = \"1\" }\n"
        "  b = { text = \"${ref} ${name}\" generator = \"g2\" priority = \"9\" visibility = \"100 +\" }\n"
        "}";
    const StreetMapLayerFeaturePtr layer = layerOf(sdf);
    const CountingGeneratorMapPtr map(new CountingGeneratorMap());
    layer->initLabelGenerators(parsedText(sdf), map);
    EXPECT_EQ(generatorNames(layer), (std::vector<std::string>{"g2", "g1"}));
    std::vector<std::string> properties = textsOf(layer->loadPropertyNames);
    std::sort(properties.begin(), properties.end());
    EXPECT_EQ(properties, (std::vector<std::string>{"name", "ref"}));
    const street::FeatureLabelGeneratorEntryPtr b(layer->labelGenerators->elementAt(0));
    const feature::FeaturePtr f = FeatureBuilder::point(1, 1).property("name", "High St").property("ref", "A1").build();
    EXPECT_EQ(utf8(b->textFactory->createString(f)), "A1 High St");
    EXPECT_FALSE(b->isVisible(99.0));
    EXPECT_TRUE(b->isVisible(100.0));

    const auto missing = [](const char* sdfText) {
        return velmo::test::failureOf<lang::ExceptionPtr>(
            [&] { street::FeatureLabelGeneratorEntryPtr entry(new street::FeatureLabelGeneratorEntry(parsedText(sdfText))); });
    };
    EXPECT_NE(missing("key = \"name\"").find("property 'generator' not found"), std::string::npos);
    EXPECT_NE(missing("generator = \"g\"").find("property 'text' not found"), std::string::npos);
}

// Outside its scales an entry is not resolved; an unknown name warns once and disables the
// entry, which still counts.
TEST_F(FeatureLayerTest, GeneratorLookup) {
    const CapturingLogWriterPtr log(new CapturingLogWriter());
    Debug::setLogWriter(log);
    const char* sdf =
        "features = { type = \"road\" }\n"
        "labelGenerator = { a = { key = \"name\" generator = \"g1\" visibility = \"100 +\" } }";
    const StreetMapLayerFeaturePtr tableless = layerOf(sdf);
    tableless->initLabelGenerators(parsedText(sdf), labeling::LabelGeneratorMapPtr());
    EXPECT_TRUE(tableless->getLabelGenerator(0, 150.0).isNull());
    EXPECT_FALSE(tableless->labelGenerators->elementAt(0).isNull());

    const StreetMapLayerFeaturePtr layer = layerOf(sdf);
    const CountingGeneratorMapPtr map(new CountingGeneratorMap());
    layer->initLabelGenerators(parsedText(sdf), map);
    ASSERT_EQ(layer->getLabelGeneratorCount(), 1);

    EXPECT_TRUE(layer->getLabelGenerator(0, 50.0).isNull());
    EXPECT_EQ(map->lookups, 0);
    EXPECT_TRUE(log->entries().empty());

    EXPECT_TRUE(layer->getLabelGenerator(0, 150.0).isNull());
    EXPECT_EQ(map->lookups, 1);
    EXPECT_EQ(layer->getLabelGeneratorCount(), 1);
    EXPECT_TRUE(layer->labelGenerators->elementAt(0).isNull());
    EXPECT_TRUE(layer->getLabelGenerator(0, 150.0).isNull());
    EXPECT_EQ(map->lookups, 1);
    const std::vector<CapturingLogWriter::Entry> entries = log->entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].level, 2);
    EXPECT_EQ(entries[0].message, " label generator g1 not found");

    // A generator handed over in code is already resolved.
    const labeling::LabelGeneratorPtr generator(new labeling::LabelGenerator());
    layer->addLabelGenerator(str("${name}"), generator);
    const street::FeatureLabelGeneratorEntryPtr e = layer->getLabelGenerator(1, 1.0);
    ASSERT_FALSE(e.isNull());
    EXPECT_EQ(e->generator.get(), generator.get());
    EXPECT_EQ(map->lookups, 1);
}
