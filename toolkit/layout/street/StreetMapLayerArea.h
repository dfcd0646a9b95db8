#pragma once
// Polygon features (land use, water, buildings) filled, outlined and shadowed, or marked by a
// symbol at their label centre; with their labels and hit tests. Joined areas get doubled
// outlines under their fills, so that touching areas of a kind read as one surface.
//
// Painting thread only. Every walk over features holds the feature database's monitor; the label
// centres cached in the features are written under it.
#include <cstdint>

#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/style/AreaStyle.h"
#include "toolkit/layout/street/style/AreaStyleMatcher.h"
#include "toolkit/layout/street/style/AreaStyleTemplate.h"

namespace com::kest::map::tarnel::layout::street {

TOLV_DECLARE_PTR(StreetMapLayerArea, StreetMapLayerFeaturePtr);
class StreetMapLayerArea : public java::lang::Extends<StreetMapLayerArea, StreetMapLayerFeature> {
    TOLV_CLASS(StreetMapLayerArea, "com.kest.map.tarnel.layout.street.StreetMapLayerArea", Default)
public:
    StreetMapLayerArea();
    // Shares every reference.
    StreetMapLayerArea(const StreetMapLayerArea&) = default;
    ~StreetMapLayerArea() override;

    // The matcher first lets go of the layer as its resources listener.
    void removeAllMapLayerChangedListeners() override;
    // Round caps, butt while moving unless high quality is kept.
    void prepareEngine(const ContextPtr& context, const EnginePtr& engine,
                       const TransformationPtr& transformation) override;
    // The matcher's margin once the style set-up ran, 50 before.
    double computeClipMargin(const TransformationPtr& transformation) override;
    // The style set-up, then the symbol images start loading.
    void prepareLoad(const TransformationPtr& transformation) override;
    // Outlines of joined areas.
    void paintPass1(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                    std::int32_t level) override;
    // Fills, then the outlines of areas that are not joined.
    void paintPass2(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                    std::int32_t level) override;
    // Symbols of areas whose style has a painter, at their label centres.
    void paintEnd(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    // The symbols' screen boxes as label constraints.
    void prepareLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                       const labeling::LabelMatcherPtr& matcher) override;
    // In label order: the largest bounding box first unless configured otherwise.
    void createLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                      const labeling::LabelMatcherPtr& matcher) override;

    void initStyle(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    void prepareSelector(const TransformationPtr& transformation, const feature::FeatureSelectorPtr& selector) override;
    void prepareLoadRequest(const TransformationPtr& transformation,
                            const feature::loader::FeatureLoadRequestPtr& request) override;
    feature::FeaturePtr getFeatureAt(const ContextPtr& context, const EnginePtr& engine,
                                     const TransformationPtr& transformation, double x, double y,
                                     double tolerance) override;
    feature::FeatureEnumerationPtr getFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                 const TransformationPtr& transformation, double x, double y,
                                                 double tolerance) override;

    virtual void setDrawPrecision(double precision);
    virtual void setMinWidth(double width);
    // Also its property keys to load, and the layer as its resources listener.
    virtual void setStyleMatcher(const style::AreaStyleMatcherPtr& matcher);
    virtual void setStyle(const style::AreaStyleTemplatePtr& styleTemplate);
    // The centre cached under PROPERTY_CENTER, computed and stored on first use; a cached value
    // that is no point counts as absent.
    virtual geo::DoublePointPtr getLabelCenter(const feature::FeaturePtr& f);
    // A new point at the centre of the shape's bounding box, in map units.
    virtual geo::DoublePointPtr getBoundingBoxCenter(const feature::FeaturePtr& f);
    virtual void paintBorders(const ContextPtr& context, const EnginePtr& engine,
                              const TransformationPtr& transformation, std::int32_t level);
    virtual void paintBorder(const ContextPtr& context, const EnginePtr& engine,
                             const TransformationPtr& transformation, const feature::FeaturePtr& f);
    // Each edge extruded by the shadow offset, in a scratch geometry; g is left as it is.
    virtual void paintShadow(const ContextPtr& context, const EnginePtr& engine,
                             const TransformationPtr& transformation, const geo::DoubleGeometryPtr& g);
    virtual void paintFills(const ContextPtr& context, const EnginePtr& engine,
                            const TransformationPtr& transformation, std::int32_t level);
    virtual void paintFill(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                           const feature::FeaturePtr& f, const style::AreaStylePtr& areaStyle);
    virtual void createAreaLabels(const ContextPtr& context, const EnginePtr& engine,
                                  const TransformationPtr& transformation, const labeling::LabelMatcherPtr& matcher,
                                  const labeling::LabelGeneratorPtr& generator, const feature::FeaturePtr& f,
                                  const java::lang::StringPtr& text);
    virtual void createSymbolLabels(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation, const labeling::LabelMatcherPtr& matcher,
                                    const labeling::LabelGeneratorPtr& generator, const feature::FeaturePtr& f,
                                    const java::lang::StringPtr& text);
    // Inside a filled area (tolerance up to 1) or near its outline, or near an outlined border;
    // at most max features, each once; null before the style set-up or when none is hit.
    virtual java::util::VectorPtr findFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                 const TransformationPtr& transformation, double x, double y,
                                                 double tolerance, std::int32_t max);

    // drawPrecision and minWidth, after the feature layer's keys.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;

    // ".center".
    TOLV_STATIC_FIELD(const java::lang::StringPtr, PROPERTY_CENTER,
                      feature::props::PropertySet::internalKeyPrefix() + java::lang::String::fromUTF8("center"))

    style::AreaStylePtr style;
    style::AreaStyleMatcherPtr styleMatcher;
    bool joinAreas = false;
    bool joinFeatures = false;
    double drawPrecision = 1.0;
    double minWidth = 1.0;
    geo::BoundingBoxPtr box;
    bool fillAtMotion = true;
    bool borderAtMotion = true;
    bool labelCenter = false;
    double zLevel = 0.0;
    // Lent by the geometry pool for the length of a pass, null between passes.
    geo::DoubleGeometryPtr drawGeometry;

private:
    // The label centre on the screen, false when it cannot be transformed.
    bool screenCenter(const TransformationPtr& transformation, const feature::FeaturePtr& f, double& x, double& y);
    // The larger side of the feature's bounding box in pixels.
    double labelSize(const TransformationPtr& transformation, const feature::FeaturePtr& f);
    // The least distance from (x, y) to the segments of every ring of g, closing segments
    // included; the largest double without rings.
    static double distanceToOutline(const geo::DoubleGeometryPtr& g, double x, double y);
};

}  // namespace com::kest::map::tarnel::layout::street
