// The line, area and symbol layers drawn on the raster engine against the hand-written scenes
// tests/data/street/lines.svg, areas.svg and symbol-labels.svg as rsvg-convert renders them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FeatureBuilder.h"
#include "support/FixedScaleTransformation.h"
#include "support/LabelingFixtures.h"
#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "support/SdfValues.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/street/StreetMapLayerArea.h"
#include "toolkit/layout/street/StreetMapLayerLine.h"
#include "toolkit/layout/street/StreetMapLayerSymbol.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/labeling/sign/LabelGeneratorSign.h"
#include "toolkit/render/RenderContext.h"

namespace lang = tolv::base::java::lang;
namespace street = com::kest::map::tarnel::layout::street;
namespace feature = com::kest::map::tarnel::feature;
using com::kest::map::tarnel::render::RenderContext;
using com::kest::map::tarnel::render::RenderContextPtr;
using com::kest::map::tarnel::render::RenderEnginePtr;
using velmo::test::FeatureBuilder;
using velmo::test::FixedScaleTransformation;
using velmo::test::RasterRenderEngine;

namespace {

// A database of the given features and a 200 x 100 view of the map box (0, 0) .. (200, 100).
class Scene {
public:
    Scene()
        : db(new feature::FeatureDatabase()),
          collection(new feature::FeatureCollection(velmo::test::s("c"))),
          view(new FixedScaleTransformation(FixedScaleTransformation::Scale{})),
          context(new RenderContext()) {
        db->addCollection(collection);
        view->setOutput(0, 0, 200, 100);
        view->setView(100, 50, 200);
    }
    ~Scene() {
        for (const street::StreetMapLayerFeaturePtr& l : layers) l->removeAllMapLayerChangedListeners();
        db->dispose();
    }

    template <class Layer>
    void layer(const std::string& sdf) {
        const lang::TypedPtr<Layer, street::StreetMapLayerFeaturePtr> l(new Layer());
        l->init(velmo::test::parsedText(sdf), com::kest::map::tarnel::util::locator::StreamLocatorPtr());
        l->setFeatureDatabase(db);
        layers.push_back(l);
    }

    // The frame's protocol for these layers: preparation, then per level the three passes of
    // every layer, the end of the group, then the labels of every layer placed and painted by one
    // matcher.
    void paint(RasterRenderEngine& e) {
        const RenderEnginePtr engine(&e);
        e.setBounds(0, 0, 200, 100);
        for (const auto& l : layers) l->prepare(context, engine, view);
        for (std::int32_t level : {0, 1}) {
            for (const auto& l : layers) l->paintPass1(context, engine, view, level);
            for (const auto& l : layers) l->paintPass2(context, engine, view, level);
            for (const auto& l : layers) l->paintPass3(context, engine, view, level);
        }
        for (const auto& l : layers) l->paintEnd(context, engine, view);
        const com::kest::map::tarnel::layout::labeling::LabelMatcherPtr matcher(
            new com::kest::map::tarnel::layout::labeling::LabelMatcher());
        for (const auto& l : layers) l->createLabels(context, engine, view, matcher);
        matcher->paintLabels(context, engine);
    }

    const feature::FeatureDatabasePtr db;
    const feature::FeatureCollectionPtr collection;
    const velmo::test::FixedScaleTransformationPtr view;
    const RenderContextPtr context;
    std::vector<street::StreetMapLayerFeaturePtr> layers;
};

}  // namespace

