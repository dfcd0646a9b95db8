#include "tolv/base/java/util/Locale.h"

#include <vector>

#include "ResourceValues.h"
#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/text/MessageFormat.h"
#include "tolv/base/java/util/MissingResourceException.h"
#include "tolv/base/java/util/ResourceBundle.h"
#include "tolv/base/java/util/StringTokenizer.h"

namespace tolv::base::java::util {

using lang::MonitorGuard;
using lang::ObjectPtr;
using lang::String;
using lang::StringArray;
using lang::StringArrayPtr;
using lang::StringPtr;

namespace {

constexpr const char* kLocaleElements = "tolv.base.java.text.resources.LocaleElements";

StringPtr empty() { return String::fromUTF8(""); }

bool isEmpty(const StringPtr& s) { return s->length() == 0; }

ResourceBundlePtr localeElements(const LocalePtr& locale) {
    return ResourceBundle::getBundle(String::fromUTF8(kLocaleElements), locale);
}

// The "LocaleNamePatterns" of a bundle: three message patterns (display name, list, pair), or null
// when the entry is missing or not three texts.
StringArrayPtr namePatterns(const ResourceBundlePtr& bundle) {
    try {
        const StringArrayPtr patterns = resources::asStringArray(bundle->getObject(String::fromUTF8("LocaleNamePatterns")));
        return !patterns.isNull() && patterns->length >= 3 ? patterns : StringArrayPtr();
    } catch (const MissingResourceExceptionPtr&) {
        return StringArrayPtr();
    }
}

StringPtr applied(const StringPtr& pattern, const lang::ObjectArrayPtr& arguments) {
    return text::MessageFormatPtr(new text::MessageFormat(pattern))->format(arguments);
}

StringArrayPtr toArray(const std::vector<StringPtr>& items) {
    StringArrayPtr array(new StringArray(static_cast<std::int32_t>(items.size())));
    for (std::size_t i = 0; i < items.size(); ++i) (*array)[static_cast<std::int32_t>(i)] = items[i];
    return array;
}

LocalePtr makeDefault() {
    StringPtr region = lang::System::getProperty(String::fromUTF8("user.region"), empty());
    StringPtr variant = empty();
    const std::int32_t cut = region->indexOf(u'_');
    if (cut >= 0) {
        variant = region->substring(cut + 1);
        region = region->substring(0, cut);
    }
    return LocalePtr(new Locale(lang::System::getProperty(String::fromUTF8("user.language"), String::fromUTF8("EN")),
                                region, variant));
}

}  // namespace

Locale::Locale(const StringPtr& languageText, const StringPtr& countryText, const StringPtr& variantText)
    : language(empty()), country(empty()), variant(empty()) {
    language = toLowerCaseCode(languageText);
    if (language->equals("he")) {
        language = String::fromUTF8("iw");
    } else if (language->equals("yi")) {
        language = String::fromUTF8("ji");
    } else if (language->equals("id")) {
        language = String::fromUTF8("in");
    }
    country = toUpperCaseCode(countryText);
    variant = toUpperCaseCode(variantText);
}

Locale::Locale(const Locale& other)
    : Extends(other), language(other.language), country(other.country), variant(other.variant) {
    MonitorGuard guard(const_cast<Locale*>(&other));
    hashCodeCache = other.hashCodeCache;
}

Locale::~Locale() = default;

LocalePtr Locale::getDefault() {
    static const LocalePtr defaultLocale = makeDefault();
    return defaultLocale;
}

LocalePtr Locale::US() {
    static const LocalePtr us(new Locale(String::fromUTF8("en"), String::fromUTF8("US"), empty()));
    return us;
}

std::int32_t Locale::hashCode() {
    MonitorGuard guard(this);
    if (hashCodeCache == -1) hashCodeCache = language->hashCode() ^ country->hashCode() ^ variant->hashCode();
    return hashCodeCache;
}

void Locale::resetHashCode() {
    MonitorGuard guard(this);
    hashCodeCache = -1;
}

bool Locale::equals(const ObjectPtr& other) {
    if (other.get() == static_cast<Object*>(this)) return true;
    if (!instanceOf(other, classInfo().get())) return false;
    const LocalePtr that(other);
    if (hashCode() != that->hashCode()) return false;
    return language->equals(ObjectPtr(that->language)) && country->equals(ObjectPtr(that->country)) &&
           variant->equals(ObjectPtr(that->variant));
}

StringPtr Locale::toString() {
    lang::StringBufferPtr text(new lang::StringBuffer(language));
    if (!isEmpty(country)) {
        text->append(u'_');
        text->append(country);
        if (!isEmpty(variant)) {
            text->append(u'_');
            text->append(variant);
        }
    }
    return text->toString();
}

StringPtr Locale::getLanguage() { return language; }

StringPtr Locale::getCountry() { return country; }

StringPtr Locale::getVariant() { return variant; }

StringPtr Locale::installedPart(std::int32_t begin, const StringPtr& code) {
    const StringPtr part = localeElements(LocalePtr(this))->getString(String::fromUTF8("LocaleString"))->substring(begin, begin + 2);
    if (!part->equals(ObjectPtr(code))) {
        throw MissingResourceExceptionPtr(new MissingResourceException(
            String::fromUTF8("Requested resource bundle not installed"), String::fromUTF8("LocaleElements"),
            String::fromUTF8("LocaleString")));
    }
    return part;
}

StringPtr Locale::checkLanguageInstalled() { return installedPart(0, language); }

StringPtr Locale::checkCountryInstalled() { return installedPart(3, country); }

StringPtr Locale::getISO3Language() {
    if (isEmpty(language)) return empty();
    checkLanguageInstalled();
    return localeElements(LocalePtr(this))->getString(String::fromUTF8("ShortLanguage"));
}

StringPtr Locale::getISO3Country() {
    if (isEmpty(country)) return empty();
    checkCountryInstalled();
    return localeElements(LocalePtr(this))->getString(String::fromUTF8("ShortCountry"));
}

StringPtr Locale::displayCodeName(const StringPtr& code, const char* key, const LocalePtr& inLocale) {
    if (inLocale.isNull()) lang::detail::throwNullPointer();
    if (isEmpty(code)) return empty();
    LocalePtr working(inLocale->clone());
    int phase = 0;
    if (isEmpty(working->variant)) phase = 1;
    if (isEmpty(working->country)) phase = 2;
    // At most five lookups: the locale, without variant, without country, the default locale and
    // the empty locale.
    for (;; ++phase) {
        try {
            const StringPtr name = findDisplayName(localeElements(working)->getObject(String::fromUTF8(key)), code, code);
            if (!isEmpty(name)) return name;
        } catch (const lang::ExceptionPtr&) {
            // No bundle or no entry: try the next, more general locale.
        }
        switch (phase) {
            case 0:
                working->variant = empty();
                working->resetHashCode();
                break;
            case 1:
                working->country = empty();
                working->resetHashCode();
                break;
            case 2:
                working = getDefault();
                break;
            case 3:
                working = LocalePtr(new Locale(empty(), empty(), empty()));
                break;
            default:
                return code;
        }
    }
}

StringPtr Locale::getDisplayLanguage(const LocalePtr& inLocale) { return displayCodeName(language, "Languages", inLocale); }

StringPtr Locale::getDisplayCountry(const LocalePtr& inLocale) { return displayCodeName(country, "Countries", inLocale); }

StringPtr Locale::getDisplayVariant(const LocalePtr& inLocale) {
    if (inLocale.isNull()) lang::detail::throwNullPointer();
    if (isEmpty(variant)) return empty();
    const ResourceBundlePtr bundle = localeElements(inLocale);
    return formatNameList(namePatterns(bundle), getDisplayVariantNames(bundle));
}

StringPtr Locale::getDisplayName(const LocalePtr& inLocale) {
    if (inLocale.isNull()) lang::detail::throwNullPointer();
    const ResourceBundlePtr bundle = localeElements(inLocale);
    const StringPtr languageName = getDisplayLanguage(inLocale);
    const StringPtr countryName = getDisplayCountry(inLocale);
    const StringArrayPtr variantNames = getDisplayVariantNames(bundle);
    const StringArrayPtr patterns = namePatterns(bundle);
    StringPtr mainName;
    std::vector<StringPtr> qualifiers;
    if (!isEmpty(languageName)) {
        mainName = languageName;
        if (!isEmpty(countryName)) qualifiers.push_back(countryName);
    } else if (!isEmpty(countryName)) {
        mainName = countryName;
    } else {
        return formatNameList(patterns, variantNames);
    }
    for (std::int32_t i = 0; i < variantNames->length; ++i) qualifiers.push_back((*variantNames)[i]);
    if (patterns.isNull()) {
        if (qualifiers.empty()) return mainName;
        return mainName + " (" + formatNameList(patterns, toArray(qualifiers)) + ")";
    }
    const lang::ObjectArrayPtr arguments(new lang::ObjectArray(
        {ObjectPtr(new lang::Integer(qualifiers.empty() ? 1 : 2)), mainName,
         qualifiers.empty() ? ObjectPtr() : ObjectPtr(formatNameList(patterns, toArray(qualifiers)))}));
    return applied((*patterns)[0], arguments);
}

StringPtr Locale::toLowerCaseCode(const StringPtr& s) {
    std::u16string units(s->units());
    for (char16_t& c : units) c = lang::Character::toLowerCase(c);
    return String::create(units);
}

StringPtr Locale::toUpperCaseCode(const StringPtr& s) {
    std::u16string units(s->units());
    for (char16_t& c : units) c = lang::Character::toUpperCase(c);
    return String::create(units);
}

StringPtr Locale::findDisplayName(const ObjectPtr& table, const StringPtr& desired, const StringPtr& fallback) {
    if (!resources::isNameTable(table)) return empty();
    const lang::ObjectArray& rows = *resources::asObjectArray(table);
    auto nameOf = [&rows](const StringPtr& code) -> StringPtr {
        for (std::int32_t i = 0; i < rows.length; ++i) {
            const lang::ObjectArray& row = *resources::asObjectArray(rows[i]);
            if (StringPtr(row[0])->equals(ObjectPtr(code))) return StringPtr(row[1]);
        }
        return StringPtr();
    };
    StringPtr name = nameOf(desired);
    if (name.isNull() && !fallback->equals(ObjectPtr(desired))) name = nameOf(fallback);
    if (name.isNull() && !desired->equals("EN") && fallback->equals("EN")) name = nameOf(String::fromUTF8("EN"));
    return name.isNull() ? empty() : name;
}

StringArrayPtr Locale::getDisplayVariantNames(const ResourceBundlePtr& bundle) {
    std::vector<StringPtr> names;
    const StringTokenizerPtr parts(new StringTokenizer(variant, String::fromUTF8("_")));
    while (parts->hasMoreTokens()) {
        const StringPtr part = parts->nextToken();
        try {
            names.push_back(bundle->getString("%%" + part));
        } catch (const MissingResourceExceptionPtr&) {
            names.push_back(part);
        }
    }
    return toArray(names);
}

StringPtr Locale::formatNameList(const StringArrayPtr& patterns, const StringArrayPtr& items) {
    if (!patterns.isNull()) {
        const StringArrayPtr list =
            items->length > 3
                ? composeNameList(text::MessageFormatPtr(new text::MessageFormat((*patterns)[2])), items)
                : items;
        const lang::ObjectArrayPtr arguments(new lang::ObjectArray(list->length + 1));
        (*arguments)[0] = ObjectPtr(new lang::Integer(list->length));
        for (std::int32_t i = 0; i < list->length; ++i) (*arguments)[i + 1] = (*list)[i];
        return applied((*patterns)[1], arguments);
    }
    lang::StringBufferPtr text(new lang::StringBuffer());
    for (std::int32_t i = 0; i < items->length; ++i) {
        if (i > 0) text->append(u',');
        text->append((*items)[i]);
    }
    return text->toString();
}

StringArrayPtr Locale::composeNameList(const text::MessageFormatPtr& format, const StringArrayPtr& items) {
    StringArrayPtr list = items;
    while (list->length > 3) {
        const StringArrayPtr shorter(new StringArray(list->length - 1));
        (*shorter)[0] = format->format(lang::ObjectArrayPtr(new lang::ObjectArray({(*list)[0], (*list)[1]})));
        for (std::int32_t i = 2; i < list->length; ++i) (*shorter)[i - 1] = (*list)[i];
        list = shorter;
    }
    return list;
}

TOLV_REGISTER_CLASS_AT_LOAD(Locale)

}  // namespace tolv::base::java::util
