#pragma once
// Range checks of the (array, offset, length) operations: arrays have no bounds checks of their
// own, and lengths from map files reach these operations.
#include <cstdint>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io::detail {

// For len > 0: NullPointerException for a null array, ArrayIndexOutOfBoundsException when
// [off, off + len) leaves the array (the index is off when off is outside it, else the length).
// For the byte and char arrays.
template <class Array>
void checkRange(const lang::TypedPtr<Array, lang::ObjectPtr>& b, std::int32_t off, std::int32_t len);

// The check of the operations whose length must not be negative: NullPointerException for a null
// array whatever the length, ArrayIndexOutOfBoundsException with len as index for a negative len,
// then checkRange.
template <class Array>
void checkStrictRange(const lang::TypedPtr<Array, lang::ObjectPtr>& b, std::int32_t off, std::int32_t len);

// NullPointerException for a null array, else its length.
template <class Array>
std::int32_t lengthOf(const lang::TypedPtr<Array, lang::ObjectPtr>& b);

// The units off to off + len - 1 of s must exist: NullPointerException for a null text, else the
// StringIndexOutOfBoundsException of String::getChars when they do not.
void checkStringRange(const lang::StringPtr& s, std::int32_t off, std::int32_t len);

// end - start of an (array, start, end) operation, saturated to the int range so that a bad pair
// reaches the range check instead of overflowing.
std::int32_t spanLength(std::int32_t start, std::int32_t end) noexcept;

// NullPointerException for a null reference that an operation needs.
void requireNonNull(const lang::ObjectPtr& p);

extern template void checkRange(const lang::ByteArrayPtr&, std::int32_t, std::int32_t);
extern template void checkRange(const lang::CharArrayPtr&, std::int32_t, std::int32_t);
extern template void checkStrictRange(const lang::ByteArrayPtr&, std::int32_t, std::int32_t);
extern template void checkStrictRange(const lang::CharArrayPtr&, std::int32_t, std::int32_t);
extern template std::int32_t lengthOf(const lang::ByteArrayPtr&);
extern template std::int32_t lengthOf(const lang::CharArrayPtr&);

}  // namespace tolv::base::java::io::detail
