#include "toolkit/layout/svg/VectorDrawElement.h"

#include "tolv/base/java/lang/Class.h"

namespace com::kest::map::tarnel::layout::svg {

VectorDrawElement::~VectorDrawElement() = default;

TOLV_REGISTER_CLASS_AT_LOAD(VectorDrawElement)

}  // namespace com::kest::map::tarnel::layout::svg
