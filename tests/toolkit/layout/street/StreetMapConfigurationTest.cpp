// The street map's configuration from themes: layers by class and type, the draw groups, load
// and label orders, the display transformation, layer switching and the dynamic features.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreetMapFixture.h"
#include "support/CapturingLogWriter.h"
#include "support/FakeElevationDatabase.h"
#include "support/Failures.h"
#include "support/FeatureBuilder.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/layout/street/StreetMapLayerElevation.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/tiles/StreetMapLayerTiles.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace street = com::kest::map::tarnel::layout::street;
namespace terrain = com::kest::map::tarnel::terrain;
using com::kest::debug::Debug;
using velmo::test::CapturingLogWriter;
using velmo::test::CapturingLogWriterPtr;
using velmo::test::FeatureBuilder;
using velmo::test::StreetMapFixture;
using velmo::test::StubMapLayer;
using velmo::test::str;
using velmo::test::utf8;

namespace {

using Names = std::vector<std::string>;

Names namesOf(const street::StreetMapRenderable::LayerList& list) {
    Names out;
    for (const street::MapLayerPtr& l : list) out.push_back(utf8(l->getName()));
    return out;
}

std::vector<Names> groupsOf(const street::StreetMapRenderablePtr& map) {
    std::vector<Names> out;
    for (const auto& g : map->drawGroups) out.push_back(namesOf(g));
    return out;
}

// The layer table's own enumeration order.
Names tableOrder(const street::StreetMapRenderablePtr& map) {
    Names out;
    for (const tolv::base::java::util::EnumerationPtr e = map->getLayers(); e->hasMoreElements();) {
        out.push_back(utf8(street::MapLayerPtr(e->nextElement())->getName()));
    }
    return out;
}

// A layer that takes an elevation database.
class ElevationLayer;
using ElevationLayerPtr = lang::TypedPtr<ElevationLayer, street::MapLayerPtr>;
class ElevationLayer : public lang::Extends<ElevationLayer, street::MapLayer, street::StreetMapLayerElevation> {
    TOLV_CLASS(ElevationLayer, "velmo.test.ElevationLayer", Default)
public:
    void setElevationDatabase(const terrain::ElevationDatabasePtr& database) override { elevation = database; }
    terrain::ElevationDatabasePtr elevation;
};
TOLV_REGISTER_CLASS_AT_LOAD(ElevationLayer)

}  // namespace

class StreetMapConfigurationTest : public StreetMapFixture {};

// Without any order list every layer is a group of its own and all three orders follow the
// table's enumeration order; layers come by class and by type name.
TEST_F(StreetMapConfigurationTest, ThemeWithoutOrdersFollowsTheTable) {
    configure(R"(layers = {
  roads = { type = "tiles" }
  stub = { class = "velmo.test.StubMapLayer" }
  rail = { class = "velmo.test.StubMapLayer" }
})");
    EXPECT_TRUE(lang::Object::instanceOf(map->getLayer(str("roads")),
                                         street::tiles::StreetMapLayerTiles::classInfo().get()));
    EXPECT_TRUE(lang::Object::instanceOf(map->getLayer(str("stub")), StubMapLayer::classInfo().get()));
    EXPECT_EQ(utf8(map->getLayer(str("rail"))->getName()), "rail");
    const Names table = tableOrder(map);
    ASSERT_EQ(table.size(), 3U);
    std::vector<Names> single;
    for (const std::string& n : table) single.push_back({n});
    EXPECT_EQ(groupsOf(map), single);
    EXPECT_EQ(namesOf(map->loadOrder), table);
    EXPECT_EQ(namesOf(map->labelOrder), table);
    EXPECT_EQ(map->activeLayers->length, 3);
}

// A group naming only missing layers is dropped, missing names are skipped, and a layer in two
// groups is painted in both.
TEST_F(StreetMapConfigurationTest, GroupsDropMissingNamesAndMayRepeatALayer) {
    configure(R"(layers = {
  a = { class = "velmo.test.StubMapLayer" levels = [ "0" ] }
  b = { class = "velmo.test.StubMapLayer" }
}
drawGroups = [ [ "x" "y" ] [ "a" "nope" "b" ] [ "a" ] ]
loadOrder = [ "b" "ghost" ]
labelOrder = [ "ghost" ])");
    EXPECT_EQ(groupsOf(map), (std::vector<Names>{{"a", "b"}, {"a"}}));
    EXPECT_EQ(namesOf(map->loadOrder).front(), "b");
    EXPECT_EQ(map->loadOrder.size(), 2U);
    const std::vector<std::string> trace = paintTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:paintPass1(0)"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:collectHitZones"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:prepare"), 1);
}

