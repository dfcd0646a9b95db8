#pragma once
// The look of one area in the current view: fill, border, shadow and an optional symbol (the
// inherited fields). A null colour leaves that part undrawn.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/style/SymbolStyle.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(AreaStyle, SymbolStylePtr);
class AreaStyle : public java::lang::Extends<AreaStyle, SymbolStyle> {
    TOLV_CLASS(AreaStyle, "com.kest.map.tarnel.layout.street.style.AreaStyle", Default)
public:
    AreaStyle() = default;
    // Shares the colours and the painter.
    AreaStyle(const AreaStyle&) = default;
    ~AreaStyle() override;

    render::RenderColorPtr fillColor;
    render::RenderColorPtr borderColor;
    // Pixels.
    double borderWidth = 1.0;
    double borderDashDistance = 0.0;
    render::RenderColorPtr shadowColor;
    // The shadow's offset in pixels.
    double shadowDx = 0.0;
    double shadowDy = 0.0;
    bool shadowShiftGeometry = false;
};

}  // namespace com::kest::map::tarnel::layout::street::style
