#pragma once
// A vector symbol read from SVG symbol files. Without a configured anchor, the image's reference
// point becomes the anchor, derived once from the first feature whose file gives a usable box,
// and serves every later feature.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/symbol/SymbolPainterVector.h"

namespace com::kest::map::tarnel::layout::street::symbol {

TOLV_DECLARE_PTR(SymbolPainterSVG, SymbolPainterVectorPtr);
class SymbolPainterSVG : public java::lang::Extends<SymbolPainterSVG, SymbolPainterVector> {
    TOLV_CLASS(SymbolPainterSVG, "com.kest.map.tarnel.layout.street.symbol.SymbolPainterSVG", Default)
public:
    SymbolPainterSVG();
    SymbolPainterSVG(const SymbolPainterSVG&) = default;
    ~SymbolPainterSVG() override;

    // A new SVGImage configured from the same node; then "anchor": two numbers split at blanks and
    // commas.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Derives the anchor first when none is set yet and the feature's box has a larger side that
    // is positive and finite; until then the anchor stays as it is, (0, 0) by default.
    void computeTransformation(const feature::FeaturePtr& feature, double x, double y, double size,
                               double angle) override;

    bool anchorSet = false;
};

}  // namespace com::kest::map::tarnel::layout::street::symbol