// A layer under a name already taken replaces the old one, which no longer notifies.
TEST_F(StreetMapConfigurationTest, DuplicateNameReplacesAndDetachesTheOldLayer) {
    configure(R"(layers = { a = { class = "velmo.test.StubMapLayer" } })");
    const street::MapLayerPtr old = map->getLayer(str("a"));
    const velmo::test::StubMapLayerPtr replacement(new StubMapLayer());
    replacement->setName(str("a"));
    const velmo::test::EventLogPtr requests = listen();
    map->addLayer(replacement);
    EXPECT_EQ(map->getLayer(str("a")), street::MapLayerPtr(replacement));
    EXPECT_EQ(old->fireMapLayerChanged(), 0);
    const std::size_t before = requests->count();
    EXPECT_EQ(replacement->fireMapLayerChanged(), 1);
    EXPECT_EQ(requests->count(), before + 1);
    EXPECT_EQ(map->drawGroups.size(), 1U);
}

// A layer that cannot be made is logged and skipped; the rest of the theme still applies.
TEST_F(StreetMapConfigurationTest, LayerThatFailsIsLoggedAndSkipped) {
    const CapturingLogWriterPtr log(new CapturingLogWriter());
    Debug::setLogWriter(log);
    configure(R"(layers = {
  bad = { class = "no.such.Layer" }
  good = { class = "velmo.test.StubMapLayer" }
})");
    EXPECT_TRUE(map->getLayer(str("bad")).isNull());
    EXPECT_FALSE(map->getLayer(str("good")).isNull());
    bool logged = false;
    for (const CapturingLogWriter::Entry& e : log->entries()) {
        if (e.message == "Could not create street map layer with name bad") logged = !e.throwable.isNull();
    }
    EXPECT_TRUE(logged);
}

// Failures of init: missing "layers" after the settings applied; the texts of a bad
// "drawGroups" element and of a name that is no text.
TEST_F(StreetMapConfigurationTest, InitFailures) {
    struct Case {
        const char* theme;
        const char* message;
    };
    const Case cases[] = {
        {"background = \"1 2 3\" labelAtMotion = \"true\"", "property 'layers' not found"},
        {"layers = { } drawGroups = [ \"a\" ]", "element 0 of 'drawGroups' is not a vector"},
        {"layers = { } drawGroups = [ [ \"a\" [ \"b\" ] ] ]", "element 1 of 'drawGroups' is not atomic"},
        {"layers = { } loadOrder = [ \"a\" \"b\" [ ] ]", "element 2 of 'loadOrder' is not atomic"},
        {"layers = { } labelOrder = [ [ ] ]", "element 0 of 'labelOrder' is not atomic"},
    };
    configure(R"(layers = { kept = { class = "velmo.test.StubMapLayer" } })");
    const street::MapLayerPtr kept = map->getLayer(str("kept"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        const std::string failure =
            velmo::test::failureOf<lang::ExceptionPtr>([&] { configure(c.theme); });
        EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
        // The failed theme left the layers and tables as they were.
        EXPECT_EQ(map->getLayer(str("kept")), kept);
        EXPECT_EQ(groupsOf(map), (std::vector<Names>{{"kept"}}));
        EXPECT_EQ(kept->fireMapLayerChanged(), 1);
    }
    // The first case applied its settings before it failed.
    configure("layers = { }");
    const std::string failure = velmo::test::failureOf<lang::ExceptionPtr>(
        [&] { configure("background = \"1 2 3\" labelAtMotion = \"true\" repaintOnLoadStep = \"false\""); });
    EXPECT_NE(failure.find("property 'layers' not found"), std::string::npos);
    ASSERT_FALSE(map->background.isNull());
    EXPECT_TRUE(map->labelAtMotion);
    EXPECT_FALSE(map->repaintOnLoadStep);
    // Every init resets them.
    configure("layers = { }");
    EXPECT_TRUE(map->background.isNull());
    EXPECT_FALSE(map->labelAtMotion);
    EXPECT_TRUE(map->repaintOnLoadStep);
}

// The view: a theme without a display transformation keeps it; with one and autoAdjust the old
// centre, size and rotation carry over; over an empty database the whole (empty) map shows as
// centre (0, 0) and size 180, with the info line.
TEST_F(StreetMapConfigurationTest, DisplayTransformationAndAutoAdjust) {
    const CapturingLogWriterPtr log(new CapturingLogWriter());
    Debug::setLogWriter(log);
    configure("layers = { }");
    const auto first = map->getTransformation();
    EXPECT_EQ(first->getSize(), 180.0);
    first->setView(3.0, 4.0, 20.0);
    first->setRotation(0.25);
    configure("layers = { }");
    EXPECT_EQ(map->getTransformation(), first);
    EXPECT_EQ(map->getTransformation()->getSize(), 20.0);

    configure(R"(displayTransformation = { type = "linear" } layers = { })");
    const auto second = map->getTransformation();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getPosition()->x, 3.0);
    EXPECT_EQ(second->getPosition()->y, 4.0);
    EXPECT_EQ(second->getSize(), 20.0);
    EXPECT_EQ(second->getRotation(), 0.25);
    EXPECT_EQ(second->getClippingEngine(), map->clippingEngine);
    EXPECT_TRUE(log->entries().empty());

    // A view of size 0 has nothing to carry: the whole map, here an empty database.
    second->size = 0.0;
    configure(R"(displayTransformation = { type = "linear" } layers = { })");
    const auto third = map->getTransformation();
    EXPECT_EQ(third->getPosition()->x, 0.0);
    EXPECT_EQ(third->getPosition()->y, 0.0);
    EXPECT_EQ(third->getSize(), 180.0);
    ASSERT_EQ(log->entries().size(), 1U);
    EXPECT_EQ(log->entries()[0].message, "StreetMapRenderable.initTransformation(): show whole map");
}

