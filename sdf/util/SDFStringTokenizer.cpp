#include "sdf/util/SDFStringTokenizer.h"

#include "sdf/util/ArgumentChecks.h"
#include "sdf/util/OpenAddressing.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/NoSuchElementException.h"

namespace com::kest::sdf::util {

using java::lang::CharArray;
using java::lang::CharArrayPtr;
using java::lang::ObjectArray;
using java::lang::ObjectArrayPtr;
using java::lang::StringPtr;

namespace {

// Copies the units of s into array, replacing it only when it is missing or too short.
std::int32_t copyUnits(const StringPtr& s, CharArrayPtr& array) {
    const std::int32_t n = s->length();
    if (array.isNull() || array->length < n) array = new CharArray(n);
    if (n > 0) s->getChars(0, n, array, 0);
    return n;
}

}  // namespace

SDFStringTokenizer::~SDFStringTokenizer() = default;

void SDFStringTokenizer::reset(const StringPtr& newText, const StringPtr& newDelimiters) {
    nonNull(newText);
    nonNull(newDelimiters);
    end = copyUnits(newText, text);
    delimiterCount = copyUnits(newDelimiters, delimiters);
    asciiDelimiters[0] = 0;
    asciiDelimiters[1] = 0;
    wideDelimiters = false;
    for (std::int32_t i = 0; i < delimiterCount; ++i) {
        const char16_t unit = delimiters->data[i];
        if (unit < 128) {
            asciiDelimiters[unit >> 6] |= std::uint64_t{1} << (unit & 63);
        } else {
            wideDelimiters = true;
        }
    }
    position = 0;
    skipDelimiters();
}

bool SDFStringTokenizer::isDelimiter(char16_t unit) const {
    if (unit < 128) return ((asciiDelimiters[unit >> 6] >> (unit & 63)) & 1) != 0;
    if (!wideDelimiters) return false;
    for (std::int32_t i = 0; i < delimiterCount; ++i) {
        if (delimiters->data[i] == unit) return true;
    }
    return false;
}

void SDFStringTokenizer::skipDelimiters() {
    while (position < end && isDelimiter(text->data[position])) ++position;
}

bool SDFStringTokenizer::hasMoreTokens() const { return position < end; }

void SDFStringTokenizer::advance(std::int32_t& start, std::int32_t& tokenEnd) {
    if (position >= end)
        throw java::util::NoSuchElementExceptionPtr(new java::util::NoSuchElementException());
    start = position;
    while (position < end && !isDelimiter(text->data[position])) ++position;
    tokenEnd = position;
    skipDelimiters();
}

StringPtr SDFStringTokenizer::nextToken() {
    std::int32_t start = 0;
    std::int32_t tokenEnd = 0;
    advance(start, tokenEnd);
    return new java::lang::String(text, start, tokenEnd - start);
}

std::u16string_view SDFStringTokenizer::nextUnits() {
    std::int32_t start = 0;
    std::int32_t tokenEnd = 0;
    advance(start, tokenEnd);
    return {text->data + start, static_cast<std::size_t>(tokenEnd - start)};
}

double SDFStringTokenizer::nextNumber() { return java::lang::Double::parseDouble(nextUnits()); }

std::int32_t SDFStringTokenizer::countTokens() const {
    std::int32_t tokens = 0;
    bool inToken = false;
    for (std::int32_t i = position; i < end; ++i) {
        const bool delimiter = isDelimiter(text->data[i]);
        if (!delimiter && !inToken) ++tokens;
        inToken = !delimiter;
    }
    return tokens;
}

bool SDFStringTokenizer::hasMoreElements() { return hasMoreTokens(); }

java::lang::ObjectPtr SDFStringTokenizer::nextElement() { return nextToken(); }

SDFStringTokenizerPtr SDFStringTokenizer::obtain() {
    java::lang::MonitorGuard guard(poolLock());
    std::int32_t& count = poolCount();
    if (count == 0) return new SDFStringTokenizer();
    ObjectArrayPtr& free = pool();
    --count;
    SDFStringTokenizerPtr tokenizer(free->data[count]);
    free->data[count] = nullptr;
    return tokenizer;
}

void SDFStringTokenizer::release(const SDFStringTokenizerPtr& tokenizer) {
    if (tokenizer.isNull()) return;
    java::lang::MonitorGuard guard(poolLock());
    std::int32_t& count = poolCount();
    ObjectArrayPtr& free = pool();
    if (count == free->length) {
        ObjectArrayPtr larger(new ObjectArray(slots::doubledCapacity(count)));
        for (std::int32_t i = 0; i < count; ++i) larger->data[i] = free->data[i];
        free = larger;
    }
    free->data[count++] = tokenizer;
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFStringTokenizer)

}  // namespace com::kest::sdf::util
