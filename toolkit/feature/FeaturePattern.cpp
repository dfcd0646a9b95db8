#include "toolkit/feature/FeaturePattern.h"

#include <vector>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/feature/PatternPairs.h"
#include "toolkit/feature/props/PropertyPattern.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;
using props::PropertyPattern;
using props::PropertyPatternPtr;

namespace {

const lang::StringPtr& separators() {
    static const lang::StringPtr text = lang::String::fromUTF8(" =,\r\t\n");
    return text;
}

}  // namespace

FeaturePattern::~FeaturePattern() = default;

lang::StringPtr FeaturePattern::toString() {
    // A null type or name shows as "(null)", the runtime's text for a null String.
    lang::StringPtr out = u"  type = " + type + u"\n";
    for (std::int32_t i = 0; i < propertyCount; ++i) {
        const PropertyPatternPtr& c = (*properties)[i];
        out += u"  " + c->name + u" = " + c->value + u"\n";
    }
    return out;
}

void FeaturePattern::set(const FeaturePatternPtr& other) {
    type = other->type;
    setPropertyCount(other->propertyCount);
    for (std::int32_t i = 0; i < propertyCount; ++i) (*properties)[i]->set((*other->properties)[i]);
}

void FeaturePattern::setPropertyCount(std::int32_t n) {
    if (properties.isNull() || properties->length < n) {
        ConditionsPtr grown(new Conditions(n));
        std::int32_t kept = 0;
        if (!properties.isNull()) {
            for (; kept < properties->length; ++kept) (*grown)[kept] = (*properties)[kept];
        }
        for (std::int32_t i = kept; i < n; ++i) (*grown)[i] = new PropertyPattern();
        properties = grown;
    }
    propertyCount = n;
}

void FeaturePattern::parse(const lang::StringPtr& text) {
    if (text.isNull()) throw lang::NullPointerExceptionPtr(new lang::NullPointerException());
    type = lang::StringPtr();
    properties = ConditionsPtr();
    propertyCount = 0;
    std::vector<lang::StringPtr> pairs;
    forEachPatternPair(
        text, separators(), [&](const lang::StringPtr& value) { type = value; },
        [&](const lang::StringPtr& key, const lang::StringPtr& value) {
            pairs.push_back(key);
            pairs.push_back(value);
        });
    if (pairs.empty()) return;
    setPropertyCount(static_cast<std::int32_t>(pairs.size() / 2));
    for (std::int32_t i = 0; i < propertyCount; ++i) {
        const auto at = static_cast<std::size_t>(i) * 2;
        (*properties)[i] = new PropertyPattern(pairs[at], pairs[at + 1]);
    }
}

lang::StringPtr FeaturePattern::getPropertyValue(const lang::StringPtr& name) {
    for (std::int32_t i = 0; i < propertyCount; ++i) {
        const PropertyPatternPtr& c = (*properties)[i];
        if (!c->name.isNull() && c->name->equals(name)) return c->value;
    }
    return lang::StringPtr();
}

bool FeaturePattern::matches(const FeaturePtr& feature) {
    if (!type.isNull() && (feature->type.isNull() || !type->equals(feature->type))) return false;
    if (propertyCount <= 0) return true;
    const props::PropertySetPtr& values = feature->properties;
    if (values.isNull()) return false;
    for (std::int32_t i = 0; i < propertyCount; ++i) {
        const PropertyPatternPtr& c = (*properties)[i];
        const lang::ObjectPtr v = values->getProperty(c->name);
        if (v.isNull() || !lang::String::classInfo()->isInstance(v)) return false;
        if (c->value.isNull() || !c->value->equals(v)) return false;
    }
    return true;
}

lang::StringPtr FeaturePattern::toKeyString() {
    lang::StringPtr out = type.isNull() ? lang::String::fromUTF8("null;") : type + u";";
    for (std::int32_t i = 0; i < propertyCount; ++i) {
        const PropertyPatternPtr& c = (*properties)[i];
        out += c->name + u"=" + c->value + u";";
    }
    return out;
}

TOLV_REGISTER_CLASS_AT_LOAD(FeaturePattern)

}  // namespace com::kest::map::tarnel::feature
