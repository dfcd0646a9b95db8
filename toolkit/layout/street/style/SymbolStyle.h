#pragma once
// The look of one point symbol in the current view, filled by a symbol style template and read
// by the layer that draws it. One record per layer, reused for every feature.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/symbol/SymbolPainter.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SymbolStyle, java::lang::ObjectPtr);
class SymbolStyle : public java::lang::Extends<SymbolStyle, java::lang::Object> {
    TOLV_CLASS(SymbolStyle, "com.kest.map.tarnel.layout.street.style.SymbolStyle", Default)
public:
    SymbolStyle() = default;
    // Shares the painter.
    SymbolStyle(const SymbolStyle&) = default;
    ~SymbolStyle() override;

    symbol::SymbolPainterPtr painter;
    // Pixels.
    double size = 1.0;
    // Radians, handed to the painter; no template writes it.
    double angle = 0.0;
};

}  // namespace com::kest::map::tarnel::layout::street::style
