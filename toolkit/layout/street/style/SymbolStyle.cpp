#include "toolkit/layout/street/style/SymbolStyle.h"

namespace com::kest::map::tarnel::layout::street::style {

SymbolStyle::~SymbolStyle() = default;

TOLV_REGISTER_CLASS_AT_LOAD(SymbolStyle)

}  // namespace com::kest::map::tarnel::layout::street::style
