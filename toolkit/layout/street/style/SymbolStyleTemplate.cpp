#include "toolkit/layout/street/style/SymbolStyleTemplate.h"

#include "tolv/base/java/lang/Class.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/layout/street/width/WidthFunctionConstant.h"
#include "toolkit/layout/street/width/WidthFunctionFactory.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace lang = java::lang;
using util::sdf::SDFUtil;

SymbolStyleTemplate::SymbolStyleTemplate(const ::com::kest::sdf::SDFNodePtr& node,
                                         const util::locator::StreamLocatorPtr& locator) {
    init(node, locator);
}

SymbolStyleTemplate::~SymbolStyleTemplate() = default;

void SymbolStyleTemplate::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    if (node->get(lang::String::fromUTF8("type")).isNull()) {
        painter.reset();
    } else {
        painter = symbol::SymbolPainterPtr(SDFUtil::createInstance(node, locator, symbol::SymbolPainter::classInfo().get(),
                                                                   gui::TypeMappings::getSymbolPainterTypes()));
    }
    const double size = node->getDouble(lang::String::fromUTF8("size"), -1.0);
    if (size >= 0) {
        widthFunction = width::WidthFunctionPtr(new width::WidthFunctionConstant(size));
        return;
    }
    const lang::StringPtr text = node->getString(lang::String::fromUTF8("width"), lang::StringPtr());
    if (!text.isNull()) widthFunction = width::WidthFunctionFactory::create(text);
}

void SymbolStyleTemplate::loadResources() {
    if (!painter.isNull()) painter->loadResources();
}

void SymbolStyleTemplate::setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener) {
    if (!painter.isNull()) painter->setResourcesLoadedListener(listener);
}

double SymbolStyleTemplate::sizeIn(transform::DrawPointTransformation& t) {
    const double s = t.getDensityMagnification();
    return widthFunction.isNull() ? s : widthFunction->getWidth(t.ppu / s) * s;
}

double SymbolStyleTemplate::getClipMargin(const transform::DrawPointTransformationPtr& transformation) {
    return sizeIn(*transformation);
}

void SymbolStyleTemplate::fillStyle(const transform::DrawPointTransformationPtr& transformation,
                                    const SymbolStylePtr& style) {
    SymbolStyle& record = *style;
    record.size = sizeIn(*transformation);
    record.painter = painter;
}

TOLV_REGISTER_CLASS_AT_LOAD(SymbolStyleTemplate)

}  // namespace com::kest::map::tarnel::layout::street::style
