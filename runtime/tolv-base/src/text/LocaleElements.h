#pragma once
// The text formats' reads of the locale data: arrays of texts from the bundle
// "tolv.base.java.text.resources.LocaleElements", checked for the shape their readers index.
#include <cstdint>
#include <initializer_list>

#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/ResourceBundle.h"

namespace tolv::base::java::text::detail {

util::ResourceBundlePtr localeElements(const util::LocalePtr& locale);

// The array of texts under key with at least `entries` non-null entries, of which those whose bit
// is set in firstCharacters are not empty (their first character is read). Anything else throws
// MissingResourceException "Can't find resource" with the bundle's class name and the key.
// MissingResourceException "Can't find resource" with the bundle's class name and the key: the
// failure of a value missing or of the wrong shape.
[[noreturn]] void throwMissing(const util::ResourceBundlePtr& bundle, const char* key);

// A new array of the texts.
lang::StringArrayPtr textArray(std::initializer_list<const char*> texts);

lang::StringArrayPtr checkedArray(const util::ResourceBundlePtr& bundle, const char* key, std::int32_t entries,
                                  std::uint32_t firstCharacters);

}  // namespace tolv::base::java::text::detail
