#pragma once
// Arrays of primitive values: one template for the nine kinds.
#include <cassert>
#include <cstdint>
#include <initializer_list>

#include "tolv/base/java/lang/Object.h"

namespace tolv::base::java::lang {

namespace detail {
// Allocates n * size bytes (zeroed unless copied over); null for n < 1. Throws OutOfMemoryError.
void* allocateArrayStorage(std::int32_t n, std::size_t elementSize);
void freeArrayStorage(void* data) noexcept;
}  // namespace detail

// Kinds tell apart arrays of one element type (int and offset arrays).
struct BooleanKind;
struct ByteKind;
struct CharKind;
struct ShortKind;
struct IntKind;
struct LongKind;
struct FloatKind;
struct DoubleKind;
struct OffsetKind;

template <class T, class Kind>
class PrimitiveArray : public Object {
public:
    using ElementType = T;

    explicit PrimitiveArray(std::int32_t n)
        : data(static_cast<T*>(detail::allocateArrayStorage(n, sizeof(T)))), length(n) {}
    PrimitiveArray(std::int32_t n, const T* values) : PrimitiveArray(n) { copyIn(values); }
    // Bytes from narrow text, for byte arrays.
    PrimitiveArray(std::int32_t n, const char* bytes)
        requires std::is_same_v<T, std::int8_t>
        : PrimitiveArray(n) {
        copyIn(reinterpret_cast<const T*>(bytes));
    }
    // The two-element array {a, b}, for int arrays.
    PrimitiveArray(T a, T b)
        requires std::is_same_v<Kind, IntKind>
        : PrimitiveArray(std::int32_t{2}) {
        data[0] = a;
        data[1] = b;
    }
    PrimitiveArray(std::initializer_list<T> values) : PrimitiveArray(static_cast<std::int32_t>(values.size())) {
        copyIn(values.begin());
    }
    PrimitiveArray(const PrimitiveArray& other) : PrimitiveArray(other.length, other.data) {}
    ~PrimitiveArray() override { detail::freeArrayStorage(data); }
    Object* newCopy() const override { return new PrimitiveArray(*this); }

    T& operator[](std::int32_t i) const noexcept {
        assert(i >= 0 && i < length);
        return data[i];
    }

    T* data;
    std::int32_t length;

private:
    void copyIn(const T* values) {
        for (std::int32_t i = 0; i < length; ++i) data[i] = values[i];
    }
};

using BooleanArray = PrimitiveArray<bool, BooleanKind>;
using ByteArray = PrimitiveArray<std::int8_t, ByteKind>;
using CharArray = PrimitiveArray<char16_t, CharKind>;
using ShortArray = PrimitiveArray<std::int16_t, ShortKind>;
using IntArray = PrimitiveArray<std::int32_t, IntKind>;
using LongArray = PrimitiveArray<std::int64_t, LongKind>;
using FloatArray = PrimitiveArray<float, FloatKind>;
using DoubleArray = PrimitiveArray<double, DoubleKind>;
// Sub-object distances of class objects: a kind of its own, apart from IntArray.
using OffsetArray = PrimitiveArray<std::int32_t, OffsetKind>;

using BooleanArrayPtr = TypedPtr<BooleanArray, ObjectPtr>;
using ByteArrayPtr = TypedPtr<ByteArray, ObjectPtr>;
using CharArrayPtr = TypedPtr<CharArray, ObjectPtr>;
using ShortArrayPtr = TypedPtr<ShortArray, ObjectPtr>;
using IntArrayPtr = TypedPtr<IntArray, ObjectPtr>;
using LongArrayPtr = TypedPtr<LongArray, ObjectPtr>;
using FloatArrayPtr = TypedPtr<FloatArray, ObjectPtr>;
using DoubleArrayPtr = TypedPtr<DoubleArray, ObjectPtr>;
using OffsetArrayPtr = TypedPtr<OffsetArray, ObjectPtr>;

extern template class PrimitiveArray<bool, BooleanKind>;
extern template class PrimitiveArray<std::int8_t, ByteKind>;
extern template class PrimitiveArray<char16_t, CharKind>;
extern template class PrimitiveArray<std::int16_t, ShortKind>;
extern template class PrimitiveArray<std::int32_t, IntKind>;
extern template class PrimitiveArray<std::int64_t, LongKind>;
extern template class PrimitiveArray<float, FloatKind>;
extern template class PrimitiveArray<double, DoubleKind>;
extern template class PrimitiveArray<std::int32_t, OffsetKind>;

}  // namespace tolv::base::java::lang
