#include "toolkit/feature/smd/LockedNameEnumeration.h"

#include "tolv/base/java/lang/MonitorGuard.h"

namespace com::kest::map::tarnel::feature::smd {

LockedNameEnumeration::LockedNameEnumeration(const names::NameEnumerationPtr& inner, const java::lang::ObjectPtr& loadingLock)
    : names(inner), lock(loadingLock) {}

LockedNameEnumeration::~LockedNameEnumeration() = default;

bool LockedNameEnumeration::next(const names::NamePtr& name) {
    java::lang::MonitorGuard loading(lock);
    return names->next(name);
}

TOLV_REGISTER_CLASS_AT_LOAD(LockedNameEnumeration)

}  // namespace com::kest::map::tarnel::feature::smd
