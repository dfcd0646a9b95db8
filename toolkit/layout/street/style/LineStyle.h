#pragma once
// The look of one line in the current view: its fill, border, centre line and direction arrows,
// widths in pixels. A null colour leaves that part undrawn.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(LineStyle, java::lang::ObjectPtr);
class LineStyle : public java::lang::Extends<LineStyle, java::lang::Object> {
    TOLV_CLASS(LineStyle, "com.kest.map.tarnel.layout.street.style.LineStyle", Default)
public:
    LineStyle() = default;
    // Shares the colours.
    LineStyle(const LineStyle&) = default;
    ~LineStyle() override;

    // The render engine's cap and join numbers.
    std::int32_t cap = 1;
    std::int32_t join = 1;
    render::RenderColorPtr fillColor;
    double width = 1.0;
    double dashDistance = 0.0;
    render::RenderColorPtr borderColor;
    double borderWidth = 0.0;
    double borderDashDistance = 0.0;
    render::RenderColorPtr centerColor;
    double centerWidth = 0.0;
    double centerDashDistance = 0.0;
    render::RenderColorPtr arrowColor;
    double arrowWidth = 0.0;
    double arrowLength = 0.0;
    double arrowDist = 0.0;
    double arrowShaftLength = 0.0;
    double arrowShaftWidth = 0.0;
};

}  // namespace com::kest::map::tarnel::layout::street::style
