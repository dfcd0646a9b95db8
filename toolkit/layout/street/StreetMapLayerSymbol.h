#pragma once
// Point features drawn as symbols at their screen positions. The layer can keep labels off its
// symbols, place the symbols themselves as labels, put text labels beside them, move symbols that
// touch the view's edge back into view, and hand out hit zones for tooltips.
//
// Painting thread only. Every walk over features holds the feature database's monitor.
#include <cstdint>

#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/layout/labeling/LabelTag.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/SymbolLabel.h"
#include "toolkit/layout/street/style/SymbolStyle.h"
#include "toolkit/layout/street/style/SymbolStyleMatcher.h"
#include "toolkit/layout/street/style/SymbolStyleTemplate.h"
#include "toolkit/util/StringTemplate.h"

namespace com::kest::map::tarnel::layout::street {

TOLV_DECLARE_PTR(StreetMapLayerSymbol, StreetMapLayerFeaturePtr);
class StreetMapLayerSymbol : public java::lang::Extends<StreetMapLayerSymbol, StreetMapLayerFeature> {
    TOLV_CLASS(StreetMapLayerSymbol, "com.kest.map.tarnel.layout.street.StreetMapLayerSymbol", Default)
public:
    StreetMapLayerSymbol();
    // Shares every reference.
    StreetMapLayerSymbol(const StreetMapLayerSymbol&) = default;
    ~StreetMapLayerSymbol() override;

    // The matcher first lets go of the layer as its resources listener.
    void removeAllMapLayerChangedListeners() override;
    // The matcher's margin once the style set-up ran, 50 before.
    double computeClipMargin(const TransformationPtr& transformation) override;
    void prepareLoad(const TransformationPtr& transformation) override;
    // The feature layer's preparation, then no hit zones and no placed symbols.
    void prepare(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    // The symbols, unless they go above the labels.
    void paintEnd(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    // The symbols when they go above the labels.
    void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                        const TransformationPtr& transformation) override;
    // The symbols' boxes as label constraints, unless labels may overlap them or they are labels.
    void prepareLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                       const labeling::LabelMatcherPtr& matcher) override;
    void createLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                      const labeling::LabelMatcherPtr& matcher) override;
    void clear(const TransformationPtr& transformation) override;
    void collectHitZones(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                         const java::util::VectorPtr& zones) override;

    void initStyle(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Selected whatever their extent.
    void prepareSelector(const TransformationPtr& transformation, const feature::FeatureSelectorPtr& selector) override;
    feature::FeaturePtr getFeatureAt(const ContextPtr& context, const EnginePtr& engine,
                                     const TransformationPtr& transformation, double x, double y,
                                     double tolerance) override;
    feature::FeatureEnumerationPtr getFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                 const TransformationPtr& transformation, double x, double y,
                                                 double tolerance) override;
    void initLabelGenerators(const ::com::kest::sdf::SDFNodePtr& node,
                             const labeling::LabelGeneratorMapPtr& generatorMap) override;

    virtual void setStyleMatcher(const style::SymbolStyleMatcherPtr& matcher);
    virtual void setStyle(const style::SymbolStyleTemplatePtr& styleTemplate);
    virtual void setAllowUnlabeledSymbols(bool on);
    virtual void setAllowLabelOverlapping(bool on);
    virtual void setPaintAboveLabels(bool on);
    // The feature's point on the screen, moved into view when border symbols are shifted, then
    // through the engine's transformation when there is one; false for a shape that is no point
    // or, when shifting, a point outside the view.
    virtual bool computeSymbolPosition(const ContextPtr& context, const EnginePtr& engine,
                                       const TransformationPtr& transformation,
                                       const geo::PerspectiveMatrixPtr& engineTransformation,
                                       const feature::FeaturePtr& f, const geo::DoublePointPtr& out);
    virtual void paintSymbols(const ContextPtr& context, const EnginePtr& engine,
                              const TransformationPtr& transformation);
    // Null without painter or when it cannot be placed.
    virtual SymbolLabelPtr createSymbolLabel(const ContextPtr& context, const EnginePtr& engine,
                                             const labeling::LabelMatcherPtr& matcher, const geo::DoublePointPtr& at);
    virtual bool createTextLabel(const ContextPtr& context, const EnginePtr& engine,
                                 const TransformationPtr& transformation, const labeling::LabelMatcherPtr& matcher,
                                 const labeling::LabelGeneratorPtr& generator, const geo::DoublePointPtr& at,
                                 const java::lang::StringPtr& text, const feature::FeaturePtr& f);
    // The layer's hitTolerance, not the tolerance of the callers, decides.
    virtual java::util::VectorPtr findFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                 const TransformationPtr& transformation, double px, double py,
                                                 double tolerance, std::int32_t maxCount);

    style::SymbolStylePtr style;
    style::SymbolStyleMatcherPtr styleMatcher;
    util::StringTemplatePtr hitTemplate;
    util::buffer::ObjectBufferPtr hitZones;
    util::buffer::ObjectBufferPtr placedSymbolFeatures;
    labeling::LabelTagPtr symbolTag;
    bool symbolsAsLabels = false;
    bool allowLabelOverlapping = false;
    bool allowUnlabeledSymbols = false;
    bool paintAboveLabels = false;
    bool shiftBorderSymbols = false;
    double hitTolerance = 0.0;
    geo::DoublePointPtr position;
    geo::BoundingBoxPtr symbolBox;
    // Lent by the geometry pool for the length of a pass, null between passes.
    geo::DoubleGeometryPtr workGeometry;
    geo::DoubleGeometryPtr labelGeometry;
};

}  // namespace com::kest::map::tarnel::layout::street
