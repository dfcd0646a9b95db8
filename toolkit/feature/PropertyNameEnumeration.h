#pragma once
// The property names of a wildcard pattern, in text order.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/FeatureWildcardPattern.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(PropertyNameEnumeration, java::lang::ObjectPtr);
class PropertyNameEnumeration
    : public java::lang::Extends<PropertyNameEnumeration, java::lang::Object, java::util::Enumeration> {
    TOLV_CLASS(PropertyNameEnumeration, "com.kest.map.tarnel.feature.PropertyNameEnumeration", None)
public:
    explicit PropertyNameEnumeration(const FeatureWildcardPatternPtr& over) : pattern(over) {}
    PropertyNameEnumeration(const PropertyNameEnumeration&) = default;
    ~PropertyNameEnumeration() override;

    // While index is below the number of names (none without property conditions).
    bool hasMoreElements() override;
    // The name at index, then index moves on; NoSuchElementException past the last.
    java::lang::ObjectPtr nextElement() override;

    FeatureWildcardPatternPtr pattern;
    std::int32_t index = 0;

private:
    std::int32_t nameCount() const;
};

}  // namespace com::kest::map::tarnel::feature