// Switching a visible feature layer on issues one asynchronous load of copies of its requests,
// only with autoLoad on and synchronousLoad off; every switch requests a render.
TEST_F(StreetMapConfigurationTest, SetLayerEnabledLoadsCopiesOnlyWhenAsked) {
    configure(R"(layers = {
  roads = { class = "com.kest.map.tarnel.layout.street.StreetMapLayerFeature" enabled = "false"
            features = { types = [ "road;path" ] } }
  rail = { class = "com.kest.map.tarnel.layout.street.StreetMapLayerFeature" enabled = "false"
           features = { type = "rail" } }
  stub = { class = "velmo.test.StubMapLayer" enabled = "false" }
  far = { class = "com.kest.map.tarnel.layout.street.StreetMapLayerFeature" enabled = "false"
          visibility = "100 200" features = { type = "rail" } }
})");
    // 100 pixels over 180 units: 0.56 pixels per unit, outside the "far" layer's visibility.
    map->getTransformation()->setOutput(0, 0, 100, 80);
    const velmo::test::EventLogPtr requests = listen();

    map->setLayerEnabled(str("roads"), true);
    ASSERT_EQ(db->asyncBlocks.size(), 1U);
    const auto block = db->asyncBlocks[0];
    const auto own = street::StreetMapLayerFeaturePtr(map->getLayer(str("roads")))->loadRequests;
    ASSERT_EQ(block->requests->length, 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        EXPECT_NE((*block->requests)[i], (*own)[i]);
        EXPECT_EQ(utf8((*block->requests)[i]->type), utf8((*own)[i]->type));
        EXPECT_NE((*block->requests)[i]->boundingbox, (*own)[i]->boundingbox);
    }
    EXPECT_EQ(requests->count(), 1U);

    // A feature layer not visible in the view: switched, not loaded.
    map->setLayerEnabled(str("far"), true);
    EXPECT_EQ(db->asyncBlocks.size(), 1U);
    EXPECT_EQ(requests->count(), 2U);
    map->setLayerEnabled(str("far"), false);
    EXPECT_EQ(requests->count(), 3U);
    // Already on: nothing. Unknown: nothing.
    map->setLayerEnabled(str("roads"), true);
    map->setLayerEnabled(str("nothing"), true);
    EXPECT_EQ(requests->count(), 3U);
    // Off, and a layer that is no feature layer: a render request, no load.
    map->setLayerEnabled(str("roads"), false);
    map->setLayerEnabled(str("stub"), true);
    EXPECT_EQ(db->asyncBlocks.size(), 1U);
    EXPECT_EQ(requests->count(), 5U);
    // Synchronous loading, or autoLoad off: the flag only.
    map->setSynchronousLoad(true);
    map->setLayerEnabled(str("roads"), true);
    map->setSynchronousLoad(false);
    map->setAutoLoad(false);
    map->setLayerEnabled(str("rail"), true);
    EXPECT_EQ(db->asyncBlocks.size(), 1U);
    EXPECT_EQ(requests->count(), 7U);
    EXPECT_TRUE(map->isLayerEnabled(str("roads")));
    EXPECT_TRUE(map->isLayerEnabled(str("rail")));

    // A pattern with "!" switches every layer whose name does not match; one block for all.
    map->setAutoLoad(true);
    map->setLayersEnabled(str("!stub"), false);
    EXPECT_FALSE(map->isLayerEnabled(str("far")));
    EXPECT_FALSE(map->isLayerEnabled(str("roads")));
    EXPECT_FALSE(map->isLayerEnabled(str("rail")));
    EXPECT_TRUE(map->isLayerEnabled(str("stub")));
    map->setLayersEnabled(str("r*"), true);
    ASSERT_EQ(db->asyncBlocks.size(), 2U);
    EXPECT_EQ(db->asyncBlocks[1]->requests->length, 3);
    const std::size_t renders = requests->count();
    map->setLayersEnabled(str("r*"), true);
    EXPECT_EQ(requests->count(), renders);
    EXPECT_EQ(db->asyncBlocks.size(), 2U);
}

