#pragma once
// Range checks of the (array, offset, length) operations: arrays have no bounds checks of their
// own, and lengths from map files reach these operations.
#include <cstdint>

#include "tolv/base/java/lang/PrimitiveArray.h"

namespace tolv::base::java::io::detail {

// For len > 0: NullPointerException for a null array, ArrayIndexOutOfBoundsException when
// [off, off + len) leaves the array (the index is off when off is outside it, else the length).
void checkRange(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);

// NullPointerException for a null array, else its length.
std::int32_t lengthOf(const lang::ByteArrayPtr& b);

// NullPointerException for a null reference that an operation needs.
void requireNonNull(const lang::ObjectPtr& p);

}  // namespace tolv::base::java::io::detail
