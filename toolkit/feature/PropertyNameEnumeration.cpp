#include "toolkit/feature/PropertyNameEnumeration.h"

#include "tolv/base/java/util/NoSuchElementException.h"

namespace com::kest::map::tarnel::feature {

PropertyNameEnumeration::~PropertyNameEnumeration() = default;

std::int32_t PropertyNameEnumeration::nameCount() const {
    const FeatureWildcardPattern::NamesPtr& names = pattern->propertyNames;
    return names.isNull() ? 0 : names->length;
}

bool PropertyNameEnumeration::hasMoreElements() { return index < nameCount(); }

java::lang::ObjectPtr PropertyNameEnumeration::nextElement() {
    // The names belong to the pattern, which may be set again while the enumeration runs.
    if (index < 0 || index >= nameCount()) {
        throw java::util::NoSuchElementExceptionPtr(new java::util::NoSuchElementException());
    }
    return (*pattern->propertyNames)[index++];
}

TOLV_REGISTER_CLASS_AT_LOAD(PropertyNameEnumeration)

}  // namespace com::kest::map::tarnel::feature
