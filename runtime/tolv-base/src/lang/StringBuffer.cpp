#include "tolv/base/java/lang/StringBuffer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"
#include "TextChecks.h"

namespace tolv::base::java::lang {

namespace {

constexpr std::u16string_view kNullText = u"null";

std::u16string_view unitsOf(const CharArrayPtr& chars, std::int32_t offset, std::int32_t len) {
    return len > 0 ? std::u16string_view(chars->data + offset, static_cast<std::size_t>(len)) : std::u16string_view();
}

std::u16string_view unitsOrNull(const StringPtr& s) { return s ? s->units() : kNullText; }

}  // namespace

StringBuffer::StringBuffer() : StringBuffer(16) {}

StringBuffer::StringBuffer(std::int32_t capacity) : value_(new CharArray(std::max(capacity, 0))) {}

StringBuffer::StringBuffer(const StringPtr& s) {
    if (!s) detail::throwNullPointer();
    const std::int64_t capacity = std::int64_t{s->length()} + 16;
    if (capacity > std::numeric_limits<std::int32_t>::max()) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
    value_ = new CharArray(static_cast<std::int32_t>(capacity));
    // Nobody else can reach the buffer yet: no monitor needed.
    appendUnits(s->units());
}

StringBuffer::StringBuffer(const StringBuffer& other) : Extends(other) {
    // Marking the source shared is part of copying it, though the copy operation sees it as const.
    auto& source = const_cast<StringBuffer&>(other);
    MonitorGuard guard(&source);
    value_ = source.value_;
    count_ = source.count_;
    shared_ = true;
    source.shared_ = true;
}

StringBuffer::~StringBuffer() = default;

StringPtr StringBuffer::toString() { return StringPtr(new String(unitsOf(value_, 0, count_))); }

std::int32_t StringBuffer::length() const noexcept { return count_; }

std::int32_t StringBuffer::capacity() const { return value_->length; }

void StringBuffer::ensureCapacity(std::int32_t minimum) {
    MonitorGuard guard(this);
    if (capacity() < minimum) expandCapacity(minimum);
}

void StringBuffer::expandCapacity(std::int32_t minimum) {
    // (capacity + 1) * 2 wraps in 32 bits; the requested minimum, and the units in use, win.
    const auto grown =
        static_cast<std::int32_t>((static_cast<std::uint32_t>(capacity()) + 1u) * 2u);
    const std::int32_t newCapacity = std::max({grown, minimum, count_});
    CharArrayPtr bigger(new CharArray(newCapacity));
    if (count_ > 0) std::memcpy(bigger->data, value_->data, sizeof(char16_t) * static_cast<std::size_t>(count_));
    value_ = bigger;
    shared_ = false;
}

void StringBuffer::copy() {
    CharArrayPtr own(new CharArray(capacity()));
    if (count_ > 0) std::memcpy(own->data, value_->data, sizeof(char16_t) * static_cast<std::size_t>(count_));
    value_ = own;
    shared_ = false;
}

void StringBuffer::prepareWrite(std::int64_t extra) {
    const std::int64_t required = std::int64_t{count_} + extra;
    if (required > std::numeric_limits<std::int32_t>::max()) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
    if (capacity() < required) expandCapacity(static_cast<std::int32_t>(required));
    if (shared_) copy();
}

void StringBuffer::setLength(std::int32_t newLength) {
    MonitorGuard guard(this);
    if (newLength < 0) detail::throwStringIndex(newLength);
    if (capacity() < newLength) expandCapacity(newLength);
    if (shared_) copy();
    if (newLength > count_) {
        std::fill(value_->data + count_, value_->data + newLength, u'\0');
    }
    count_ = newLength;
}

char16_t StringBuffer::charAt(std::int32_t i) {
    MonitorGuard guard(this);
    if (i < 0 || i >= count_) detail::throwStringIndex(i);
    return value_->data[i];
}

void StringBuffer::getChars(std::int32_t srcBegin, std::int32_t srcEnd, const CharArrayPtr& dst,
                            std::int32_t dstBegin) {
    MonitorGuard guard(this);
    if (srcBegin < 0 || srcBegin >= count_) detail::throwStringIndex(srcBegin);
    if (srcEnd < 0 || srcEnd > count_) detail::throwStringIndex(srcEnd);
    if (srcBegin >= srcEnd) return;
    if (!dst) detail::throwNullPointer();
    detail::checkTextRange(dst->length, dstBegin, srcEnd - srcBegin);
    std::memmove(dst->data + dstBegin, value_->data + srcBegin,
                 sizeof(char16_t) * static_cast<std::size_t>(srcEnd - srcBegin));
}

void StringBuffer::setCharAt(std::int32_t i, char16_t ch) {
    MonitorGuard guard(this);
    if (i < 0 || i >= count_) detail::throwStringIndex(i);
    if (shared_) copy();
    value_->data[i] = ch;
}

void StringBuffer::appendUnits(std::u16string_view units) {
    prepareWrite(static_cast<std::int64_t>(units.size()));
    // The units may come from this buffer's own array, which growth keeps alive via the caller.
    std::memmove(value_->data + count_, units.data(), sizeof(char16_t) * units.size());
    count_ += static_cast<std::int32_t>(units.size());
}

void StringBuffer::insertUnits(std::int32_t offset, std::u16string_view units) {
    if (offset < 0 || offset > count_) detail::throwStringIndex();
    // Units from this buffer's own array would move under the copy: take them apart first.
    String::Text own;
    const char16_t* array = value_->data;
    if (array != nullptr && std::less_equal<const char16_t*>()(array, units.data()) &&
        std::less<const char16_t*>()(units.data(), array + capacity())) {
        own.assign(units);
        units = own;
    }
    const std::size_t n = units.size();
    prepareWrite(static_cast<std::int64_t>(n));
    std::memmove(value_->data + offset + n, value_->data + offset,
                 sizeof(char16_t) * static_cast<std::size_t>(count_ - offset));
    std::copy(units.begin(), units.end(), value_->data + offset);
    count_ += static_cast<std::int32_t>(n);
}

StringBufferPtr StringBuffer::append(double d) { return append(String::valueOf(d)); }
StringBufferPtr StringBuffer::append(float f) { return append(String::valueOf(f)); }
StringBufferPtr StringBuffer::append(std::int64_t l) { return append(String::valueOf(l)); }
StringBufferPtr StringBuffer::append(long long l) { return append(String::valueOf(l)); }
StringBufferPtr StringBuffer::append(std::int32_t i) { return append(String::valueOf(i)); }
StringBufferPtr StringBuffer::append(bool b) { return append(String::valueOf(b)); }

StringBufferPtr StringBuffer::append(char c) { return append(static_cast<char16_t>(static_cast<unsigned char>(c))); }

StringBufferPtr StringBuffer::append(char16_t c) {
    MonitorGuard guard(this);
    appendUnits(std::u16string_view(&c, 1));
    return StringBufferPtr(this);
}

StringBufferPtr StringBuffer::append(const CharArrayPtr& chars, std::int32_t offset, std::int32_t len) {
    MonitorGuard guard(this);
    if (!chars) detail::throwNullPointer();
    detail::checkTextRange(chars->length, offset, len);
    appendUnits(unitsOf(chars, offset, len));
    return StringBufferPtr(this);
}

StringBufferPtr StringBuffer::append(const CharArrayPtr& chars) {
    MonitorGuard guard(this);
    if (!chars) detail::throwNullPointer();
    appendUnits(unitsOf(chars, 0, chars->length));
    return StringBufferPtr(this);
}

StringBufferPtr StringBuffer::append(const StringPtr& s) {
    MonitorGuard guard(this);
    appendUnits(unitsOrNull(s));
    return StringBufferPtr(this);
}

StringBufferPtr StringBuffer::append(const ObjectPtr& object) {
    MonitorGuard guard(this);
    return append(String::valueOf(object));
}

StringBufferPtr StringBuffer::insert(std::int32_t offset, double d) { return insert(offset, String::valueOf(d)); }
StringBufferPtr StringBuffer::insert(std::int32_t offset, float f) { return insert(offset, String::valueOf(f)); }
StringBufferPtr StringBuffer::insert(std::int32_t offset, std::int64_t l) {
    return insert(offset, String::valueOf(l));
}
StringBufferPtr StringBuffer::insert(std::int32_t offset, long long l) { return insert(offset, String::valueOf(l)); }
StringBufferPtr StringBuffer::insert(std::int32_t offset, std::int32_t i) {
    return insert(offset, String::valueOf(i));
}
StringBufferPtr StringBuffer::insert(std::int32_t offset, bool b) { return insert(offset, String::valueOf(b)); }

StringBufferPtr StringBuffer::insert(std::int32_t offset, char c) {
    return insert(offset, static_cast<char16_t>(static_cast<unsigned char>(c)));
}

StringBufferPtr StringBuffer::insert(std::int32_t offset, char16_t c) {
    MonitorGuard guard(this);
    insertUnits(offset, std::u16string_view(&c, 1));
    return StringBufferPtr(this);
}

StringBufferPtr StringBuffer::insert(std::int32_t offset, const CharArrayPtr& chars) {
    MonitorGuard guard(this);
    if (!chars) detail::throwNullPointer();
    insertUnits(offset, unitsOf(chars, 0, chars->length));
    return StringBufferPtr(this);
}

StringBufferPtr StringBuffer::insert(std::int32_t offset, const StringPtr& s) {
    MonitorGuard guard(this);
    insertUnits(offset, unitsOrNull(s));
    return StringBufferPtr(this);
}

StringBufferPtr StringBuffer::insert(std::int32_t offset, const ObjectPtr& object) {
    MonitorGuard guard(this);
    return insert(offset, String::valueOf(object));
}

StringBufferPtr StringBuffer::reverse() {
    MonitorGuard guard(this);
    if (shared_) copy();
    std::reverse(value_->data, value_->data + count_);
    return StringBufferPtr(this);
}

void StringBuffer::setShared() {}

TOLV_REGISTER_CLASS_AT_LOAD(StringBuffer)

}  // namespace tolv::base::java::lang
