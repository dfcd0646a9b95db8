#include "tolv/base/java/lang/PrimitiveArray.h"

#include <cstring>
#include <limits>
#include <new>

#include "base/KESTByteAllocator.h"

namespace tolv::base::java::lang {

using com::kest::base::getKESTByteAllocator;

namespace detail {

void* allocateArrayStorage(std::int32_t n, std::size_t elementSize) {
    if (n < 1) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(n) * elementSize;
    if (bytes > std::numeric_limits<unsigned int>::max()) throw std::bad_alloc();
    void* p = getKESTByteAllocator().reallocate(nullptr, static_cast<unsigned int>(bytes));
    if (p == nullptr) throw std::bad_alloc();
    std::memset(p, 0, bytes);
    return p;
}

void freeArrayStorage(void* data) noexcept {
    if (data != nullptr) getKESTByteAllocator().reallocate(data, 0);
}

}  // namespace detail

template class PrimitiveArray<bool, BooleanKind>;
template class PrimitiveArray<std::int8_t, ByteKind>;
template class PrimitiveArray<char16_t, CharKind>;
template class PrimitiveArray<std::int16_t, ShortKind>;
template class PrimitiveArray<std::int32_t, IntKind>;
template class PrimitiveArray<std::int64_t, LongKind>;
template class PrimitiveArray<float, FloatKind>;
template class PrimitiveArray<double, DoubleKind>;
template class PrimitiveArray<std::int32_t, OffsetKind>;

}  // namespace tolv::base::java::lang
