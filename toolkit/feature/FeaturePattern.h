#pragma once
// Names features by an exact type and exact property values, read from a pattern text such as
// "type = street, category = main". Every run of blanks, "=", "," and line breaks separates
// tokens, which pair up as key and value; the key "type" sets the type, any other key is a
// property condition. The base of the feature selector and the load request.
//
// flagMask is read only by the feature collection's selections; the pattern's own operations
// neither set nor test it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/props/PropertyPattern.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(FeaturePattern, java::lang::ObjectPtr);
class FeaturePattern : public java::lang::Extends<FeaturePattern, java::lang::Object> {
    TOLV_CLASS(FeaturePattern, "com.kest.map.tarnel.feature.FeaturePattern", Default)
public:
    using Conditions = java::lang::TypedObjectArray<props::PropertyPatternPtr>;
    using ConditionsPtr = java::lang::TypedObjectArrayPtr<props::PropertyPatternPtr>;

    // No conditions, any type, no flags.
    FeaturePattern() = default;
    // Shares the condition objects with other until one of the two is parsed again.
    FeaturePattern(const FeaturePattern&) = default;
    ~FeaturePattern() override;

    // "  type = " and the type, then "  " name " = " value per condition, each line ended by "\n".
    java::lang::StringPtr toString() override;

    // other's type and conditions, written into this pattern's own condition objects; flagMask
    // stays.
    virtual void set(const FeaturePatternPtr& other);
    // Room for n conditions (new empty ones fill a longer array); a smaller n keeps the surplus.
    virtual void setPropertyCount(std::int32_t n);
    // Replaces type and conditions by those of text. NullPointerException for null, before
    // anything changes.
    virtual void parse(const java::lang::StringPtr& text);
    // The value of the first condition on name, or null.
    virtual java::lang::StringPtr getPropertyValue(const java::lang::StringPtr& name);
    // Type equal (a feature without type fails a type condition) and each condition's value held
    // as a String under its name (a feature without property set holds none).
    virtual bool matches(const FeaturePtr& feature);
    // type ";" (or "null;"), then name "=" value ";" per condition.
    virtual java::lang::StringPtr toKeyString();

    ConditionsPtr properties;
    std::int32_t propertyCount = 0;
    java::lang::StringPtr type;
    std::int32_t flagMask = 0;
};

}  // namespace com::kest::map::tarnel::feature
