#include "toolkit/util/holder/IntHolder.h"

namespace com::kest::map::tarnel::util::holder {

IntHolder::~IntHolder() = default;

TOLV_REGISTER_CLASS_AT_LOAD(IntHolder)

}  // namespace com::kest::map::tarnel::util::holder
