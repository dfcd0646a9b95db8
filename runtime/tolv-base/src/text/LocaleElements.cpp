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
    if (!fits) {
        throw util::MissingResourceExceptionPtr(
            new util::MissingResourceException(String::fromUTF8("Can't find resource"), bundle->getClass()->getName(), keyText));
    }
    return array;
}

}  // namespace tolv::base::java::text::detail