TEST(LayerScenesTest, LinesMatchTheIndependentRenderer) {
    Scene scene;
    scene.collection->add(FeatureBuilder::line({{10, 50}, {190, 50}}).type("road").id(1).build());
    scene.collection->add(FeatureBuilder::line({{100, 5}, {100, 95}}).type("road").id(2).level(1).build());
    scene.collection->add(FeatureBuilder::line({{10, 20}, {190, 20}}).type("oneway").id(3).build());
    scene.collection->add(FeatureBuilder::line({{10, 85}, {190, 85}}).type("path").id(4).build());
    scene.layer<street::StreetMapLayerLine>(
        "features = { type = \"road\" } width = \"12\" borderColor = \"64,64,64\" borderWidth = \"2\" "
        "fillColor = \"white\" centerColor = \"red\" centerWidth = \"2\" centerDashDistance = \"3\"");
    scene.layer<street::StreetMapLayerLine>(
        "features = { type = \"oneway\" } width = \"8\" fillColor = \"240,208,96\" arrowColor = \"black\" "
        "arrowWidth = \"0.8\" arrowLength = \"1\" arrowDist = \"4\" arrowShaftLength = \"1\" arrowShaftWidth = \"0.25\"");
    scene.layer<street::StreetMapLayerLine>(
        "features = { type = \"path\" } width = \"4\" borderColor = \"0,120,0\" borderWidth = \"1.5\" "
        "borderDashDistance = \"2\" fillColor = \"white\"");
    velmo::test::checkImage(std::string(VELMO_STREET_DATA_DIR) + "/lines.png", "lines",
                            [&](RasterRenderEngine& e) { scene.paint(e); }, 0.005, "street");
}

TEST(LayerScenesTest, AreasMatchTheIndependentRenderer) {
    Scene scene;
    scene.collection->add(FeatureBuilder::area({{20, 20}, {60, 20}, {60, 60}, {20, 60}}).type("park").id(1).build());
    scene.collection->add(FeatureBuilder::area({{60, 20}, {100, 20}, {100, 60}, {60, 60}}).type("park").id(2).build());
    scene.collection->add(FeatureBuilder::area({{130, 30}, {170, 30}, {170, 70}, {130, 70}}).type("building").id(3).build());
    scene.collection->add(FeatureBuilder::area({{20, 5}, {60, 5}, {60, 15}, {20, 15}}).type("marked").id(4).build());
    scene.layer<street::StreetMapLayerArea>("features = { type = \"park\" } fillColor = \"120,200,120\" "
                                            "borderColor = \"0,100,0\" borderWidth = \"1\" joinAreas = \"true\"");
    scene.layer<street::StreetMapLayerArea>(
        "features = { type = \"building\" } fillColor = \"200,120,80\" borderColor = \"80,40,20\" "
        "shadowColor = \"128,128,128\" shadowOffsetX = \"3\" shadowOffsetY = \"3\" shadowShiftGeometry = \"true\"");
    scene.layer<street::StreetMapLayerArea>("features = { type = \"marked\" } fillColor = \"red\" "
                                            "symbol = { type = \"circle\" fillColor = \"0,0,255\" size = \"10\" }");
    velmo::test::checkImage(std::string(VELMO_STREET_DATA_DIR) + "/areas.png", "areas",
                            [&](RasterRenderEngine& e) { scene.paint(e); }, 0.005, "street");
}

// Circle and rectangle symbols of size 10, each with a sign label east of its symbol box; the
// circle at the left edge is shifted into the view and its label follows it.
TEST(LayerScenesTest, SymbolsWithSignLabelsMatchTheIndependentRenderer) {
    Scene scene;
    scene.collection->add(FeatureBuilder::point(0, 50).type("dot").id(1).property("name", "Ab").build());
    scene.collection->add(FeatureBuilder::point(60, 70).type("dot").id(2).property("name", "Cafe").build());
    scene.collection->add(FeatureBuilder::point(140, 30).type("square").id(3).property("name", "Inn").build());
    scene.layer<street::StreetMapLayerSymbol>(
        "features = { type = \"dot\" } symbol = { type = \"circle\" fillColor = \"255,0,0\" size = \"10\" }");
    scene.layer<street::StreetMapLayerSymbol>(
        "features = { type = \"square\" } symbol = { type = \"rect\" fillColor = \"0,160,0\" size = \"10\" }");
    for (const auto& l : scene.layers) {
        l->addLabelGenerator(lang::String::fromUTF8("${name}"),
                             velmo::test::configuredGenerator<com::kest::map::tarnel::layout::labeling::sign::LabelGeneratorSign>(
                                 "positioning = \"0,0,east\""));
    }
    velmo::test::checkImage(std::string(VELMO_STREET_DATA_DIR) + "/symbol-labels.png", "symbol-labels",
                            [&](RasterRenderEngine& e) { scene.paint(e); }, 0.005, "street");
}
