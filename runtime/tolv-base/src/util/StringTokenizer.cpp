#include "tolv/base/java/util/StringTokenizer.h"

#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/NoSuchElementException.h"

namespace tolv::base::java::util {

using lang::StringPtr;

StringTokenizer::StringTokenizer(const StringPtr& text, const StringPtr& delim)
    : maxPosition(text->length()), str(text), delimiters(delim) {}

StringTokenizer::StringTokenizer(const StringPtr& text) : StringTokenizer(text, lang::String::fromUTF8(" \t\n\r")) {}

StringTokenizer::~StringTokenizer() = default;

bool StringTokenizer::isDelimiter(std::int32_t position) const {
    return delimiters->indexOf(str->charAt(position)) >= 0;
}

void StringTokenizer::skipDelimiters() {
    while (currentPosition < maxPosition && isDelimiter(currentPosition)) ++currentPosition;
}

bool StringTokenizer::hasMoreTokens() {
    skipDelimiters();
    return currentPosition < maxPosition;
}

StringPtr StringTokenizer::nextToken() {
    skipDelimiters();
    if (currentPosition >= maxPosition) throw NoSuchElementExceptionPtr(new NoSuchElementException());
    const std::int32_t start = currentPosition;
    while (currentPosition < maxPosition && !isDelimiter(currentPosition)) ++currentPosition;
    return str->substring(start, currentPosition);
}

StringPtr StringTokenizer::nextToken(const StringPtr& delim) {
    delimiters = delim;
    return nextToken();
}

std::int32_t StringTokenizer::countTokens() {
    std::int32_t tokens = 0;
    std::int32_t position = currentPosition;
    while (position < maxPosition) {
        while (position < maxPosition && isDelimiter(position)) ++position;
        if (position >= maxPosition) break;
        while (position < maxPosition && !isDelimiter(position)) ++position;
        ++tokens;
    }
    return tokens;
}

bool StringTokenizer::hasMoreElements() { return hasMoreTokens(); }

lang::ObjectPtr StringTokenizer::nextElement() { return nextToken(); }

TOLV_REGISTER_CLASS_AT_LOAD(StringTokenizer)

}  // namespace tolv::base::java::util
