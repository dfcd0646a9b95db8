#pragma once
// Names features by wildcard matchers on the type and on property values, read from the same
// pattern text as FeaturePattern ("type = str*, kind = a|b"). The case flag applies to the type
// and the values; property names are always compared exactly. The empty text matches every
// feature. Edit grants, styles and tooltips use it.
#include <cstdint>

#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/Feature.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(FeatureWildcardPattern, java::lang::ObjectPtr);
class FeatureWildcardPattern : public java::lang::Extends<FeatureWildcardPattern, java::lang::Object> {
    TOLV_CLASS(FeatureWildcardPattern, "com.kest.map.tarnel.feature.FeatureWildcardPattern", Default)
public:
    using Names = java::lang::TypedObjectArray<java::lang::StringPtr>;
    using NamesPtr = java::lang::TypedObjectArrayPtr<java::lang::StringPtr>;
    using Matchers = java::lang::TypedObjectArray<::com::kest::sdf::util::WildcardMatcherPtr>;
    using MatchersPtr = java::lang::TypedObjectArrayPtr<::com::kest::sdf::util::WildcardMatcherPtr>;

    // The empty text, case-sensitive: matches every feature.
    FeatureWildcardPattern();
    // Case-sensitive.
    explicit FeatureWildcardPattern(const java::lang::StringPtr& text);
    FeatureWildcardPattern(const java::lang::StringPtr& text, bool caseSensitive);
    // Shares the names and matchers.
    FeatureWildcardPattern(const FeatureWildcardPattern&) = default;
    ~FeatureWildcardPattern() override;

    // Replaces every condition by those of text. NullPointerException for null, before anything
    // changes.
    virtual void setPattern(const java::lang::StringPtr& text, bool caseSensitive);
    // True without type condition; a null type never matches one.
    virtual bool matchesType(const java::lang::StringPtr& featureType);
    // The type condition, then each name's value held as a String that its matcher accepts (a
    // feature without property set holds none).
    virtual bool matches(const FeaturePtr& feature);
    // A new PropertyNameEnumeration over this pattern.
    virtual java::util::EnumerationPtr getPropertyNames();

    // Null without property conditions; valueMatchers runs parallel to propertyNames.
    NamesPtr propertyNames;
    MatchersPtr valueMatchers;
    ::com::kest::sdf::util::WildcardMatcherPtr typeMatcher;
};

}  // namespace com::kest::map::tarnel::feature
