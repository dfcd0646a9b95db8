#include "toolkit/geo/OffsetInt.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;

OffsetInt::~OffsetInt() = default;

lang::StringPtr OffsetInt::toString() {
    return "dx:" + lang::String::valueOf(dx) + " dy:" + lang::String::valueOf(dy);
}

TOLV_REGISTER_CLASS_AT_LOAD(OffsetInt)

}  // namespace com::kest::map::tarnel::geo
