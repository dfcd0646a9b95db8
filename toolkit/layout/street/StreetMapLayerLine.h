#pragma once
// Linear features (roads, railways, rivers) as styled polylines: the casing in the first pass, the
// line in the second, a centre line or direction arrows in the third, level by level. Also street
// name candidates along the lines and hit tests at a screen point.
//
// Painting thread only. Every walk over features holds the feature database's monitor.
#include <cstdint>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/shape/Shape.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/style/LineStyle.h"
#include "toolkit/layout/street/style/LineStyleMatcher.h"
#include "toolkit/layout/street/style/LineStyleTemplate.h"

namespace com::kest::map::tarnel::layout::street {

TOLV_DECLARE_PTR(StreetMapLayerLine, StreetMapLayerFeaturePtr);
class StreetMapLayerLine : public java::lang::Extends<StreetMapLayerLine, StreetMapLayerFeature> {
    TOLV_CLASS(StreetMapLayerLine, "com.kest.map.tarnel.layout.street.StreetMapLayerLine", Default)
public:
    StreetMapLayerLine();
    // Shares every reference.
    StreetMapLayerLine(const StreetMapLayerLine&) = default;
    ~StreetMapLayerLine() override;

    // Butt caps while the map moves (unless kept high), else the current style's join and cap.
    void prepareEngine(const ContextPtr& context, const EnginePtr& engine,
                       const TransformationPtr& transformation) override;
    // The matcher's margin once the style set-up ran, 50 before.
    double computeClipMargin(const TransformationPtr& transformation) override;
    // Casings.
    void paintPass1(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                    std::int32_t level) override;
    // Lines.
    void paintPass2(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                    std::int32_t level) override;
    // Centre lines, or arrows for styles without a centre colour.
    void paintPass3(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                    std::int32_t level) override;
    // Entries in priority order, features in buffer order within each.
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
    // Also the arrow pattern arrays when the matcher has arrows, and its property keys to load.
    virtual void setStyleMatcher(const style::LineStyleMatcherPtr& matcher);
    // A new matcher with the template as its default style.
    virtual void setStyle(const style::LineStyleTemplatePtr& styleTemplate);
    virtual void paintBorder(const ContextPtr& context, const EnginePtr& engine,
                             const TransformationPtr& transformation, std::int32_t level);
    // The feature's shape at the level in drawGeometry; false when it is not drawn there or has
    // no points. A feature with a level is drawn at that level only, one without at level 0.
    virtual bool prepareGeometry(const TransformationPtr& transformation, const feature::FeaturePtr& f,
                                 std::int32_t level);
    virtual void paintFill(const ContextPtr& context, const EnginePtr& engine);
    // No arrows when one arrow's length is not positive and finite.
    virtual void paintArrows(const ContextPtr& context, const EnginePtr& engine);
    virtual void paintCenter(const ContextPtr& context, const EnginePtr& engine);
    virtual void createFeatureLabels(const ContextPtr& context, const EnginePtr& engine,
                                     const TransformationPtr& transformation, const labeling::LabelMatcherPtr& matcher,
                                     const labeling::LabelGeneratorPtr& generator, const feature::FeaturePtr& f,
                                     const java::lang::StringPtr& text);
    // The features whose line passes within half its width plus the tolerance of (x, y), at most
    // max of them; null before the style set-up or when none is hit.
    virtual java::util::VectorPtr findFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                 const TransformationPtr& transformation, double x, double y,
                                                 double tolerance, std::int32_t max);
    // The distance from (x, y) to the lines of the shape in screen pixels; the largest double
    // without lines.
    virtual double distanceTo(const ContextPtr& context, const EnginePtr& engine,
                              const TransformationPtr& transformation, const geo::shape::ShapePtr& s, double x,
                              double y, const geo::DoubleGeometryPtr& geometry);

    // drawPrecision and minWidth, after the feature layer's keys.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;

    style::LineStylePtr style;
    style::LineStyleMatcherPtr styleMatcher;
    bool fillAtMotion = true;
    bool borderAtMotion = true;
    bool centerAtMotion = true;
    // Read and kept; the centre pass's flag governs the arrows.
    bool arrowAtMotion = true;
    double minWidth = 1.0;
    double drawPrecision = 1.0;
    // Lent by the geometry pool for the length of a pass, null between passes.
    geo::DoubleGeometryPtr drawGeometry;
    geo::DoubleGeometryPtr partGeometry;
    geo::DoubleGeometryPtr arrowGeometry;
    // Arrow length and gap; null until the matcher has arrows.
    java::lang::DoubleArrayPtr arrowPattern;
    java::lang::BooleanArrayPtr arrowPatternVisible;

private:
    enum class Pass { Border, Fill, Center };
    void paintPass(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                   std::int32_t level, Pass pass);
    // Solid or dashed at segment length distance x width; a dashed line leaves bevel join, round
    // cap and the solid style.
    void renderStyled(const EnginePtr& engine, double dashDistance, double width);
};

}  // namespace com::kest::map::tarnel::layout::street
