#include "tolv/base/java/io/ByteArrayOutputStream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ArrayRange.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::MonitorGuard;
using lang::String;
using lang::StringPtr;

namespace {
constexpr std::int64_t kMaxCapacity = 0x7FFFFFFF;
constexpr std::int32_t kInitialCapacity = 32;

[[noreturn]] void throwOutOfMemory() { throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError()); }
}  // namespace

ByteArrayOutputStream::ByteArrayOutputStream() : buf(new ByteArray(kInitialCapacity)) {}

ByteArrayOutputStream::~ByteArrayOutputStream() = default;

StringPtr ByteArrayOutputStream::toString() { return StringPtr(new String(buf, 0, count)); }

void ByteArrayOutputStream::ensureRoom(std::int32_t k) {
    const std::int64_t needed = static_cast<std::int64_t>(count) + k;
    if (needed > kMaxCapacity) throwOutOfMemory();
    const std::int64_t capacity = buf->length;
    if (needed <= capacity) return;
    const auto grown = static_cast<std::int32_t>(std::min(std::max(2 * capacity, needed), kMaxCapacity));
    ByteArrayPtr larger;
    try {
        larger = new ByteArray(grown);
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
    std::memcpy(larger->data, buf->data, static_cast<std::size_t>(count));
    buf = larger;
}

void ByteArrayOutputStream::write(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    if (len <= 0) return;
    MonitorGuard guard(this);
    ensureRoom(len);
    std::memmove(buf->data + count, b->data + off, static_cast<std::size_t>(len));
    count += len;
}

void ByteArrayOutputStream::write(std::int32_t b) {
    MonitorGuard guard(this);
    ensureRoom(1);
    buf->data[count++] = static_cast<std::int8_t>(b);
}

void ByteArrayOutputStream::writeTo(const OutputStreamPtr& out) {
    detail::requireNonNull(out);
    MonitorGuard guard(this);
    out->write(buf, 0, count);
}

void ByteArrayOutputStream::reset() {
    MonitorGuard guard(this);
    count = 0;
}

ByteArrayPtr ByteArrayOutputStream::toByteArray() {
    MonitorGuard guard(this);
    ByteArrayPtr copy(new ByteArray(count));
    if (count > 0) std::memcpy(copy->data, buf->data, static_cast<std::size_t>(count));
    return copy;
}

std::int32_t ByteArrayOutputStream::size() { return count; }

StringPtr ByteArrayOutputStream::toString(std::int32_t hibyte) { return StringPtr(new String(buf, hibyte, 0, count)); }

StringPtr ByteArrayOutputStream::toString(const StringPtr& encoding) {
    return StringPtr(new String(buf, 0, count, encoding));
}

TOLV_REGISTER_CLASS_AT_LOAD(ByteArrayOutputStream)

}  // namespace tolv::base::java::io
