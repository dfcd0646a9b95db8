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

}  // namespace tolv::base::java::lang::detail
