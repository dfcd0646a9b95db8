#pragma once
// The base of every street map layer: the common keys, the per-frame visibility and the whole
// paint, label, load and hit-zone protocol the street map drives, each with a base behaviour so
// that a layer overrides only what it needs. The fields are public because the street map and
// the layers read them directly.
//
// Painting thread only, except the listener list: listeners may be added, removed and notified
// from any thread. Its monitor is a leaf lock, held only while a copy of the list is taken;
// listeners are called without any lock of the layer held.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/MapLayerChangedListener.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/util/ResourcesLoadedListener.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::layout::street {

TOLV_DECLARE_PTR(MapLayer, java::lang::ObjectPtr);
class MapLayer
    : public java::lang::Extends<MapLayer, java::lang::Object, util::sdf::Initializable, util::ResourcesLoadedListener> {
    TOLV_CLASS(MapLayer, "com.kest.map.tarnel.layout.street.MapLayer", None)
public:
    using ContextPtr = render::RenderContextPtr;
    using EnginePtr = render::RenderEnginePtr;
    using TransformationPtr = transform::DrawPointTransformationPtr;

    static constexpr std::int32_t kMinLevel = -5;
    static constexpr std::int32_t kMaxLevel = 5;

    MapLayer();
    // Shares the listeners, the level flags and the visibility interval; copies the rest.
    MapLayer(const MapLayer&) = default;
    ~MapLayer() override;

    // The name.
    java::lang::StringPtr toString() override;

    // A null listener is not added.
    virtual void addMapLayerChangedListener(const MapLayerChangedListenerPtr& listener);
    // The first occurrence; whether there was one.
    virtual bool removeMapLayerChangedListener(const MapLayerChangedListenerPtr& listener);
    // Every listener of a copy of the list, in order; the number notified.
    virtual std::int32_t fireMapLayerChanged();
    virtual void removeAllMapLayerChangedListeners();
    virtual java::lang::StringPtr getDisplayName();
    virtual java::lang::StringPtr getName();
    // Stores the name and returns it.
    virtual java::lang::StringPtr setName(const java::lang::StringPtr& newName);
    virtual void setEnabled(bool on);
    virtual bool isEnabled();
    virtual void clearLevels();
    // Levels outside -5 .. 5 are ignored.
    virtual void addLevel(std::int32_t level);
    // False outside -5 .. 5.
    virtual bool isInLevel(std::int32_t level);
    // Without a context the motion rule is skipped, without a transformation the scale range.
    // Leaves the hidden flag alone.
    virtual bool isVisible(const ContextPtr& context, const TransformationPtr& transformation);
    // Null; tile layers answer one scale value per tile level.
    virtual java::lang::DoubleArrayPtr getPreferredScales(const TransformationPtr& transformation);
    // Low quality while the map moves (unless kept high), then the layer's clip margin.
    virtual void prepareEngine(const ContextPtr& context, const EnginePtr& engine,
                               const TransformationPtr& transformation);
    // Stores and returns 1.0.
    virtual double computeClipMargin(const TransformationPtr& transformation);
    virtual void prepareLoad(const TransformationPtr& transformation);
    // Computes the hidden flag of this frame.
    virtual void prepare(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation);
    virtual void paintStart(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation);
    virtual void paintPass1(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                            std::int32_t level);
    virtual void paintPass2(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                            std::int32_t level);
    virtual void paintPass3(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                            std::int32_t level);
    virtual void paintEnd(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation);
    virtual void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                                const TransformationPtr& transformation);
    virtual void prepareLabels(const ContextPtr& context, const EnginePtr& engine,
                               const TransformationPtr& transformation, const labeling::LabelMatcherPtr& matcher);
    virtual void createLabels(const ContextPtr& context, const EnginePtr& engine,
                              const TransformationPtr& transformation, const labeling::LabelMatcherPtr& matcher);
    virtual void clear(const TransformationPtr& transformation);
    virtual void load(const TransformationPtr& transformation);
    virtual void loadAsync(const TransformationPtr& transformation);
    virtual void stopLoading();
    // The layer appends its hit zones of this frame.
    virtual void collectHitZones(const ContextPtr& context, const EnginePtr& engine,
                                 const TransformationPtr& transformation, const java::util::VectorPtr& zones);

    // "enabled", "visibility", "drawAtMotion", "labelAtMotion", "highQualityAtMotion" and
    // "displayName"; the levels are the subclasses' business.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // Images and other resources arrived later: the layer wants a repaint.
    void resourcesLoaded() override;

    java::util::VectorPtr listeners;
    java::lang::StringPtr name;
    java::lang::StringPtr displayName;
    // Pixels per map unit, bounds included; null for no limit.
    geo::IntervalPtr visibility;
    bool enabled = true;
    bool drawAtMotion = true;
    // True until init, which reads it with the default false.
    bool labelAtMotion = true;
    bool highQualityAtMotion = false;
    // Index level + 5.
    java::lang::BooleanArrayPtr levels;
    std::int8_t hidden = 0;
    // Pixels the drawing may reach beyond the view.
    double clipMargin = 1.0;

private:
    bool movingOff(const ContextPtr& context) const;
};

}  // namespace com::kest::map::tarnel::layout::street
