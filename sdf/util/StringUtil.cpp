#include "sdf/util/StringUtil.h"

#include <array>
#include <string>

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/Character.h"

namespace com::kest::sdf::util {

using java::lang::CharArray;
using java::lang::CharArrayPtr;
using java::lang::String;
using java::lang::StringPtr;

namespace {

// The cached one-unit strings by unit below 0x80; null where a new string is made each time.
using UnitTable = std::array<StringPtr, 0x80>;

UnitTable makeUnitTable() {
    UnitTable table;
    for (char16_t c = u'0'; c <= u'9'; ++c) table[c] = new String(c);
    for (char16_t c = u'A'; c <= u'Z'; ++c) table[c] = new String(c);
    for (char16_t c = u'a'; c <= u'z'; ++c) table[c] = new String(c);
    table[u' '] = StringUtil::SPACE();
    table[u'-'] = StringUtil::MINUS();
    table[u'.'] = StringUtil::DOT();
    return table;
}

}  // namespace

StringUtil::~StringUtil() = default;

StringPtr StringUtil::valueOf(char16_t c) {
    ensureClassInitialized();
    static const UnitTable units = makeUnitTable();
    if (c < units.size() && !units[c].isNull()) return units[c];
    return new String(c);
}

StringPtr StringUtil::intern(const StringPtr& s) {
    nonNull(s);
    std::lock_guard<std::mutex> guard(internLock());
    const SDFHashtablePtr& table = internTable();
    java::lang::ObjectPtr found = table->get(s);
    if (!found.isNull()) return StringPtr(found);
    table->put(s, s);
    return s;
}

StringPtr StringUtil::unescapeLineBreaks(const StringPtr& text) {
    if (text.isNull()) return StringPtr();
    const std::u16string_view units = text->units();
    const std::u16string_view lineBreak = LINE_BREAK()->units();
    std::u16string out;
    out.reserve(units.size());
    std::size_t start = 0;
    while (start <= units.size()) {
        std::size_t cut = units.find(u'\\', start);
        if (cut == std::u16string_view::npos) cut = units.size();
        std::u16string_view piece = units.substr(start, cut - start);
        // A piece after a backslash that starts with n begins with a line break.
        if (!piece.empty() && start > 0 && piece.front() == u'n') {
            out.append(lineBreak);
            piece.remove_prefix(1);
        }
        out.append(piece);
        start = cut + 1;
    }
    return new String(std::u16string_view(out));
}

bool StringUtil::isRightToLeft(char16_t c) { return c >= u'\u0590' && c <= u'\u06FF'; }

bool StringUtil::containsRightToLeft(const CharArrayPtr& buffer, std::int32_t count) {
    if (count > nonNull(buffer)->length) throwIndexOutOfBounds(count);
    for (std::int32_t i = 0; i < count; ++i) {
        if (isRightToLeft(buffer->data[i])) return true;
    }
    return false;
}

void StringUtil::reverseRun(const CharArrayPtr& buffer, std::int32_t start, std::int32_t end) {
    std::int32_t last = end - 1;
    if (start >= last) return;
    if (start < 0) throwIndexOutOfBounds(start);
    if (end > nonNull(buffer)->length) throwIndexOutOfBounds(end - 1);
    char16_t* units = buffer->data;
    while (last > start && java::lang::Character::isWhitespace(units[last])) --last;
    while (start < last) {
        const char16_t swapped = units[start];
        units[start++] = units[last];
        units[last--] = swapped;
    }
}

StringPtr StringUtil::reverseRightToLeft(const StringPtr& text) {
    const std::int32_t count = nonNull(text)->length();
    if (count < 2) return text;
    std::lock_guard<std::mutex> guard(workBufferLock());
    CharArrayPtr& buffer = workBuffer();
    if (buffer->length < count) buffer = new CharArray(count);
    text->getChars(0, count, buffer, 0);
    if (!containsRightToLeft(buffer, count)) return text;
    std::int32_t run = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        const char16_t c = buffer->data[i];
        if (isRightToLeft(c)) {
            if (run < 0) run = i;
        } else if (!java::lang::Character::isWhitespace(c) && run >= 0) {
            reverseRun(buffer, run, i);
            run = -1;
        }
    }
    if (run >= 0) reverseRun(buffer, run, count);
    return new String(buffer, 0, count);
}

CharArrayPtr StringUtil::reverseRightToLeftChars(const StringPtr& text) {
    return reverseRightToLeft(text)->toCharArray();
}

TOLV_REGISTER_CLASS_AT_LOAD(StringUtil)

}  // namespace com::kest::sdf::util
