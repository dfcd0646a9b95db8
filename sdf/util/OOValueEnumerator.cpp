#include "sdf/util/OOValueEnumerator.h"

namespace com::kest::sdf::util {

OOValueEnumerator::OOValueEnumerator(const java::lang::ObjectArrayPtr& keys,
                                     const java::lang::ObjectArrayPtr& values)
    : ObjectSlotEnumerator(keys, values) {}

OOValueEnumerator::~OOValueEnumerator() = default;

TOLV_REGISTER_CLASS_AT_LOAD(OOValueEnumerator)

}  // namespace com::kest::sdf::util
