#pragma once
// The answer of a name query: fills the caller's Name with one result per call.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::feature::names {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Name, java::lang::ObjectPtr);

TOLV_DECLARE_INTERFACE_PTR(NameEnumeration);
class NameEnumeration : public java::lang::InterfaceExtends<NameEnumeration> {
    TOLV_INTERFACE(NameEnumeration, "com.kest.map.tarnel.feature.names.NameEnumeration")
public:
    // Writes the next result into name and answers true, or answers false when there is none;
    // keeps no reference to name. Implementing classes provide it; this one throws
    // "NOT IMPLEMENTED".
    virtual bool next(const NamePtr& name);
};

}  // namespace com::kest::map::tarnel::feature::names
