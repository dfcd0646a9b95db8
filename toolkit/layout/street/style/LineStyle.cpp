#include "toolkit/layout/street/style/LineStyle.h"

namespace com::kest::map::tarnel::layout::street::style {

LineStyle::~LineStyle() = default;

TOLV_REGISTER_CLASS_AT_LOAD(LineStyle)

}  // namespace com::kest::map::tarnel::layout::street::style
