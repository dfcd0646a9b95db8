#pragma once
// The base of the layers that draw features of the feature database. It knows which features
// the layer shows (selectors from the "features" node, the matching load requests and the
// properties to load), fetches them at the start of every frame with an optional density limit,
// marks their levels, runs the style set-up once when its first load requests are built (or
// when there is first something to draw, for features that came without requests), and
// keeps the label generator entries and the label order. It draws nothing itself.
//
// Painting thread only. The feature database fills the buffer under its own monitor; a subclass
// holds that monitor while it walks the buffer in a pass.
//
// The subclass contract: initStyle calls this class's version first; a layer whose initStyle
// failed has no style matcher, and then its passes draw nothing, its label steps make no label
// and its hit tests answer null.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Enumeration.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/feature/FeatureSelector.h"
#include "toolkit/feature/FeatureSorter.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/layout/labeling/LabelGeneratorMap.h"
#include "toolkit/layout/street/EditableShapeTest.h"
#include "toolkit/layout/street/FeatureLabelGeneratorEntry.h"
#include "toolkit/layout/street/FrameGeometryCache.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/layout/street/StreetMapLayerDatabase.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::layout::street {

TOLV_DECLARE_PTR(StreetMapLayerFeature, MapLayerPtr);
class StreetMapLayerFeature
    : public java::lang::Extends<StreetMapLayerFeature, MapLayer, StreetMapLayerDatabase> {
    TOLV_CLASS(StreetMapLayerFeature, "com.kest.map.tarnel.layout.street.StreetMapLayerFeature", Default)
public:
    using Selectors = feature::FeatureCollection::Selectors;
    using SelectorsPtr = feature::FeatureCollection::SelectorsPtr;
    using Requests = java::lang::TypedObjectArray<feature::loader::FeatureLoadRequestPtr>;
    using RequestsPtr = java::lang::TypedObjectArrayPtr<feature::loader::FeatureLoadRequestPtr>;
    using Names = feature::loader::FeatureLoadRequest::Names;
    using NamesPtr = feature::loader::FeatureLoadRequest::NamesPtr;

    StreetMapLayerFeature();
    // Shares every referenced object; copies the flags and numbers.
    StreetMapLayerFeature(const StreetMapLayerFeature&) = default;
    ~StreetMapLayerFeature() override;

    // A new frame: the screen geometries of the last one forgotten. Then hidden this frame, or the features of this frame fetched, counted against the density
    // limit and their levels marked; then the style set-up if it has not run.
    void prepare(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    // New empty feature and label buffers; the kept screen geometries given back.
    void clear(const TransformationPtr& transformation) override;
    // The end of the frame: the screen geometries its passes shared given back.
    void paintEnd(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;

    // A new request per selector, in the same order.
    virtual void setSelectors(const SelectorsPtr& newSelectors);
    // The label order; subclasses call it first, then read their own keys.
    virtual void initStyle(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator);
    // The layer's own selectors, prepared for the view in place.
    virtual SelectorsPtr getSelectors(const TransformationPtr& transformation);
    // Whether any selector, without a view, matches.
    virtual bool selects(const feature::FeaturePtr& f);
    // The layer's own requests, prepared for the view in place, after the style set-up, so that
    // they name every property the style and the hit texts read.
    virtual RequestsPtr getLoadRequests(const TransformationPtr& transformation);
    // Without a view: no region and no minimum size; with one, its extended source region, its
    // scale, the scale over its quality and a minimum size of one pixel.
    virtual void prepareSelector(const TransformationPtr& transformation, const feature::FeatureSelectorPtr& selector);
    virtual void updateLoadPropertyArray();
    // As a selector, with the shape and the load properties.
    virtual void prepareLoadRequest(const TransformationPtr& transformation,
                                    const feature::loader::FeatureLoadRequestPtr& request);
    // Null without a database.
    virtual feature::FeatureEnumerationPtr getFeatures(const TransformationPtr& transformation);
    // Hit tests at a screen point; context and engine are passed on. Here: none.
    virtual feature::FeaturePtr getFeatureAt(const ContextPtr& context, const EnginePtr& engine,
                                             const TransformationPtr& transformation, double x, double y,
                                             double tolerance);
    virtual feature::FeatureEnumerationPtr getFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                         const TransformationPtr& transformation, double x, double y,
                                                         double tolerance);
    // initStyle at most once, failure logged.
    virtual void ensureStyleInitialized();
    // The box of every selected feature, without a view; overwrites the frame's feature buffer.
    virtual void getBoundingBox(const geo::BoundingBoxPtr& box);
    virtual void addLabelGenerator(const java::lang::StringPtr& pattern, const labeling::LabelGeneratorPtr& generator);
    // Disabled entries included.
    virtual std::int32_t getLabelGeneratorCount();
    // The entry if usable at ppu, resolved on first use; an unknown generator disables it.
    virtual FeatureLabelGeneratorEntryPtr getLabelGenerator(std::int32_t index, double ppu);
    virtual void initLabelGenerators(const ::com::kest::sdf::SDFNodePtr& node,
                                     const labeling::LabelGeneratorMapPtr& generatorMap);
    // Before the first entry of lower priority.
    virtual void addLabelGeneratorEntry(const FeatureLabelGeneratorEntryPtr& entry);
    virtual void addLoadProperties(const java::util::EnumerationPtr& names);
    // Once per name.
    virtual void addLoadProperty(const java::lang::StringPtr& propertyName);

    // MapLayer's keys, then "features" and "featureDensity".
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    void setFeatureDatabase(const feature::FeatureDatabasePtr& database) override;

    SelectorsPtr selectors;
    RequestsPtr loadRequests;
    labeling::LabelGeneratorMapPtr labelGeneratorMap;
    java::util::VectorPtr labelGenerators;
    java::util::VectorPtr loadPropertyNames;
    // Null when stale.
    NamesPtr loadPropertyArray;
    feature::FeatureDatabasePtr featureDatabase;
    util::buffer::ObjectBufferPtr features;
    java::lang::StringPtr labelOrderProperty;
    feature::FeatureSorterPtr labelSorter;
    util::buffer::ObjectBufferPtr labelFeatures;
    // 0.0: no density test.
    double featureDensity = 0.0;
    bool styleInitialized = false;
    ::com::kest::sdf::SDFNodePtr styleNode;
    util::locator::StreamLocatorPtr styleLocator;
    // The index in the feature buffer of the feature a pass is drawing, -1 outside the passes.
    std::int32_t drawSlot = -1;
    // Screen geometries shared by the passes of one frame.
    FrameGeometryCache frameGeometries;

protected:
    // The level of the buffer's feature at index i (as getLevel gives it), as this frame's prepare
    // read it; read afresh when index i holds another feature now or the feature is being edited.
    // Passes compare it before they touch the feature.
    std::int32_t frameLevel(std::int32_t i);
    // The buffer indexes a pass at level need visit, in buffer order, as slots[0 .. count): those
    // whose kept level is level and those read afresh. False when the kept levels do not describe
    // the buffer as it is now, or for a level outside the layer's range: then every index.
    bool passSlots(std::int32_t level, const std::int32_t*& slots, std::int32_t& count);
    // Calls visit(i) for each buffer index i whose frameLevel is level, in buffer order.
    template <typename Visit>
    void forEachAtLevel(std::int32_t level, Visit&& visit) {
        const std::int32_t* slots = nullptr;
        std::int32_t count = 0;
        const bool listed = passSlots(level, slots, count);
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t i = listed ? slots[k] : k;
            if (i >= features->size) break;
            if (frameLevel(i) == level) visit(i);
        }
    }
    // frameLevel for the feature at drawSlot, getLevel for any other.
    std::int32_t levelOf(const feature::FeaturePtr& f);
    // Marks the start of a pass over the buffer: the kept screen geometries stay only when the
    // view is the one they were made with.
    void beginSharedPass(const TransformationPtr& transformation);
    // The feature's shape through the view into target. For the feature at drawSlot the result
    // is shared with the frame's other passes. Whether target has points.
    bool transformFeature(const TransformationPtr& transformation, const feature::FeaturePtr& f,
                          const geo::DoubleGeometryPtr& target);

private:
    // The levels prepare read, index by index, with the feature each was read from.
    static constexpr std::int32_t kLevelUnread = std::numeric_limits<std::int32_t>::min();
    void clearFrameLevels();
    std::vector<const void*> levelFeatures_;
    std::vector<std::int32_t> levels_;
    EditableShapeTest editableFeatures_;
    // The indexes of each level's passes, level after level from kMinLevel, where level L's
    // start at levelStarts_[L - kMinLevel]; empty when the levels are not kept.
    static constexpr std::size_t kLevelCount = MapLayer::kMaxLevel - MapLayer::kMinLevel + 1;
    std::vector<std::int32_t> levelSlots_;
    std::array<std::int32_t, kLevelCount + 1> levelStarts_{};
    bool levelSlotsKept_ = false;
    // Sorts the kept levels' indexes into levelSlots_.
    void sortLevelSlots();
    // Whether more features than the limit have a point in the view's source region.
    bool overDensity(const TransformationPtr& transformation);
};

}  // namespace com::kest::map::tarnel::layout::street
