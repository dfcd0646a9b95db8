#pragma once
// A name answer of a map file stepped under the owning loader's loading lock, so that a step
// never moves the file's read position while a load uses it. It must not be stepped while the
// database monitor is held.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/names/NameEnumeration.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(LockedNameEnumeration, java::lang::ObjectPtr);
class LockedNameEnumeration
    : public java::lang::Extends<LockedNameEnumeration, java::lang::Object, names::NameEnumeration> {
    TOLV_CLASS(LockedNameEnumeration, "com.kest.map.tarnel.feature.smd.LockedNameEnumeration", None)
public:
    LockedNameEnumeration(const names::NameEnumerationPtr& inner, const java::lang::ObjectPtr& loadingLock);
    LockedNameEnumeration(const LockedNameEnumeration&) = default;
    ~LockedNameEnumeration() override;

    bool next(const names::NamePtr& name) override;

private:
    names::NameEnumerationPtr names;
    java::lang::ObjectPtr lock;
};

}  // namespace com::kest::map::tarnel::feature::smd
