#pragma once
// Shared text constants of the configuration language, the one-character string cache, string
// interning, right-to-left run reversal for label layout and the unescaping of line breaks in
// configured texts. Static members only.
//
// Every constant is made once, on first use, and each accessor returns that one object. The intern
// table and the work buffer of the reversal are process-wide; each has a lock of its own.
#include <cstdint>
#include <mutex>

#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(StringUtil, java::lang::ObjectPtr);
class StringUtil : public java::lang::Extends<StringUtil, java::lang::Object> {
    TOLV_CLASS(StringUtil, "com.kest.sdf.util.StringUtil", Default)

#define VELMO_STRING_CONSTANT(name_, text_) \
    TOLV_STATIC_FIELD(const java::lang::StringPtr, name_, new java::lang::String(text_))

public:
    StringUtil() = default;
    StringUtil(const StringUtil&) = default;
    ~StringUtil() override;

    // Line feed, then carriage return.
    VELMO_STRING_CONSTANT(LINE_BREAK, u"\n\r")
    VELMO_STRING_CONSTANT(BACKSLASH, u"\\")
    VELMO_STRING_CONSTANT(OPEN_BRACE, u"{")
    VELMO_STRING_CONSTANT(CLOSE_BRACE, u"}")
    VELMO_STRING_CONSTANT(OPEN_BRACKET, u"[")
    VELMO_STRING_CONSTANT(CLOSE_BRACKET, u"]")
    VELMO_STRING_CONSTANT(EMPTY, u"")
    VELMO_STRING_CONSTANT(SPACE, u" ")
    VELMO_STRING_CONSTANT(DOT, u".")
    VELMO_STRING_CONSTANT(COMMA, u",")
    VELMO_STRING_CONSTANT(MINUS, u"-")
    VELMO_STRING_CONSTANT(NOT_EQUAL, u"!=")
    VELMO_STRING_CONSTANT(EQUAL, u"=")
    VELMO_STRING_CONSTANT(QUOTE, u"\"")
    VELMO_STRING_CONSTANT(BAR, u"|")
    VELMO_STRING_CONSTANT(NO, u"no")
    VELMO_STRING_CONSTANT(RED, u"red")
    VELMO_STRING_CONSTANT(BLACK, u"black")
    VELMO_STRING_CONSTANT(BLUE, u"blue")
    VELMO_STRING_CONSTANT(GREEN, u"green")
    VELMO_STRING_CONSTANT(YELLOW, u"yellow")
    VELMO_STRING_CONSTANT(WHITE, u"white")
    VELMO_STRING_CONSTANT(RANDOM, u"random")
    VELMO_STRING_CONSTANT(FAMILY, u"family")
    VELMO_STRING_CONSTANT(BOLD, u"bold")
    VELMO_STRING_CONSTANT(ITALICS, u"italics")
    VELMO_STRING_CONSTANT(SIZE, u"size")
    VELMO_STRING_CONSTANT(TRUE, u"true")
    VELMO_STRING_CONSTANT(FALSE, u"false")
    // Tab, line feed, carriage return, form feed, space, comma.
    VELMO_STRING_CONSTANT(WHITESPACE_COMMA, u"\t\n\r\f ,")
    VELMO_STRING_CONSTANT(HEX_PREFIX, u"0x")
    VELMO_STRING_CONSTANT(FILE_PREFIX, u"file:")
    VELMO_STRING_CONSTANT(HTTP_PREFIX, u"http:")
    // The lexer's name characters; "pqurstu" is how the set has always been spelt.
    VELMO_STRING_CONSTANT(NAME_CHARS, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqurstuvwxyz_0123456789*?|!")
    VELMO_STRING_CONSTANT(NAME_CHARS_DOT,
                          u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqurstuvwxyz_0123456789*?|!.")
    // Space, tab, line feed, carriage return.
    VELMO_STRING_CONSTANT(WHITESPACE, u" \t\n\r")

#undef VELMO_STRING_CONSTANT

    // The shared constant for the space, "-", ".", the digits and the ASCII letters; a new
    // one-unit String for every other unit.
    static java::lang::StringPtr valueOf(char16_t c);
    // The first object interned with the text of s. NullPointerException for null.
    static java::lang::StringPtr intern(const java::lang::StringPtr& s);
    // Each backslash-n becomes LINE_BREAK and every other backslash is dropped; always a new
    // object; null for null.
    static java::lang::StringPtr unescapeLineBreaks(const java::lang::StringPtr& text);
    // U+0590 to U+06FF, the Hebrew and Arabic blocks.
    static bool isRightToLeft(char16_t c);
    // Whether one of the first count units is right-to-left. ArrayIndexOutOfBoundsException when
    // count exceeds the array.
    static bool containsRightToLeft(const java::lang::CharArrayPtr& buffer, std::int32_t count);
    // Reverses buffer[start, end) in place, less the whitespace at its end.
    // ArrayIndexOutOfBoundsException when a run of two or more units lies outside the array.
    static void reverseRun(const java::lang::CharArrayPtr& buffer, std::int32_t start, std::int32_t end);
    // The text with every right-to-left run reversed in place, for renderers that place units
    // strictly left to right. The argument itself when it has fewer than two units or no
    // right-to-left unit.
    static java::lang::StringPtr reverseRightToLeft(const java::lang::StringPtr& text);
    // The same as a new char array.
    static java::lang::CharArrayPtr reverseRightToLeftChars(const java::lang::StringPtr& text);

protected:
    // Text to its canonical String; under internLock.
    TOLV_STATIC_FIELD(const SDFHashtablePtr, internTable, new SDFHashtable())
    TOLV_STATIC_FIELD(std::mutex, internLock)
    // The reversal's scratch units: 256 at first, grown to exactly the longest text; under
    // workBufferLock.
    TOLV_STATIC_FIELD(java::lang::CharArrayPtr, workBuffer, new java::lang::CharArray(256))
    TOLV_STATIC_FIELD(std::mutex, workBufferLock)
};

}  // namespace com::kest::sdf::util
