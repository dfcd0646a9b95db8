#include "toolkit/util/table/IOValueEnumerator.h"

namespace com::kest::map::tarnel::util::table {

IOValueEnumerator::~IOValueEnumerator() = default;

TOLV_REGISTER_CLASS_AT_LOAD(IOValueEnumerator)

}  // namespace com::kest::map::tarnel::util::table
