#pragma once
// One property condition of a feature pattern: the property name and the value it must hold.
// It does no matching itself; the pattern that holds it does, and the feature collection reads
// both fields directly.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::props {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(PropertyPattern, java::lang::ObjectPtr);
class PropertyPattern : public java::lang::Extends<PropertyPattern, java::lang::Object> {
    TOLV_CLASS(PropertyPattern, "com.kest.map.tarnel.feature.props.PropertyPattern", Default)
public:
    // Both fields null.
    PropertyPattern() = default;
    PropertyPattern(const java::lang::StringPtr& patternName, const java::lang::StringPtr& patternValue)
        : name(patternName), value(patternValue) {}
    // Shares the two Strings.
    PropertyPattern(const PropertyPattern&) = default;
    ~PropertyPattern() override;

    // Takes other's two Strings themselves.
    virtual void set(const PropertyPatternPtr& other);

    java::lang::StringPtr name;
    java::lang::StringPtr value;
};

}  // namespace com::kest::map::tarnel::feature::props
