#include "toolkit/util/table/LOValueEnumerator.h"

namespace com::kest::map::tarnel::util::table {

LOValueEnumerator::~LOValueEnumerator() = default;

TOLV_REGISTER_CLASS_AT_LOAD(LOValueEnumerator)

}  // namespace com::kest::map::tarnel::util::table
