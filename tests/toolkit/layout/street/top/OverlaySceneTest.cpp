// The overlays drawn on the raster engine against the hand-written scene
// tests/data/street/overlays.svg as rsvg-convert renders it.
#include <gtest/gtest.h>

#include <string>

#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "support/SdfValues.h"
#include "support/FixedScaleTransformation.h"
#include "support/TestFeatureLoader.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/RequestTask.h"
#include "toolkit/layout/street/top/CompassLayer.h"
#include "toolkit/layout/street/top/LoadStatusLayer.h"
#include "toolkit/layout/street/top/MapBackground.h"
#include "toolkit/layout/street/top/ScaleBarLayer.h"
#include "toolkit/layout/street/top/TextLayer.h"
#include "toolkit/layout/street/transform/MercatorTransformation.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace top = com::kest::map::tarnel::layout::street::top;
namespace transform = com::kest::map::tarnel::layout::street::transform;
using com::kest::map::tarnel::render::RenderContextPtr;
using com::kest::map::tarnel::render::RenderEnginePtr;
using com::kest::map::tarnel::util::locator::FileResourceLocator;
using com::kest::map::tarnel::util::locator::FileResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::FixedScaleTransformation;
using velmo::test::parsedText;
using velmo::test::RasterRenderEngine;

TEST(OverlaySceneTest, OverlaysMatchTheIndependentRenderer) {
    const transform::MercatorTransformationPtr world(new transform::MercatorTransformation());
    world->setOutput(0, 0, 120, 200);
    world->setView(0, 0, 360);
    const velmo::test::FixedScaleTransformationPtr view(
        new FixedScaleTransformation(FixedScaleTransformation::Scale{1.0, 1.0, 1.0, 1.0, 1.0, 0.8}));
    view->setOutput(0, 0, 320, 200);

    const top::MapBackgroundPtr background(new top::MapBackground());
    background->init(parsedText("color = \"200,230,255\""), StreamLocatorPtr());
    const top::LoadStatusLayerPtr status(new top::LoadStatusLayer());
    status->init(parsedText("backgroundColor = \"255,200,200\""), StreamLocatorPtr());
    const top::TextLayerPtr text(new top::TextLayer());
    text->init(parsedText("text = \"Overlay\\\\nscene\" font = \"Arial,10\" posX = \"240\" posY = \"140\" "
                          "fillColor = \"255,255,200\" borderColor = \"black\" textBorderColor = \"no\""),
               StreamLocatorPtr());
    const top::ScaleBarLayerPtr bar(new top::ScaleBarLayer());
    bar->init(parsedText(""), StreamLocatorPtr());
    const top::CompassLayerPtr compass(new top::CompassLayer());
    compass->init(parsedText("file = \"compass.svg\""),
                  FileResourceLocatorPtr(new FileResourceLocator(lang::String::fromUTF8(VELMO_SVG_DATA_DIR))));

    const feature::FeatureDatabasePtr db(new feature::FeatureDatabase());
    const velmo::test::TestFeatureLoaderPtr loader(new velmo::test::TestFeatureLoader("map"));
    db->addLoader(loader);
    status->setFeatureDatabase(db);
    // Loading, as while the worker runs a task of the loader.
    loader->currentTask = feature::loader::RequestTaskPtr(new feature::loader::RequestTask(loader));

    velmo::test::checkImage(std::string(VELMO_STREET_DATA_DIR) + "/overlays.png", "overlays", [&](RasterRenderEngine& e) {
        const RenderEnginePtr engine(&e);
        background->paintStart(RenderContextPtr(), engine, world);
        status->paintOverFrame(RenderContextPtr(), engine, view);
        text->paintOverFrame(RenderContextPtr(), engine, view);
        bar->paintOverFrame(RenderContextPtr(), engine, view);
        compass->paintOverFrame(RenderContextPtr(), engine, view);
    }, 0.005, "street");

    loader->currentTask = feature::loader::RequestTaskPtr();
    status->removeAllMapLayerChangedListeners();
    db->dispose();
}
