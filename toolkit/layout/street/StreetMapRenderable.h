#pragma once
// The renderable that draws the street map: its layers by name, the draw groups, load and label
// orders resolved from the theme, the frame with its abort checks, labels, level passes and hit
// zones (optionally drawn through a kept frame image), and the loading of the view from the
// feature database, synchronously inside painting or on the database's worker thread.
//
// The frame, the load and stop calls, the layer switches, getLoadRequests, getSelectors, cleanup
// and dispose hold the renderable's monitor (the first lock of the toolkit's lock order, see
// FeatureDatabase.h): they share the work buffer, the display transformation and the layers'
// flags, and the map component may call the loading ones from a thread other than the painting
// one. requestEvent runs on the worker thread and only fires events and render requests, and
// mapLayerChanged only requests a render; neither takes the monitor. Configuration and the
// table operations run on one thread at a time.
#include <cstdint>
#include <vector>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/RequestEvent.h"
#include "toolkit/feature/loader/RequestListener.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/layout/labeling/LabelGeneratorMap.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/HitZone.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/layout/street/MapLayerChangedListener.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/render/AnimationRenderable.h"
#include "toolkit/render/OfflineRenderImage.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/terrain/ElevationDatabase.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::layout::street {

TOLV_DECLARE_PTR(StreetMapRenderable, render::AnimationRenderablePtr);
class StreetMapRenderable
    : public java::lang::Extends<StreetMapRenderable, render::AnimationRenderable, util::sdf::Initializable,
                                 MapLayerChangedListener, feature::loader::RequestListener> {
    TOLV_CLASS(StreetMapRenderable, "com.kest.map.tarnel.layout.street.StreetMapRenderable", Default)
public:
    using ContextPtr = render::RenderContextPtr;
    using EnginePtr = render::RenderEnginePtr;
    using TransformationPtr = transform::DrawPointTransformationPtr;
    using NodePtr = ::com::kest::sdf::SDFNodePtr;
    using LocatorPtr = util::locator::StreamLocatorPtr;
    using LayerList = std::vector<MapLayerPtr>;
    using Layers = java::lang::TypedObjectArray<MapLayerPtr>;
    using LayersPtr = java::lang::TypedObjectArrayPtr<MapLayerPtr>;
    using SelectorsPtr = feature::FeatureCollection::SelectorsPtr;
    using BlockPtr = feature::loader::FeatureLoadBlockPtr;

    StreetMapRenderable();
    // Shares every member with the source.
    StreetMapRenderable(const StreetMapRenderable&) = default;
    ~StreetMapRenderable() override;

    // Configuration and tables.
    virtual void initSettings(const NodePtr& node, const LocatorPtr& locator);
    virtual void initTransformation(const NodePtr& node, const LocatorPtr& locator);
    virtual void initLabelGenerators(const NodePtr& node, const LocatorPtr& locator);
    virtual void initLayers(const NodePtr& node, const LocatorPtr& locator);
    virtual MapLayerPtr createLayer(const java::lang::StringPtr& layerName, const NodePtr& node,
                                    const LocatorPtr& locator);
    virtual void registerLayer(const MapLayerPtr& layer);
    virtual void updateLayerTables();
    // Names without a layer are skipped; a null vector gives an empty list.
    virtual LayerList getLayersByName(const java::util::VectorPtr& names);
    virtual void selectGroupLayers(const LayerList& list, const ContextPtr& context,
                                   const TransformationPtr& transformation, bool reverse);
    virtual void selectVisibleLayers(const ContextPtr& context, const TransformationPtr& transformation);
    virtual void setFeatureDatabase(const feature::FeatureDatabasePtr& database);
    virtual void setElevationDatabase(const terrain::ElevationDatabasePtr& database);
    virtual terrain::ElevationDatabasePtr getElevationDatabase();
    virtual feature::FeatureDatabasePtr getFeatureDatabase();
    // The dynamic features, passed on to the collection's operations.
    virtual void addFeature(const feature::FeaturePtr& f);
    virtual void removeFeatures(const java::lang::StringPtr& type);
    virtual void clearFeatures();
    virtual void removeFeature(std::int64_t id);
    virtual feature::FeatureEnumerationPtr getFeatures();
    virtual feature::FeaturePtr getFeature(std::int64_t id);
    virtual MapLayerPtr getLayer(const java::lang::StringPtr& layerName);
    virtual java::util::EnumerationPtr getLayers();
    virtual void addLayer(const MapLayerPtr& layer);
    virtual void addLayerFromNode(const java::lang::StringPtr& layerName, const NodePtr& node,
                                  const LocatorPtr& locator);
    virtual MapLayerPtr removeLayer(const java::lang::StringPtr& layerName);
    virtual void removeLayerInstance(const MapLayerPtr& layer);
    virtual MapLayerPtr unregisterLayer(const java::lang::StringPtr& layerName);
    virtual TransformationPtr getTransformation();
    virtual void setTransformation(const TransformationPtr& t);
    virtual bool isLayerEnabled(const java::lang::StringPtr& layerName);
    virtual void setLayerEnabled(const java::lang::StringPtr& layerName, bool on);
    virtual void setLayersEnabled(const java::lang::StringPtr& pattern, bool on);
    virtual bool isLayerActive(const java::lang::StringPtr& layerName);
    // "name=true,name=false" in the table's order.
    virtual java::lang::StringPtr getLayerStates();
    virtual java::lang::StringPtr getDebugInfo(const EnginePtr& engine, const TransformationPtr& transformation);
    virtual bool isSynchronousLoad();
    virtual void setSynchronousLoad(bool on);
    virtual void setRepaintOnLoad(bool on);
    virtual bool isRepaintOnLoad();
    virtual void setRepaintOnLoadStep(bool on);
    virtual bool isRepaintOnLoadStep();
    virtual bool isAutoLoad();
    virtual void setAutoLoad(bool on);
    virtual void setFrameImageEnabled(bool on);
    virtual bool isFrameImageEnabled();
    virtual void setReuseFrameAtMotion(bool on);
    virtual bool isReuseFrameAtMotion();

    // Frame painting.
    virtual void fitTransformation(const EnginePtr& engine, const TransformationPtr& transformation);
    virtual double getMaxClipMargin(const TransformationPtr& transformation);

    // Loading.
    virtual BlockPtr loadViewAsync(const EnginePtr& engine, const ContextPtr& context, bool cleanup);
    virtual BlockPtr loadAsync(const EnginePtr& engine, const TransformationPtr& transformation,
                               const ContextPtr& context, bool cleanup);
    virtual void stopLoading(const EnginePtr& engine, const ContextPtr& context);
    virtual void loadView(const EnginePtr& engine, const ContextPtr& context);
    virtual void load(const EnginePtr& engine, const TransformationPtr& transformation, const ContextPtr& context);
    virtual void prepareLayersForLoad(const TransformationPtr& transformation);
    // Holds the renderable's monitor; null for an invalid view or when no layer needs data.
    virtual BlockPtr getLoadRequests(const EnginePtr& engine, const TransformationPtr& transformation);
    virtual SelectorsPtr getViewSelectors(const EnginePtr& engine);
    virtual SelectorsPtr getSelectors(const EnginePtr& engine, const TransformationPtr& transformation);
    virtual feature::FeatureEnumerationPtr getViewFeatures(const EnginePtr& engine);
    virtual feature::FeatureEnumerationPtr getFeaturesInView(const EnginePtr& engine,
                                                             const TransformationPtr& transformation);
    virtual void cleanup(const EnginePtr& engine, const TransformationPtr& transformation, const BlockPtr& block);
    virtual void clearCache();
    virtual void cleanupIfNeeded(const EnginePtr& engine, const TransformationPtr& transformation,
                                 const ContextPtr& context, const BlockPtr& block);

    // Frame painting.
    virtual void setMapChanged(bool on);
    virtual void paintMap(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation);
    virtual void collectHitZones(const ContextPtr& context, const EnginePtr& engine,
                                 const TransformationPtr& transformation);
    // The first zone collected that contains the screen point (even-odd), or null.
    virtual HitZonePtr getHitZone(double x, double y);
    virtual void createLabels(const ContextPtr& context, const EnginePtr& engine,
                              const TransformationPtr& transformation, const labeling::LabelMatcherPtr& matcher);
    virtual void prepareLabels(const ContextPtr& context, const EnginePtr& engine,
                               const TransformationPtr& transformation, const labeling::LabelMatcherPtr& matcher);
    virtual feature::FeaturePtr findFeature(const ContextPtr& context, const EnginePtr& engine, double x, double y,
                                            double tolerance);
    // Top group first; null for a maximum of 0 or less or when nothing was found.
    virtual java::util::VectorPtr findFeatures(const ContextPtr& context, const EnginePtr& engine, double x, double y,
                                               double tolerance, std::int32_t maximum);
    virtual feature::FeatureEnumerationPtr getFeaturesAt(const ContextPtr& context, const EnginePtr& engine, double x,
                                                         double y, double tolerance);

    void paintContent(const ContextPtr& context, const EnginePtr& engine) override;
    void dispose() override;
    // initSettings, initTransformation, initLabelGenerators, initLayers.
    void init(const NodePtr& node, const LocatorPtr& locator) override;
    void mapLayerChanged(const MapLayerPtr& layer) override;
    void requestEvent(const feature::loader::RequestEventPtr& event) override;

    util::table::OOHashtablePtr layers;
    java::util::VectorPtr drawGroupNames;
    java::util::VectorPtr labelOrderNames;
    java::util::VectorPtr loadOrderNames;
    std::vector<LayerList> drawGroups;
    LayerList labelOrder;
    LayerList loadOrder;
    bool tablesBuilt = false;
    LayersPtr activeLayers;
    std::int32_t activeLayerCount = 0;
    labeling::LabelGeneratorMapPtr labelGenerators;
    feature::FeatureDatabasePtr featureDatabase;
    feature::FeatureCollectionPtr dynamicFeatures;
    terrain::ElevationDatabasePtr elevationDatabase;
    bool labelAtMotion = false;
    render::RenderColorPtr background;
    bool synchronousLoad = false;
    bool repaintOnLoad = true;
    bool repaintOnLoadStep = true;
    bool autoLoad = true;
    bool frameImageEnabled = false;
    bool reuseFrameAtMotion = false;
    labeling::LabelMatcherPtr labelMatcher;
    TransformationPtr transformation;
    geo::alg::BBClippingEnginePtr clippingEngine;
    java::util::VectorPtr hitZones;
    BlockPtr pendingBlock;
    render::OfflineRenderImagePtr frameImage;
    geo::PerspectiveMatrixPtr frameMatrix;
    geo::PerspectiveMatrixPtr motionMatrix;
    geo::PerspectiveMatrixPtr motionTransform;
    bool mapChanged = false;

private:
    // NullPointerException once disposed.
    void checkAlive();
    // The display transformation's output bounds become the engine's bounds when they differ.
    static void fitOutput(const TransformationPtr& t, const geo::BoundingBoxPtr& bounds);
    bool isSymbolLayer(const MapLayerPtr& layer);
    bool inAnyGroup(const MapLayerPtr& layer) const;
    // False when the engine gives no image: the frame then goes the direct way.
    bool paintThroughImage(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& t,
                           const geo::BoundingBoxPtr& bounds, bool& profiled);
    void loadEnabledLayers(const java::util::VectorPtr& requests);
    void appendLayerRequests(const MapLayerPtr& layer, const java::util::VectorPtr& requests);
};

}  // namespace com::kest::map::tarnel::layout::street
