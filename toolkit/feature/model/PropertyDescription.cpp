#include "toolkit/feature/model/PropertyDescription.h"

#include <vector>

#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/util/StringTokenizer.h"

namespace com::kest::map::tarnel::feature::model {

namespace lang = java::lang;
using lang::String;
using lang::StringPtr;

namespace {

// The configuration names of the kinds, at their kind numbers.
const char* const kTypeNames[] = {"text", "number", "boolean", "enumeration", "constant"};

}  // namespace

PropertyDescription::~PropertyDescription() = default;

StringPtr PropertyDescription::getName() { return name; }

StringPtr PropertyDescription::getDisplayName() { return displayName.isNull() ? name : displayName; }

StringPtr PropertyDescription::getDescription() { return description; }

std::int32_t PropertyDescription::getType() { return type; }

bool PropertyDescription::isOptional() { return optional != 0; }

std::int32_t PropertyDescription::getMinLength() { return minLength; }

std::int32_t PropertyDescription::getMaxLength() { return maxLength; }

std::int64_t PropertyDescription::getMin() { return min; }

std::int64_t PropertyDescription::getMax() { return max; }

bool PropertyDescription::isValid(const StringPtr& value) {
    if (value.isNull()) return false;
    switch (type) {
        case TYPE_TEXT:
            return minLength <= value->length() && value->length() <= maxLength;
        case TYPE_NUMBER:
            try {
                const std::int64_t n = lang::Integer::parseInt(value);
                return min <= n && n <= max;
            } catch (const lang::NumberFormatExceptionPtr&) {
                return false;
            }
        case TYPE_BOOLEAN:
            return value->equalsIgnoreCase(String::fromUTF8("true")) ||
                   value->equalsIgnoreCase(String::fromUTF8("false"));
        case TYPE_ENUMERATION:
            if (values.isNull()) return false;
            for (std::int32_t i = 0; i < values->length; ++i) {
                if (value->equals((*values)[i])) return true;
            }
            return false;
        case TYPE_CONSTANT:
            return value->equals(defaultValue);
        default:
            return false;
    }
}

StringPtr PropertyDescription::getDefault() {
    if (!defaultValue.isNull()) return defaultValue;
    switch (type) {
        case TYPE_BOOLEAN:
            return String::fromUTF8("false");
        case TYPE_ENUMERATION:
            if (!values.isNull() && values->length > 0) return (*values)[0];
            return String::fromUTF8("");
        case TYPE_NUMBER:
            if (min > 0) return String::valueOf(min);
            if (max >= 0) return String::fromUTF8("0");
            return String::valueOf(min);
        default:
            return String::fromUTF8("");
    }
}

void PropertyDescription::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr&) {
    name = node->getName();
    displayName = node->getString(String::fromUTF8("displayName"), StringPtr());

    const StringPtr typeText = node->getString(String::fromUTF8("type"), String::fromUTF8("text"));
    type = -1;
    for (std::int32_t i = 0; i < 5; ++i) {
        if (typeText->equals(kTypeNames[i])) type = i;
    }
    if (type < 0) node->throwError(u"invalid property type '" + typeText + u"'");

    optional = node->getBoolean(String::fromUTF8("optional"), false) ? 1 : 0;
    if (type == TYPE_NUMBER) {
        min = node->getLong(String::fromUTF8("min"), lang::Long::MIN_VALUE);
        max = node->getLong(String::fromUTF8("max"), lang::Long::MAX_VALUE);
    }
    if (type == TYPE_TEXT) {
        minLength = node->getInt(String::fromUTF8("minLength"), 0);
        maxLength = node->getInt(String::fromUTF8("maxLength"), lang::Integer::MAX_VALUE);
    }
    if (type == TYPE_ENUMERATION) {
        const java::util::StringTokenizerPtr tokens(
            new java::util::StringTokenizer(node->getString(String::fromUTF8("values")), String::fromUTF8("|")));
        std::vector<StringPtr> found;
        while (tokens->hasMoreTokens()) found.push_back(tokens->nextToken());
        if (found.size() < 2) node->throwError(String::fromUTF8("at least two enumeration values need to be specified"));
        ValuesPtr read(new Values(static_cast<std::int32_t>(found.size())));
        for (std::int32_t i = 0; i < read->length; ++i) (*read)[i] = found[static_cast<std::size_t>(i)];
        values = read;
    }
    if (type == TYPE_CONSTANT) {
        defaultValue = node->getString(String::fromUTF8("value"));
    } else {
        defaultValue = node->getString(String::fromUTF8("default"), StringPtr());
        if (!defaultValue.isNull() && !isValid(defaultValue)) {
            node->throwError(u"default value '" + defaultValue + u"' does not match property constraints");
        }
        if (defaultValue.isNull() && type == TYPE_TEXT && minLength > 0) {
            node->throwError(String::fromUTF8("missing default value (minimal text length is not 0)"));
        }
    }
    description = node->getString(String::fromUTF8("description"), StringPtr());
}

TOLV_REGISTER_CLASS_AT_LOAD(PropertyDescription)

}  // namespace com::kest::map::tarnel::feature::model
