#pragma once
// A point symbol placed as a label: its box is the symbol's screen box, and it paints the symbol
// in screen pixels.
#include "toolkit/layout/labeling/Label.h"
#include "toolkit/layout/street/symbol/SymbolPainter.h"

namespace com::kest::map::tarnel::layout::street {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SymbolLabel, labeling::LabelPtr);
class SymbolLabel : public java::lang::Extends<SymbolLabel, labeling::Label> {
    TOLV_CLASS(SymbolLabel, "com.kest.map.tarnel.layout.street.SymbolLabel", Default)
public:
    SymbolLabel() = default;
    SymbolLabel(const SymbolLabel&) = default;
    ~SymbolLabel() override;

    // With no transformation, which is put back however the painter returns.
    void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine) override;

    symbol::SymbolPainterPtr painter;
    double x = 0.0;
    double y = 0.0;
    double size = 0.0;
    double angle = 0.0;
};

}  // namespace com::kest::map::tarnel::layout::street
