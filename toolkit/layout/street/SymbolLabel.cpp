#include "toolkit/layout/street/SymbolLabel.h"

#include "toolkit/layout/labeling/UntransformedDrawing.h"

namespace com::kest::map::tarnel::layout::street {

SymbolLabel::~SymbolLabel() = default;

void SymbolLabel::paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine) {
    if (painter.isNull()) return;
    const labeling::UntransformedDrawing screen(*engine);
    painter->paint(context, engine, feature::FeaturePtr(), x, y, size, angle);
}

TOLV_REGISTER_CLASS_AT_LOAD(SymbolLabel)

}  // namespace com::kest::map::tarnel::layout::street
