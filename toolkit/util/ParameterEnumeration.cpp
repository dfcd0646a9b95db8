#include "toolkit/util/ParameterEnumeration.h"

#include "sdf/util/ArgumentChecks.h"

namespace com::kest::map::tarnel::util {

ParameterEnumeration::ParameterEnumeration(const StringTemplatePtr& walked)
    : owner(::com::kest::sdf::util::nonNull(walked)) {}

ParameterEnumeration::~ParameterEnumeration() = default;

bool ParameterEnumeration::hasMoreElements() { return index < owner->segments->size(); }

java::lang::ObjectPtr ParameterEnumeration::nextElement() {
    java::lang::ObjectPtr name = owner->segments->elementAt(index);
    index += 2;
    return name;
}

TOLV_REGISTER_CLASS_AT_LOAD(ParameterEnumeration)

}  // namespace com::kest::map::tarnel::util
