#pragma once
// The parameter names of a StringTemplate, read from its segments at each call.
#include <cstdint>

#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/util/StringTemplate.h"

namespace com::kest::map::tarnel::util {

TOLV_DECLARE_PTR(ParameterEnumeration, java::lang::ObjectPtr);
class ParameterEnumeration
    : public java::lang::Extends<ParameterEnumeration, java::lang::Object, java::util::Enumeration> {
    TOLV_CLASS(ParameterEnumeration, "com.kest.map.tarnel.util.ParameterEnumeration", None)
public:
    explicit ParameterEnumeration(const StringTemplatePtr& owner);
    ParameterEnumeration(const ParameterEnumeration&) = default;
    ~ParameterEnumeration() override;

    bool hasMoreElements() override;
    // The name at the index, which then moves on by 2; the segments' ArrayIndexOutOfBoundsException
    // when none is left.
    java::lang::ObjectPtr nextElement() override;

private:
    StringTemplatePtr owner;
    std::int32_t index = 1;
};

}  // namespace com::kest::map::tarnel::util
