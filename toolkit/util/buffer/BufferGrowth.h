#pragma once
// Capacity rules of the toolkit's growable buffers (object, double and point buffers): growth by
// half from two positions, replacement of the array by one of an exact length, and sizing.
#include <cstdint>
#include <utility>

#include "tolv/base/java/lang/ObjectPtr.h"

namespace com::kest::map::tarnel::util::buffer {

// The capacity for at least minimum positions from an array of length (0 when there is none):
// from the length, or 2 when it is below 2, add half (rounded down) until minimum is reached.
// Computed in 64 bits; OutOfMemoryError past 2^31 - 1.
std::int32_t grownCapacity(std::int32_t length, std::int64_t minimum);

// IllegalArgumentException for a negative capacity.
void checkCapacity(std::int32_t n);

// Replaces array by a new one of exactly n positions holding its first size elements; size drops
// to n when it was larger. Nothing changes when the array already has length n.
template <class Array>
void setArrayCapacity(::tolv::base::java::lang::TypedPtr<Array, ::tolv::base::java::lang::ObjectPtr>& array,
                      std::int32_t& size, std::int32_t n) {
    checkCapacity(n);
    if (!array.isNull() && array->length == n) return;
    ::tolv::base::java::lang::TypedPtr<Array, ::tolv::base::java::lang::ObjectPtr> replacement(new Array(n));
    if (n < size) size = n;
    if (!array.isNull()) {
        const std::int32_t kept = size < array->length ? size : array->length;
        // An array no clone shares gives its elements up instead of counting them twice.
        if (array->referenceCount() == 1) {
            for (std::int32_t i = 0; i < kept; ++i) replacement->data[i] = std::move(array->data[i]);
        } else {
            for (std::int32_t i = 0; i < kept; ++i) replacement->data[i] = array->data[i];
        }
    }
    array = replacement;
}

// Grows array by the growth rule to at least minimum positions; nothing when it has them.
template <class Array>
void ensureArrayCapacity(
    ::tolv::base::java::lang::TypedPtr<Array, ::tolv::base::java::lang::ObjectPtr>& array, std::int32_t& size,
    std::int64_t minimum) {
    if (!array.isNull() && array->length >= minimum) return;
    setArrayCapacity(array, size, grownCapacity(array.isNull() ? 0 : array->length, minimum));
}

// Makes room for n elements and sets size to n; the positions above a smaller size keep their
// values. IllegalArgumentException for a negative n.
template <class Array>
void setArraySize(::tolv::base::java::lang::TypedPtr<Array, ::tolv::base::java::lang::ObjectPtr>& array,
                  std::int32_t& size, std::int32_t n) {
    checkCapacity(n);
    if (array.isNull() || array->length < n) ensureArrayCapacity(array, size, n);
    size = n;
}

}  // namespace com::kest::map::tarnel::util::buffer
