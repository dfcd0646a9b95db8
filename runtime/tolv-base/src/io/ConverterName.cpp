#include "ConverterName.h"

#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io::detail {

std::string_view converterName(const lang::StringPtr& name) {
    // toUTF8 is a C string: a zero unit would cut the name short instead of spoiling it.
    if (name->units().find(u'\0') != std::u16string_view::npos) return std::string_view("\0", 1);
    return std::string_view(name->toUTF8());
}

}  // namespace tolv::base::java::io::detail
