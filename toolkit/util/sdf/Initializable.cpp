#include "toolkit/util/sdf/Initializable.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util::sdf {

void Initializable::init(const ::com::kest::sdf::SDFNodePtr&, const locator::StreamLocatorPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(Initializable)

}  // namespace com::kest::map::tarnel::util::sdf
