#include "toolkit/util/holder/CharArrayHolder.h"

namespace com::kest::map::tarnel::util::holder {

CharArrayHolder::~CharArrayHolder() = default;

TOLV_REGISTER_CLASS_AT_LOAD(CharArrayHolder)

}  // namespace com::kest::map::tarnel::util::holder
