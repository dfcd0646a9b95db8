#include "LocaleElements.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/MissingResourceException.h"

namespace tolv::base::java::text::detail {

using lang::String;

util::ResourceBundlePtr localeElements(const util::LocalePtr& locale) {
    return util::ResourceBundle::getBundle(String::fromUTF8("tolv.base.java.text.resources.LocaleElements"), locale);
}

lang::StringArrayPtr checkedArray(const util::ResourceBundlePtr& bundle, const char* key, std::int32_t entries,
                                  std::uint32_t firstCharacters) {
    const lang::StringPtr keyText = String::fromUTF8(key);
    const lang::StringArrayPtr array = bundle->getStringArray(keyText);
    bool fits = array->length >= entries;
    for (std::int32_t i = 0; fits && i < entries; ++i) {
        const lang::StringPtr& entry = (*array)[i];
        fits = !entry.isNull() && (i >= 32 || ((firstCharacters >> i) & 1u) == 0 || entry->length() > 0);
    }
    if (!fits) throwMissing(bundle, key);
    return array;
}

void throwMissing(const util::ResourceBundlePtr& bundle, const char* key) {
    throw util::MissingResourceExceptionPtr(new util::MissingResourceException(
        String::fromUTF8("Can't find resource"), bundle->getClass()->getName(), String::fromUTF8(key)));
}

lang::StringArrayPtr textArray(std::initializer_list<const char*> texts) {
    const lang::StringArrayPtr array(new lang::StringArray(static_cast<std::int32_t>(texts.size())));
    std::int32_t i = 0;
    for (const char* t : texts) (*array)[i++] = String::fromUTF8(t);
    return array;
}

}  // namespace tolv::base::java::text::detail
