#pragma once
// Floating line labels: the text follows the line, each character turned to the line's local
// direction, laid out from the middle of a line part outward. One label per part at most, parts in
// order; a part too short for the text or bending by more than 90 degrees between two
// characters yields none. Painting thread only.
#include <cstdint>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/alg/PolylineShifter.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/layout/labeling/floatline/FloatLineLabel.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

class LineLabelGeneratorFloat : public java::lang::Extends<LineLabelGeneratorFloat, LabelGenerator> {
    TOLV_CLASS(LineLabelGeneratorFloat, "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat",
               Default)
public:
    // No colours, halo fraction 0, shadow offsets 1 and 1, no shifter.
    LineLabelGeneratorFloat();
    LineLabelGeneratorFloat(const LineLabelGeneratorFloat&) = default;
    ~LineLabelGeneratorFloat() override;

    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    bool isAllowed(const java::lang::StringPtr& labelText) override;
    // With a label shift the geometry is shifted in place first.
    void startLabels(const render::RenderContextPtr& renderContext, const render::RenderEnginePtr& renderEngine,
                     const geo::DoubleGeometryPtr& featureGeometry, const java::lang::StringPtr& labelText,
                     const render::RenderFontPtr& labelFont) override;
    LabelPtr nextLabel(const LabelPtr& reuse) override;
    void finish() override;

    // Null means black.
    virtual void setTextColor(const render::RenderColorPtr& color);
    virtual void setTextBorderColor(const render::RenderColorPtr& color);
    virtual void nextPart();
    // The crossing of the line with the circle of radius around centre, walking from vertex toward
    // stopVertex: the new centre and the direction toward the point beyond it; that point's index,
    // or -1 when the line ends first.
    virtual std::int32_t findNextCentre(const geo::DoublePointPtr& c, const geo::DoublePointPtr& d, std::int32_t vertex,
                                        std::int32_t stopVertex, double radius);
    virtual void placeCharacter(const FloatLineLabelPtr& label, std::int32_t i, const geo::DoublePointPtr& c,
                                const geo::DoublePointPtr& d, double w);
    virtual bool placeRun(const FloatLineLabelPtr& label, const geo::DoublePointPtr& c, const geo::DoublePointPtr& d,
                          std::int32_t vertex, std::int32_t stopVertex, std::int32_t previousChar, std::int32_t first,
                          std::int32_t stop);
    // The segment index of the midpoint, -1 for a part without one.
    virtual std::int32_t findMidpoint();
    virtual bool isReversed();
    virtual bool layoutPart(const FloatLineLabelPtr& label);

    render::RenderColorPtr textColor;
    render::RenderColorPtr textBorderColor;
    double textBorderWidth = 0.0;
    render::RenderColorPtr textShadowColor;
    std::int32_t textShadowXOffset = 1;
    std::int32_t textShadowYOffset = 1;
    render::RenderColorPtr backgroundColor;
    render::RenderColorPtr borderColor;
    double labelShift = 0.0;
    geo::alg::PolylineShifterPtr shifter;

    // The current feature.
    java::lang::StringPtr text;
    java::lang::CharArrayPtr chars;
    render::RenderFontPtr font;
    render::RenderEnginePtr engine;
    render::RenderContextPtr context;
    geo::DoubleGeometryPtr geometry;
    std::int32_t partStart = 0;
    std::int32_t partEnd = 0;
    geo::DoublePointPtr centre;
    geo::DoublePointPtr direction;
    geo::DoublePointPtr cutStart;
    geo::DoublePointPtr cutEnd;
    double ascent = 0.0;
    double descent = 0.0;
    double haloWidth = 0.0;
};

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
