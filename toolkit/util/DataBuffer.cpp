#include "toolkit/util/DataBuffer.h"

#include <cstring>

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::util {

namespace lang = java::lang;
using buffer::ObjectBuffer;
using buffer::ObjectBufferPtr;
using lang::ByteArray;
using lang::ByteArrayPtr;

namespace {

constexpr std::int64_t kMaxCapacity = 2147483647;

// Free buffers, made on first use; obtain and recycle hold its monitor.
const ObjectBufferPtr& pool() {
    static const ObjectBufferPtr buffers(new ObjectBuffer());
    return buffers;
}

[[noreturn]] void throwIllegalSize() {
    throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(lang::String::fromUTF8("negative size")));
}

inline std::uint32_t byteAt(const std::int8_t* bytes, std::int32_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

}  // namespace

DataBuffer::DataBuffer() : data(new ByteArray(16)) {}

DataBuffer::DataBuffer(std::int32_t capacity) {
    if (capacity < 0) throwIllegalSize();
    data = new ByteArray(capacity);
}

DataBuffer::~DataBuffer() = default;

void DataBuffer::throwUnexpectedEOF() {
    throw java::io::IOExceptionPtr(new java::io::IOException(lang::String::fromUTF8("unexpected EOF")));
}

lang::StringPtr DataBuffer::toString() {
    if (size <= 0) return lang::StringPtr(new lang::String());
    return lang::StringPtr(new lang::String(data, 0, size, lang::String::fromUTF8("UTF-8")));
}

void DataBuffer::recycle() {
    const ObjectBufferPtr& free = pool();
    const lang::MonitorGuard guard(free);
    free->add(DataBufferPtr(this));
}

DataBufferPtr DataBuffer::obtain() {
    {
        const ObjectBufferPtr& free = pool();
        const lang::MonitorGuard guard(free);
        if (free->size > 0) {
            const std::int32_t last = free->size - 1;
            const DataBufferPtr b(free->array->data[last]);
            free->array->data[last] = nullptr;
            free->size = last;
            return b;
        }
    }
    return DataBufferPtr(new DataBuffer());
}

ByteArrayPtr DataBuffer::grownArray(std::int64_t n) const {
    if (n > kMaxCapacity) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    const std::int64_t c = capacity();
    // An empty array cannot double: it starts at 16 or the request.
    std::int64_t grown = c == 0 ? (n > 16 ? n : 16) : c;
    while (grown < n) grown *= 2;
    if (grown > kMaxCapacity) grown = kMaxCapacity;
    return ByteArrayPtr(new ByteArray(static_cast<std::int32_t>(grown)));
}

void DataBuffer::reserve(std::int32_t n) {
    if (capacity() >= n) return;
    data = grownArray(n);
}

void DataBuffer::ensureSize(std::int32_t n) {
    if (size >= n) return;
    if (capacity() < n) {
        ByteArrayPtr grown = grownArray(n);
        if (size > 0) std::memcpy(grown->data, data->data, static_cast<std::size_t>(size));
        data = grown;
    }
    size = n;
}

void DataBuffer::setSize(std::int32_t n) {
    if (n < 0) throwIllegalSize();
    ensureSize(n);
    size = n;
}

void DataBuffer::trim() {
    if (size >= capacity()) return;
    ByteArrayPtr exact(new ByteArray(size));
    if (size > 0) std::memcpy(exact->data, data->data, static_cast<std::size_t>(size));
    data = exact;
}

void DataBuffer::writeByte(std::int32_t v) {
    if (position < 0) ::com::kest::sdf::util::throwIndexOutOfBounds(position);
    const std::int64_t end = static_cast<std::int64_t>(position) + 1;
    if (end > kMaxCapacity) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    ensureSize(static_cast<std::int32_t>(end));
    data->data[position] = static_cast<std::int8_t>(v);
    ++position;
}

bool DataBuffer::readBoolean() {
    require(1);
    return data->data[position++] == 1;
}

std::int32_t DataBuffer::readByte() {
    require(1);
    return static_cast<std::int32_t>(byteAt(data->data, position++));
}

std::int32_t DataBuffer::readInt() {
    require(4);
    const std::int8_t* b = data->data + position;
    const std::uint32_t v = byteAt(b, 0) | byteAt(b, 1) << 8 | byteAt(b, 2) << 16 | byteAt(b, 3) << 24;
    position += 4;
    return static_cast<std::int32_t>(v);
}

double DataBuffer::readDouble() {
    require(8);
    const std::int8_t* b = data->data + position;
    std::uint64_t v = 0;
    for (std::int32_t i = 7; i >= 0; --i) v = v << 8 | byteAt(b, i);
    position += 8;
    return lang::Double::longBitsToDouble(static_cast<std::int64_t>(v));
}

void DataBuffer::readFrom(const DataBufferPtr& src, std::int32_t n) {
    DataBuffer& from = *src;
    if (n < 0) throwUnexpectedEOF();
    from.require(n);
    reserve(n);
    // src may be this buffer: its bytes then move down within the array.
    if (n > 0) std::memmove(data->data, from.data->data + from.position, static_cast<std::size_t>(n));
    from.position += n;
    position = 0;
    size = n;
}

void DataBuffer::readFrom(const io::DataReaderPtr& reader, std::int32_t n) {
    io::DataReader& r = *reader;
    if (n < 0) throwUnexpectedEOF();
    const std::int64_t left = static_cast<std::int64_t>(r.length()) - r.getPosition();
    if (n > left) throwUnexpectedEOF();
    reserve(n);
    position = 0;
    size = n;
    if (n > 0 && r.read(data, 0, n) < n) throwUnexpectedEOF();
}

TOLV_REGISTER_CLASS_AT_LOAD(DataBuffer)

}  // namespace com::kest::map::tarnel::util
