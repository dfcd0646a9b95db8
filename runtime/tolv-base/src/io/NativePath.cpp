#include "NativePath.h"

#include <string_view>

#include "../lang/TextChecks.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io::detail {

const char* nativePath(const lang::StringPtr& text) {
    if (text.isNull()) return nullptr;
    const std::u16string_view units = text->units();
    if (units.find(u'\0') != std::u16string_view::npos) return nullptr;
    if (lang::detail::pairedPrefix(units) != units.size()) return nullptr;
    return text->toUTF8();
}

}  // namespace tolv::base::java::io::detail
