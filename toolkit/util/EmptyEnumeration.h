#pragma once
// The enumeration with no elements; one shared instance stands for "none".
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(EmptyEnumeration, java::lang::ObjectPtr);
class EmptyEnumeration
    : public java::lang::Extends<EmptyEnumeration, java::lang::Object, java::util::Enumeration> {
    TOLV_CLASS(EmptyEnumeration, "com.kest.map.tarnel.util.EmptyEnumeration", Default)
public:
    EmptyEnumeration() = default;
    EmptyEnumeration(const EmptyEnumeration&) = default;
    ~EmptyEnumeration() override;

    // Always false.
    bool hasMoreElements() override;
    // Always null.
    java::lang::ObjectPtr nextElement() override;

    TOLV_STATIC_FIELD(const EmptyEnumerationPtr, instance, new EmptyEnumeration())
};

}  // namespace com::kest::map::tarnel::util
