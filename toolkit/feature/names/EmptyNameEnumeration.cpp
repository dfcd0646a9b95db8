#include "toolkit/feature/names/EmptyNameEnumeration.h"

namespace com::kest::map::tarnel::feature::names {

EmptyNameEnumeration::~EmptyNameEnumeration() = default;

bool EmptyNameEnumeration::next(const NamePtr&) { return false; }

TOLV_REGISTER_CLASS_AT_LOAD(EmptyNameEnumeration)

}  // namespace com::kest::map::tarnel::feature::names
