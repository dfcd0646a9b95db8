#pragma once
// The answer with no name; the one shared instance means "nothing found", told by identity.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/names/NameEnumeration.h"

namespace com::kest::map::tarnel::feature::names {

TOLV_DECLARE_PTR(EmptyNameEnumeration, java::lang::ObjectPtr);
class EmptyNameEnumeration
    : public java::lang::Extends<EmptyNameEnumeration, java::lang::Object, NameEnumeration> {
    TOLV_CLASS(EmptyNameEnumeration, "com.kest.map.tarnel.feature.names.EmptyNameEnumeration", Default)
public:
    EmptyNameEnumeration() = default;
    EmptyNameEnumeration(const EmptyNameEnumeration&) = default;
    ~EmptyNameEnumeration() override;

    // False; the name is left alone.
    bool next(const NamePtr& name) override;

    TOLV_STATIC_FIELD(const EmptyNameEnumerationPtr, instance, new EmptyNameEnumeration())
};

}  // namespace com::kest::map::tarnel::feature::names
