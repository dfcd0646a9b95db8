#include "tolv/base/java/io/BufferedReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "ArrayRange.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::CharArray;
using lang::CharArrayPtr;
using lang::MonitorGuard;
using lang::String;
using lang::StringPtr;

namespace {
constexpr std::int32_t kInvalidated = -2;
constexpr std::int32_t kUnmarked = -1;
constexpr std::int32_t kBufferSize = 8192;

static_assert(std::endian::native == std::endian::little, "chars are read four to a word, the first lowest");

// Whether one of the eight chars at p is below 14 (LF and CR are; text has few others): a char
// below it borrows into the high bit of its 16-bit lane, which it does not have set itself.
bool anyBelowFourteen(const char16_t* p) {
    constexpr std::uint64_t kFourteens = 0x000E000E000E000Eu;
    constexpr std::uint64_t kHigh = 0x8000800080008000u;
    std::uint64_t first;
    std::uint64_t second;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&second, p + 4, sizeof second);
    return ((((first - kFourteens) & ~first) | ((second - kFourteens) & ~second)) & kHigh) != 0;
}

// The index of the first LF or CR in chars[from, to), else to: eight chars a step while none is
// below 14, then those eight one by one.
std::int32_t lineEnd(const char16_t* chars, std::int32_t from, std::int32_t to) {
    std::int32_t i = from;
    for (;;) {
        while (to - i >= 8 && !anyBelowFourteen(chars + i)) i += 8;
        const std::int32_t stop = std::min(to, i + 8);
        for (; i < stop; ++i) {
            if (chars[i] == u'\n' || chars[i] == u'\r') return i;
        }
        if (i == to) return to;
    }
}
}  // namespace

BufferedReader::BufferedReader(const ReaderPtr& in) : markedChar(kUnmarked) {
    detail::requireNonNull(in);
    source = in;
    charBuffer = new CharArray(kBufferSize);
}

BufferedReader::~BufferedReader() = default;

void BufferedReader::checkOpen() {
    if (source.isNull()) throw IOExceptionPtr(new IOException(String::fromUTF8("Stream closed")));
}

void BufferedReader::refill() {
    std::int32_t dst = 0;
    if (markedChar >= 0) {
        const std::int32_t delta = nextChar - markedChar;
        if (delta >= readAheadLimit) {
            markedChar = kInvalidated;
            readAheadLimit = 0;
        } else {
            if (readAheadLimit <= charBuffer->length) {
                std::memmove(charBuffer->data, charBuffer->data + markedChar,
                             static_cast<std::size_t>(delta) * sizeof(char16_t));
            } else {
                const CharArrayPtr grown(new CharArray(readAheadLimit));
                std::copy(charBuffer->data + markedChar, charBuffer->data + nextChar, grown->data);
                charBuffer = grown;
            }
            markedChar = 0;
            dst = delta;
            // The chars behind the kept ones are stale now, also when the reader has ended.
            nextChar = charCount = delta;
        }
    }
    std::int32_t n = 0;
    do {
        n = source->read(charBuffer, dst, charBuffer->length - dst);
    } while (n == 0);
    if (n > 0) {
        charCount = dst + n;
        nextChar = dst;
    }
}

std::int32_t BufferedReader::read() {
    MonitorGuard guard(lock);
    checkOpen();
    if (used()) refill();
    if (used()) return -1;
    return charBuffer->data[nextChar++];
}

std::int32_t BufferedReader::read(const CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) {
    MonitorGuard guard(lock);
    checkOpen();
    detail::checkStrictRange(cbuf, off, len);
    if (used()) {
        if (len >= charBuffer->length && markedChar < 0) return source->read(cbuf, off, len);
        refill();
    }
    if (used()) return -1;
    const std::int32_t n = std::min(len, charCount - nextChar);
    std::copy(charBuffer->data + nextChar, charBuffer->data + nextChar + n, cbuf->data + off);
    nextChar += n;
    return n;
}

std::int64_t BufferedReader::skip(std::int64_t n) {
    MonitorGuard guard(lock);
    checkOpen();
    if (n <= 0) return 0;
    std::int64_t remaining = n;
    while (remaining > 0) {
        if (used()) refill();
        if (used()) break;
        const std::int32_t buffered = charCount - nextChar;
        if (remaining <= buffered) {
            nextChar += static_cast<std::int32_t>(remaining);
            remaining = 0;
        } else {
            remaining -= buffered;
            nextChar = charCount;
        }
    }
    return n - remaining;
}

bool BufferedReader::ready() {
    MonitorGuard guard(lock);
    checkOpen();
    return !used() || source->ready();
}

bool BufferedReader::markSupported() { return true; }

void BufferedReader::mark(std::int32_t limit) {
    if (limit < 0) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(String::fromUTF8("Read-ahead limit < 0")));
    }
    MonitorGuard guard(lock);
    checkOpen();
    readAheadLimit = limit;
    markedChar = nextChar;
}

void BufferedReader::reset() {
    MonitorGuard guard(lock);
    checkOpen();
    if (markedChar < 0) {
        throw IOExceptionPtr(
            new IOException(String::fromUTF8(markedChar == kInvalidated ? "Mark invalid" : "Stream not marked")));
    }
    nextChar = markedChar;
}

void BufferedReader::close() {
    MonitorGuard guard(lock);
    if (source.isNull()) return;
    source->close();
    source = ReaderPtr();
    charBuffer = CharArrayPtr();
}

StringPtr BufferedReader::readLine() {
    MonitorGuard guard(lock);
    checkOpen();
    // Only a line that spans refills is collected here; one inside the buffer is made from it.
    String::Text spanning;
    for (;;) {
        if (used()) refill();
        if (used()) return spanning.empty() ? StringPtr() : StringPtr(new String(std::u16string_view(spanning)));
        const char16_t* chars = charBuffer->data;
        const std::int32_t start = nextChar;
        const std::int32_t i = lineEnd(chars, start, charCount);
        if (i == charCount) {
            spanning.append(chars + start, chars + i);
            nextChar = i;
            continue;
        }
        const std::u16string_view rest(chars + start, static_cast<std::size_t>(i - start));
        StringPtr line;
        if (spanning.empty()) {
            line = new String(rest);
        } else {
            spanning.append(rest);
            line = new String(std::u16string_view(spanning));
        }
        nextChar = i + 1;
        if (chars[i] == u'\r') {
            // CR LF is one terminator, also when the two arrive in different refills.
            if (used()) refill();
            if (!used() && charBuffer->data[nextChar] == u'\n') ++nextChar;
        }
        return line;
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(BufferedReader)

}  // namespace tolv::base::java::io
