#pragma once
// Block line labels: upright characters along a line, each placed where the line leaves an
// axis-parallel box around its predecessor, laid out from the middle of a line part outward. No
// turn limit, so steep and twisted lines still carry a text. Painting thread only.
#include <cstdint>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/layout/labeling/floatline/BlockLineLabel.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

class LineLabelGeneratorBlock : public java::lang::Extends<LineLabelGeneratorBlock, LabelGenerator> {
    TOLV_CLASS(LineLabelGeneratorBlock, "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock",
               Default)
public:
    // No colours, halo fraction 0, shadow offsets 1 and 1.
    LineLabelGeneratorBlock();
    LineLabelGeneratorBlock(const LineLabelGeneratorBlock&) = default;
    ~LineLabelGeneratorBlock() override;

    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    bool isAllowed(const java::lang::StringPtr& labelText) override;
    void startLabels(const render::RenderContextPtr& renderContext, const render::RenderEnginePtr& renderEngine,
                     const geo::DoubleGeometryPtr& featureGeometry, const java::lang::StringPtr& labelText,
                     const render::RenderFontPtr& labelFont) override;
    LabelPtr nextLabel(const LabelPtr& reuse) override;
    void finish() override;

    virtual void nextPart();
    // Where the line leaves the box (x0, y0) .. (x1, y1), walking from vertex toward stopVertex:
    // the crossing becomes the centre; the index of the point beyond it, or -1 when the line ends.
    virtual std::int32_t findBoxExit(const geo::DoublePointPtr& c, std::int32_t vertex, std::int32_t stopVertex,
                                     double x0, double y0, double x1, double y1);
    virtual void placeCharacter(const BlockLineLabelPtr& label, std::int32_t i, double cx, double cy);
    virtual bool placeRun(const BlockLineLabelPtr& label, const geo::DoublePointPtr& c, std::int32_t vertex,
                          std::int32_t stopVertex, std::int32_t previousChar, std::int32_t first, std::int32_t stop);
    // The segment index of the midpoint, -1 for a part without one.
    virtual std::int32_t findMidpoint();
    // From the raw x difference of the midpoint segment s.
    virtual bool isReversed(std::int32_t s);
    virtual bool layoutPart(const BlockLineLabelPtr& label);

    render::RenderColorPtr textColor;
    render::RenderColorPtr textBorderColor;
    double textBorderWidth = 0.0;
    render::RenderColorPtr textShadowColor;
    std::int32_t textShadowXOffset = 1;
    std::int32_t textShadowYOffset = 1;

    // The current feature.
    java::lang::StringPtr text;
    java::lang::CharArrayPtr chars;
    render::RenderFontPtr font;
    render::RenderContextPtr context;
    render::RenderEnginePtr engine;
    geo::DoubleGeometryPtr geometry;
    std::int32_t partStart = 0;
    std::int32_t partEnd = 0;
    geo::DoublePointPtr centre;
    double ascent = 0.0;
    double descent = 0.0;
    double height = 0.0;
    double haloWidth = 0.0;
};

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
