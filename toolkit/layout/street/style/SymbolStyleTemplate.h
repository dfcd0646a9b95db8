#pragma once
// The configured look of a point symbol: its painter and the size as a function of the scale.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/style/StyleTemplate.h"
#include "toolkit/layout/street/style/SymbolStyle.h"
#include "toolkit/layout/street/symbol/SymbolPainter.h"
#include "toolkit/layout/street/width/WidthFunction.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(SymbolStyleTemplate, StyleTemplatePtr);
class SymbolStyleTemplate : public java::lang::Extends<SymbolStyleTemplate, StyleTemplate> {
    TOLV_CLASS(SymbolStyleTemplate, "com.kest.map.tarnel.layout.street.style.SymbolStyleTemplate", Default)
public:
    // No width function, no painter.
    SymbolStyleTemplate() = default;
    // The default one, then init.
    SymbolStyleTemplate(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator);
    // Shares the width function and the painter.
    SymbolStyleTemplate(const SymbolStyleTemplate&) = default;
    ~SymbolStyleTemplate() override;

    // "type" makes the painter from the same node (by class or through the symbol painter types);
    // "size" (0 or more) a constant size, else "width" a width function text.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Both pass on to the painter, if any.
    void loadResources() override;
    void setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener) override;
    // The symbol size in the view.
    double getClipMargin(const transform::DrawPointTransformationPtr& transformation) override;
    // Size and painter; the angle is left alone.
    virtual void fillStyle(const transform::DrawPointTransformationPtr& transformation, const SymbolStylePtr& style);

    width::WidthFunctionPtr widthFunction;
    symbol::SymbolPainterPtr painter;

private:
    double sizeIn(transform::DrawPointTransformation& t);
};

}  // namespace com::kest::map::tarnel::layout::street::style
