#pragma once
// A feature database with one collection, a 200 x 100 pixel linear view of the map box
// (0, 0) .. (200, 100) at one pixel per unit and one pixel per metre, and a recording engine, for
// the feature layers. Map (x, y) lands on screen (x, 100 - y).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FeatureBuilder.h"
#include "support/FixedScaleTransformation.h"
#include "support/RecordingRenderEngine.h"
#include "support/SdfValues.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/RenderContext.h"

namespace velmo::test {

class StreetLayerFixture : public ::testing::Test {
protected:
    using LayerPtr = ::com::kest::map::tarnel::layout::street::StreetMapLayerFeaturePtr;

    StreetLayerFixture()
        : db(new ::com::kest::map::tarnel::feature::FeatureDatabase()),
          collection(new ::com::kest::map::tarnel::feature::FeatureCollection(s("c"))),
          view(new FixedScaleTransformation(FixedScaleTransformation::Scale{})),
          engine(new RecordingRenderEngine()),
          context(new ::com::kest::map::tarnel::render::RenderContext()) {
        db->addCollection(collection);
        view->autoAdjustByLatitude = false;
        view->setOutput(0, 0, 200, 100);
        view->setView(100, 50, 200);
        engine->setBounds(0, 0, 200, 100);
    }
    ~StreetLayerFixture() override { db->dispose(); }

    // Configured from the text, bound to the database and prepared for a frame (features fetched,
    // style set up).
    template <class Layer>
    ::tolv::base::java::lang::TypedPtr<Layer, LayerPtr> layerOf(const std::string& sdf) {
        const ::tolv::base::java::lang::TypedPtr<Layer, LayerPtr> layer(new Layer());
        layer->setName(s("layer"));
        layer->init(parsedText(sdf), ::com::kest::map::tarnel::util::locator::StreamLocatorPtr());
        layer->setFeatureDatabase(db);
        layer->prepare(context, engine, view);
        return layer;
    }

    void add(FeatureBuilder b) { collection->add(b.build()); }

    std::vector<std::string> lines() const { return engine->lines(); }

    const ::com::kest::map::tarnel::feature::FeatureDatabasePtr db;
    const ::com::kest::map::tarnel::feature::FeatureCollectionPtr collection;
    const FixedScaleTransformationPtr view;
    const RecordingRenderEnginePtr engine;
    const ::com::kest::map::tarnel::render::RenderContextPtr context;
};

}  // namespace velmo::test
