#include "tolv/base/java/lang/PrimitiveArray.h"

#include <cstring>
#include <limits>

#include "base/KESTByteAllocator.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"

namespace tolv::base::java::lang {

using com::kest::base::getKESTByteAllocator;

namespace detail {

void* allocateArrayStorage(std::int32_t n, std::size_t elementSize) {
    if (n < 1) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(n) * elementSize;
    if (bytes > std::numeric_limits<unsigned int>::max()) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
    void* p = getKESTByteAllocator().reallocate(nullptr, static_cast<unsigned int>(bytes));
    if (p == nullptr) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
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
