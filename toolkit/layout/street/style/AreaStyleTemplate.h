#pragma once
// The configured look of an area: fill, border, a shadow offset in metres and an optional symbol.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/style/AreaStyle.h"
#include "toolkit/layout/street/style/StyleTemplate.h"
#include "toolkit/layout/street/style/SymbolStyleTemplate.h"
#include "toolkit/layout/street/width/WidthFunction.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(AreaStyleTemplate, StyleTemplatePtr);
class AreaStyleTemplate : public java::lang::Extends<AreaStyleTemplate, StyleTemplate> {
    TOLV_CLASS(AreaStyleTemplate, "com.kest.map.tarnel.layout.street.style.AreaStyleTemplate", Default)
public:
    AreaStyleTemplate() = default;
    // Shares the referenced objects.
    AreaStyleTemplate(const AreaStyleTemplate&) = default;
    ~AreaStyleTemplate() override;

    // The border keys only with "borderColor", the shadow keys only with "shadowColor"; "symbol"
    // is a node holding a symbol template.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Both pass on to the symbol template, if any.
    void loadResources() override;
    void setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener) override;
    // The border width or the larger shadow offset (not shortened), and one pixel.
    double getClipMargin(const transform::DrawPointTransformationPtr& transformation) override;
    // A shadow shorter than one pixel is stretched to one pixel in its direction.
    virtual void fillStyle(const transform::DrawPointTransformationPtr& transformation, const AreaStylePtr& style);

    render::RenderColorPtr borderColor;
    render::RenderColorPtr fillColor;
    width::WidthFunctionPtr borderWidthFunction;
    double borderDashDistance = 0.0;
    render::RenderColorPtr shadowColor;
    // Metres.
    double shadowOffsetX = 0.0;
    double shadowOffsetY = 0.0;
    bool shadowShiftGeometry = false;
    SymbolStyleTemplatePtr symbolTemplate;
};

}  // namespace com::kest::map::tarnel::layout::street::style
