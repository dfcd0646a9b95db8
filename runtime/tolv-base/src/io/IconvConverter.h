#pragma once
// Byte conversion between named encodings over the C library's iconv. Internal to the runtime:
// String uses it now, the character converters of the I/O classes later.
#include <cstddef>
#include <string_view>

#include "base/Containers.h"

namespace tolv::base::java::io::detail {

// One conversion, one descriptor. Encoding names are taken in the Java spelling ("ISO8859_1",
// "Cp1252", "UTF8"): upper-cased in ASCII, and retried with "_" as "-" when refused as given.
// "UTF-16" reads big-endian unless the input starts with a byte-order mark, and writes FE FF
// followed by big-endian units, whatever the host order.
class IconvConverter {
public:
    // Appends the converted bytes to out. A sequence that is invalid or cut short in the source
    // encoding ends the conversion; what was converted before it stays. Returns false, leaving
    // out unchanged, when no converter exists for the two names.
    static bool convert(std::string_view toCode, std::string_view fromCode, const unsigned char* input,
                        std::size_t length, com::kest::base::KString& out);

    // The name as the wrapper hands it to iconv first: ASCII upper case. Empty when the name can
    // never be opened (empty, or carrying iconv option suffixes).
    static com::kest::base::KString normalizeName(std::string_view name);
};

}  // namespace tolv::base::java::io::detail
