#include "toolkit/util/locator/ImageLocator.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util::locator {

render::RenderImagePtr ImageLocator::createImage(const java::lang::ByteArrayPtr&) {
    java::lang::throwNotImplemented();
}

render::RenderImagePtr ImageLocator::getImage(const java::lang::StringPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(ImageLocator)

}  // namespace com::kest::map::tarnel::util::locator
