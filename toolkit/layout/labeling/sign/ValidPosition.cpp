#include "toolkit/layout/labeling/sign/ValidPosition.h"

namespace com::kest::map::tarnel::layout::labeling::sign {

ValidPosition::~ValidPosition() = default;

TOLV_REGISTER_CLASS_AT_LOAD(ValidPosition)

}  // namespace com::kest::map::tarnel::layout::labeling::sign
