#include "toolkit/util/holder/DoubleHolder.h"

namespace com::kest::map::tarnel::util::holder {

DoubleHolder::~DoubleHolder() = default;

TOLV_REGISTER_CLASS_AT_LOAD(DoubleHolder)

}  // namespace com::kest::map::tarnel::util::holder
