#include "toolkit/feature/FeatureWildcardPattern.h"

#include <vector>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/feature/PatternPairs.h"
#include "toolkit/feature/PropertyNameEnumeration.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;
using ::com::kest::sdf::util::WildcardMatcher;

namespace {

const lang::StringPtr& separators() {
    static const lang::StringPtr text = lang::String::fromUTF8(" =,\r\t\n");
    return text;
}

}  // namespace

FeatureWildcardPattern::FeatureWildcardPattern() { setPattern(lang::String::fromUTF8(""), true); }

FeatureWildcardPattern::FeatureWildcardPattern(const lang::StringPtr& text) { setPattern(text, true); }

FeatureWildcardPattern::FeatureWildcardPattern(const lang::StringPtr& text, bool caseSensitive) {
    setPattern(text, caseSensitive);
}

FeatureWildcardPattern::~FeatureWildcardPattern() = default;

void FeatureWildcardPattern::setPattern(const lang::StringPtr& text, bool caseSensitive) {
    if (text.isNull()) throw lang::NullPointerExceptionPtr(new lang::NullPointerException());
    typeMatcher = ::com::kest::sdf::util::WildcardMatcherPtr();
    propertyNames = NamesPtr();
    valueMatchers = MatchersPtr();
    if (text->length() == 0) return;
    std::vector<lang::StringPtr> pairs;
    forEachPatternPair(
        text, separators(), [&](const lang::StringPtr& value) { typeMatcher = new WildcardMatcher(value, caseSensitive); },
        [&](const lang::StringPtr& key, const lang::StringPtr& value) {
            pairs.push_back(key);
            pairs.push_back(value);
        });
    if (pairs.empty()) return;
    const auto n = static_cast<std::int32_t>(pairs.size() / 2);
    NamesPtr names(new Names(n));
    MatchersPtr matchers(new Matchers(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i) * 2;
        (*names)[i] = pairs[at];
        (*matchers)[i] = new WildcardMatcher(pairs[at + 1], caseSensitive);
    }
    propertyNames = names;
    valueMatchers = matchers;
}

bool FeatureWildcardPattern::matchesType(const lang::StringPtr& featureType) {
    if (typeMatcher.isNull()) return true;
    return !featureType.isNull() && typeMatcher->matches(featureType);
}

bool FeatureWildcardPattern::matches(const FeaturePtr& feature) {
    if (!matchesType(feature->type)) return false;
    if (propertyNames.isNull() || propertyNames->length == 0) return true;
    const props::PropertySetPtr& values = feature->properties;
    if (values.isNull()) return false;
    for (std::int32_t i = 0; i < propertyNames->length; ++i) {
        const lang::ObjectPtr v = values->getProperty((*propertyNames)[i]);
        if (v.isNull() || !lang::String::classInfo()->isInstance(v)) return false;
        if (!(*valueMatchers)[i]->matches(lang::StringPtr(v))) return false;
    }
    return true;
}

java::util::EnumerationPtr FeatureWildcardPattern::getPropertyNames() {
    return PropertyNameEnumerationPtr(new PropertyNameEnumeration(FeatureWildcardPatternPtr(this)));
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureWildcardPattern)

}  // namespace com::kest::map::tarnel::feature
