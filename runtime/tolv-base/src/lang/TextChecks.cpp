#include "TextChecks.h"

#include "tolv/base/java/lang/StringIndexOutOfBoundsException.h"

namespace tolv::base::java::lang::detail {

void throwStringIndex(std::int32_t index) {
    throw StringIndexOutOfBoundsExceptionPtr(new StringIndexOutOfBoundsException(index));
}

void throwStringIndex() { throw StringIndexOutOfBoundsExceptionPtr(new StringIndexOutOfBoundsException()); }

void checkTextRange(std::int32_t arrayLength, std::int32_t offset, std::int32_t count) {
    if (offset < 0) throwStringIndex(offset);
    if (count < 0) throwStringIndex(count);
    if (std::int64_t{arrayLength} - count < offset) {
        // The sum wraps as the 32-bit original's did.
        throwStringIndex(static_cast<std::int32_t>(static_cast<std::uint32_t>(offset) + static_cast<std::uint32_t>(count)));
    }
}

std::size_t pairedPrefix(std::u16string_view units) {
    std::size_t i = 0;
    const std::size_t n = units.size();
    while (i < n) {
        const char16_t u = units[i];
        if (u < 0xD800 || u > 0xDFFF) {
            ++i;
        } else if (u <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace tolv::base::java::lang::detail
