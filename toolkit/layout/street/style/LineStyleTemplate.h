#pragma once
// The configured look of a line: fill width, border, centre line and direction arrows, each as
// functions of the scale, with thresholds of detail below which border, centre and arrows are
// left out.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/style/LineStyle.h"
#include "toolkit/layout/street/style/StyleTemplate.h"
#include "toolkit/layout/street/width/WidthFunction.h"
#include "toolkit/layout/street/width/WidthMemo.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(LineStyleTemplate, StyleTemplatePtr);
class LineStyleTemplate : public java::lang::Extends<LineStyleTemplate, StyleTemplate> {
    TOLV_CLASS(LineStyleTemplate, "com.kest.map.tarnel.layout.street.style.LineStyleTemplate", Default)
public:
    // Round caps and joins, no colours, no width function (one must be set before use).
    LineStyleTemplate() = default;
    // Shares the colours and width functions.
    LineStyleTemplate(const LineStyleTemplate&) = default;
    ~LineStyleTemplate() override;

    // Always leaves a width function ("widthFunction", else "width", else the constant 1).
    // Unknown cap or join words keep the rule and warn.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Half the total width and one pixel.
    double getClipMargin(const transform::DrawPointTransformationPtr& transformation) override;
    // Writes the record for the view; the parts that are off keep their previous sizes.
    virtual void fillStyle(const transform::DrawPointTransformationPtr& transformation, const LineStylePtr& style);
    // The width with the border on both sides, without the border's lower limit.
    virtual double getTotalWidth(const transform::DrawPointTransformationPtr& transformation);

    std::int32_t capRule = 1;
    std::int32_t joinRule = 1;
    render::RenderColorPtr borderColor;
    double borderDashDistance = 0.0;
    render::RenderColorPtr fillColor;
    render::RenderColorPtr noBorderFillColor;
    width::WidthFunctionPtr widthFunction;
    width::WidthFunctionPtr borderWidthFunction;
    width::WidthFunctionPtr centerWidthFunction;
    double borderThreshold = 0.0;
    double centerThreshold = 0.0;
    double arrowWidth = 0.0;
    double arrowLength = 0.0;
    double arrowDist = 0.0;
    double arrowThreshold = 0.0;
    double arrowShaftWidth = 0.0;
    double arrowShaftLength = 0.0;
    double dashDistance = 0.0;
    render::RenderColorPtr arrowColor;
    render::RenderColorPtr centerColor;
    double centerDashDistance = 0.0;

private:
    // Steps 2 to 5 of a fill; widthAt (slot, function) gives a function's width at the view's scale.
    template <class WidthAt>
    void fillSized(transform::DrawPointTransformation& t, double s, LineStyle& record, const WidthAt& widthAt);

    // The three widths at the last scale: a frame fills many records at one scale.
    width::WidthMemo widthMemo;
};

}  // namespace com::kest::map::tarnel::layout::street::style
