#pragma once
// A language, a country and a variant: the key by which bundles, calendars and formats choose
// their data. Names in words come from the bundle "tolv.base.java.text.resources.LocaleElements",
// which the library itself does not define.
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::text {
class Format;
class MessageFormat;
using MessageFormatPtr = lang::TypedPtr<MessageFormat, lang::TypedPtr<Format, lang::ObjectPtr>>;
}  // namespace tolv::base::java::text

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Locale, lang::ObjectPtr);
TOLV_DECLARE_PTR(ResourceBundle, lang::ObjectPtr);

class Locale : public lang::Extends<Locale, lang::Object, lang::Cloneable, io::Serializable> {
    TOLV_CLASS(Locale, "tolv.base.java.util.Locale", None)
public:
    // Lower-cases the language (he, yi and id become iw, ji and in) and upper-cases the country
    // and the variant. A null text throws NullPointerException.
    Locale(const lang::StringPtr& language, const lang::StringPtr& country, const lang::StringPtr& variant);
    // All four fields, the cached hash included.
    Locale(const Locale& other);
    ~Locale() override;

    // The shared default locale itself, made on first use from "user.language" (default "EN") and
    // "user.region" (a part after "_" is the variant).
    static LocalePtr getDefault();
    // en_US, made on first use and then shared.
    static LocalePtr US();

    // The three hashes of the texts XORed, cached.
    std::int32_t hashCode() override;
    bool equals(const lang::ObjectPtr& other) override;
    // The language, then "_" and the country when there is one, then "_" and the variant when
    // there are both.
    lang::StringPtr toString() override;

    virtual lang::StringPtr getLanguage();
    virtual lang::StringPtr getCountry();
    virtual lang::StringPtr getVariant();
    // "ShortLanguage" and "ShortCountry" of the bundle for this locale, once the bundle's
    // "LocaleString" shows it is this locale's own; empty for an empty code.
    virtual lang::StringPtr getISO3Language();
    virtual lang::StringPtr getISO3Country();
    virtual lang::StringPtr checkLanguageInstalled();
    virtual lang::StringPtr checkCountryInstalled();
    // Never fail for missing data: the code itself is the last resort.
    virtual lang::StringPtr getDisplayLanguage(const LocalePtr& inLocale);
    virtual lang::StringPtr getDisplayCountry(const LocalePtr& inLocale);
    // MissingResourceException when no bundle is found for inLocale.
    virtual lang::StringPtr getDisplayVariant(const LocalePtr& inLocale);
    virtual lang::StringPtr getDisplayName(const LocalePtr& inLocale);
    virtual lang::StringPtr toLowerCaseCode(const lang::StringPtr& s);
    virtual lang::StringPtr toUpperCaseCode(const lang::StringPtr& s);
    // The name of the first row whose code is desired, else of fallback, else of "EN" when only
    // the fallback is "EN"; else empty. A table that is not an array of rows of at least two
    // Strings holds no names.
    virtual lang::StringPtr findDisplayName(const lang::ObjectPtr& table, const lang::StringPtr& desired,
                                            const lang::StringPtr& fallback);
    // One name per non-empty variant part: its "%%" entry, or the part itself.
    virtual lang::StringArrayPtr getDisplayVariantNames(const ResourceBundlePtr& bundle);

    // Without patterns the items joined by single commas; with them ("LocaleNamePatterns") the
    // list pattern, element 1, applied to the count and the items, more than three composed first.
    static lang::StringPtr formatNameList(const lang::StringArrayPtr& patterns, const lang::StringArrayPtr& items);
    // Joins the first two items with the format until three are left.
    static lang::StringArrayPtr composeNameList(const text::MessageFormatPtr& format, const lang::StringArrayPtr& items);

private:
    // The display name of a language or country code, from the bundle entry under key.
    lang::StringPtr displayCodeName(const lang::StringPtr& code, const char* key, const LocalePtr& inLocale);
    lang::StringPtr installedPart(std::int32_t begin, const lang::StringPtr& code);
    void resetHashCode();

    lang::StringPtr language;
    lang::StringPtr country;
    lang::StringPtr variant;
    // Read and written only under the locale's monitor.
    std::int32_t hashCodeCache = -1;
};

}  // namespace tolv::base::java::util
