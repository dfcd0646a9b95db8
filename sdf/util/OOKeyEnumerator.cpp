#include "sdf/util/OOKeyEnumerator.h"

namespace com::kest::sdf::util {

OOKeyEnumerator::OOKeyEnumerator(const java::lang::ObjectArrayPtr& keys)
    : ObjectSlotEnumerator(keys, java::lang::ObjectArrayPtr()) {}

OOKeyEnumerator::~OOKeyEnumerator() = default;

TOLV_REGISTER_CLASS_AT_LOAD(OOKeyEnumerator)

}  // namespace com::kest::sdf::util
