#pragma once
// One progress line per feature loader that is loading, read from the loaders at paint time.
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/FeatureDatabaseListener.h"
#include "toolkit/feature/loader/FeatureLoader.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/layout/street/StreetMapLayerDatabase.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::layout::street::top {

TOLV_DECLARE_PTR(LoadStatusLayer, MapLayerPtr);
class LoadStatusLayer : public java::lang::Extends<LoadStatusLayer, MapLayer, StreetMapLayerDatabase,
                                                   feature::FeatureDatabaseListener> {
    TOLV_CLASS(LoadStatusLayer, "com.kest.map.tarnel.layout.street.top.LoadStatusLayer", Default)
public:
    LoadStatusLayer();
    LoadStatusLayer(const LoadStatusLayer&) = default;
    ~LoadStatusLayer() override;

    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // Leaves the database first: the database holds the layer as a listener.
    void removeAllMapLayerChangedListeners() override;
    // Nothing without a database. The loaders are asked while their worker may be loading; each
    // answers under its own locks, the layer holds none.
    void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                        const TransformationPtr& transformation) override;
    // Leaves the old database's listeners and joins the new one's.
    void setFeatureDatabase(const feature::FeatureDatabasePtr& newDatabase) override;
    // Nothing: the state is read at paint time and the street map repaints on loading events.
    void databaseEvent(const feature::FeatureDatabaseEventPtr& event) override;

    virtual void resetLineOffset();
    // A loader that reports no activity gets no line.
    virtual void paintLoaderStatus(const EnginePtr& engine, const java::lang::StringPtr& loaderName,
                                   const feature::loader::FeatureLoaderPtr& loader);

    // The top of the next status line, from the engine bounds' top.
    double lineOffset = 0.0;
    render::RenderFontPtr font;
    render::RenderColorPtr textColor;
    render::RenderColorPtr foregroundColor;
    render::RenderColorPtr backgroundColor;
    feature::FeatureDatabasePtr database;
};

}  // namespace com::kest::map::tarnel::layout::street::top
