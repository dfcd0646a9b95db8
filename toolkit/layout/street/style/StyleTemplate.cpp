#include "toolkit/layout/street/style/StyleTemplate.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::layout::street::style {

StyleTemplate::~StyleTemplate() = default;

void StyleTemplate::init(const ::com::kest::sdf::SDFNodePtr&, const util::locator::StreamLocatorPtr&) {
    java::lang::throwNotImplemented();
}

void StyleTemplate::loadResources() {}

void StyleTemplate::setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr&) {}

double StyleTemplate::getClipMargin(const transform::DrawPointTransformationPtr&) { return 0.0; }

TOLV_REGISTER_CLASS_AT_LOAD(StyleTemplate)

}  // namespace com::kest::map::tarnel::layout::street::style
