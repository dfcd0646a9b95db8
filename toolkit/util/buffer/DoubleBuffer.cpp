#include "toolkit/util/buffer/DoubleBuffer.h"

#include "toolkit/util/buffer/BufferGrowth.h"

namespace com::kest::map::tarnel::util::buffer {

DoubleBuffer::~DoubleBuffer() = default;

void DoubleBuffer::trimToSize() { setCapacity(size); }

void DoubleBuffer::reset() {
    size = 0;
    array = nullptr;
}

void DoubleBuffer::setSize(std::int32_t n) { setArraySize(array, size, n); }

void DoubleBuffer::ensureCapacity(std::int32_t minimum) { ensureArrayCapacity(array, size, minimum); }

void DoubleBuffer::setCapacity(std::int32_t n) { setArrayCapacity(array, size, n); }

TOLV_REGISTER_CLASS_AT_LOAD(DoubleBuffer)

}  // namespace com::kest::map::tarnel::util::buffer
