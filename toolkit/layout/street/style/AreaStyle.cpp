#include "toolkit/layout/street/style/AreaStyle.h"

namespace com::kest::map::tarnel::layout::street::style {

AreaStyle::~AreaStyle() = default;

TOLV_REGISTER_CLASS_AT_LOAD(AreaStyle)

}  // namespace com::kest::map::tarnel::layout::street::style
