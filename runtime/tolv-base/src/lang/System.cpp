#include "tolv/base/java/lang/System.h"

#include <cstring>

#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/NullPointerException.h"

namespace tolv::base::java::lang {

namespace {

// Both ranges must lie inside their arrays, computed in 64 bits so no sum can wrap.
void checkRange(const void* src, std::int32_t srcLength, std::int32_t srcPos, const void* dst,
                std::int32_t dstLength, std::int32_t dstPos, std::int32_t length) {
    if (src == nullptr || dst == nullptr) throw NullPointerExceptionPtr(new NullPointerException());
    if (srcPos < 0 || dstPos < 0 || length < 0 ||
        static_cast<std::int64_t>(srcPos) + length > srcLength ||
        static_cast<std::int64_t>(dstPos) + length > dstLength) {
        throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException());
    }
}

template <class ArrayPtr>
void copyPrimitive(const ArrayPtr& src, std::int32_t srcPos, const ArrayPtr& dst, std::int32_t dstPos,
                   std::int32_t length) {
    checkRange(src.get(), src ? src->length : 0, srcPos, dst.get(), dst ? dst->length : 0, dstPos, length);
    if (length == 0) return;
    using T = typename ArrayPtr::element_type::ElementType;
    std::memmove(dst->data + dstPos, src->data + srcPos, static_cast<std::size_t>(length) * sizeof(T));
}

}  // namespace

void System::arraycopy(const ObjectArrayPtr& src, std::int32_t srcPos, ObjectArrayPtr dst, std::int32_t dstPos,
                       std::int32_t length) {
    checkRange(src.get(), src ? src->length : 0, srcPos, dst.get(), dst ? dst->length : 0, dstPos, length);
    if (dstPos > srcPos) {
        for (std::int32_t k = length - 1; k >= 0; --k) dst->data[dstPos + k] = src->data[srcPos + k];
    } else {
        for (std::int32_t k = 0; k < length; ++k) dst->data[dstPos + k] = src->data[srcPos + k];
    }
}

void System::arraycopy(const BooleanArrayPtr& src, std::int32_t srcPos, BooleanArrayPtr dst, std::int32_t dstPos,
                       std::int32_t length) {
    copyPrimitive(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(const CharArrayPtr& src, std::int32_t srcPos, CharArrayPtr dst, std::int32_t dstPos,
                       std::int32_t length) {
    copyPrimitive(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(const ByteArrayPtr& src, std::int32_t srcPos, ByteArrayPtr dst, std::int32_t dstPos,
                       std::int32_t length) {
    copyPrimitive(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(const IntArrayPtr& src, std::int32_t srcPos, IntArrayPtr dst, std::int32_t dstPos,
                       std::int32_t length) {
    copyPrimitive(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(const LongArrayPtr& src, std::int32_t srcPos, LongArrayPtr dst, std::int32_t dstPos,
                       std::int32_t length) {
    copyPrimitive(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(const DoubleArrayPtr& src, std::int32_t srcPos, DoubleArrayPtr dst, std::int32_t dstPos,
                       std::int32_t length) {
    copyPrimitive(src, srcPos, dst, dstPos, length);
}

}  // namespace tolv::base::java::lang