// The states in the table's order; an empty table gives an empty text.
TEST_F(StreetMapConfigurationTest, LayerStates) {
    configure("layers = { }");
    EXPECT_EQ(utf8(map->getLayerStates()), "");
    configure(R"(layers = { a = { class = "velmo.test.StubMapLayer" } b = { class = "velmo.test.StubMapLayer" } })");
    map->setLayerEnabled(str("b"), false);
    std::string expected;
    for (const std::string& n : tableOrder(map)) {
        if (!expected.empty()) expected += ",";
        expected += n + (n == "b" ? "=false" : "=true");
    }
    EXPECT_EQ(utf8(map->getLayerStates()), expected);
    EXPECT_FALSE(map->isLayerActive(str("b")));
    EXPECT_TRUE(map->isLayerActive(str("a")));
    EXPECT_FALSE(map->isLayerEnabled(str("zzz")));
    EXPECT_TRUE(map->removeLayer(str("zzz")).isNull());
}

// The dynamic collection joins the database, moves with a new one, and its operations pass through.
TEST_F(StreetMapConfigurationTest, DynamicFeaturesFollowTheDatabase) {
    configure("layers = { }");
    EXPECT_EQ(db->getCollection(str("dynamic")), map->dynamicFeatures);
    map->addFeature(FeatureBuilder::point(1, 1).id(7).type("poi").build());
    map->addFeature(FeatureBuilder::point(2, 2).id(8).type("poi").build());
    map->addFeature(FeatureBuilder::point(3, 3).id(9).type("car").build());
    EXPECT_EQ(map->getFeature(9)->id, 9);
    map->removeFeatures(str("poi"));
    EXPECT_TRUE(map->getFeature(7).isNull());
    EXPECT_TRUE(map->getFeature(8).isNull());
    map->removeFeature(9);
    EXPECT_TRUE(map->getFeatures()->nextFeature().isNull());
    map->addFeature(FeatureBuilder::point(3, 3).id(10).type("car").build());
    map->clearFeatures();
    EXPECT_TRUE(map->getFeature(10).isNull());

    const feature::FeatureDatabasePtr other(new feature::FeatureDatabase());
    map->setFeatureDatabase(other);
    EXPECT_TRUE(db->getCollection(str("dynamic")).isNull());
    EXPECT_EQ(other->getCollection(str("dynamic")), map->dynamicFeatures);
    map->dispose();
    EXPECT_TRUE(other->getCollection(str("dynamic")).isNull());
    other->dispose();
}

// The elevation database reaches the layers that take one, present and added later.
TEST_F(StreetMapConfigurationTest, ElevationDatabaseReachesElevationLayers) {
    configure(R"(layers = { hills = { class = "velmo.test.ElevationLayer" } stub = { class = "velmo.test.StubMapLayer" } })");
    const velmo::test::FakeElevationDatabasePtr elevation(new velmo::test::FakeElevationDatabase());
    map->setElevationDatabase(elevation);
    EXPECT_EQ(ElevationLayerPtr(map->getLayer(str("hills")))->elevation, terrain::ElevationDatabasePtr(elevation));
    const ElevationLayerPtr later(new ElevationLayer());
    later->setName(str("later"));
    map->addLayer(later);
    EXPECT_EQ(later->elevation, terrain::ElevationDatabasePtr(elevation));
    EXPECT_EQ(map->getElevationDatabase(), terrain::ElevationDatabasePtr(elevation));
}

// Dispose detaches the layers and leaves nothing in the database.
TEST_F(StreetMapConfigurationTest, DisposeDetachesEverything) {
    configure(R"(layers = { a = { class = "velmo.test.StubMapLayer" } })");
    const street::MapLayerPtr a = map->getLayer(str("a"));
    map->dispose();
    EXPECT_EQ(a->fireMapLayerChanged(), 0);
    EXPECT_TRUE(db->getCollection(str("dynamic")).isNull());
    EXPECT_TRUE(map->getTransformation().isNull());
}
