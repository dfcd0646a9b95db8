// Texts from and to named encodings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tolv/base/java/lang/String.h"
#include "TextTestSupport.h"

namespace {

using namespace tolv::base::java::lang;
using namespace text_test;

std::u16string decode(const std::vector<int>& input, const char* encoding) {
    ByteArrayPtr array = bytes(input);
    StringPtr s(new String(array, 0, array->length, String::fromUTF8(encoding)));
    return std::u16string(s->units());
}

std::vector<int> encode(const char16_t* text, const char* encoding) {
    return contents(String::fromWide(text)->getBytes(String::fromUTF8(encoding)));
}

TEST(StringEncodingTest, Decoding) {
    const struct {
        const char* encoding;
        std::vector<int> input;
        std::u16string expected;
    } cases[] = {
        {"ISO8859_1", {0x61, 0xE4, 0xFF}, u"a\u00E4\u00FF"},
        {"iso8859_1", {0xE4}, u"\u00E4"},
        {"Cp1252", {0x80, 0x9F}, u"\u20AC\u0178"},
        {"UTF8", {0xC3, 0xA4}, u"\u00E4"},
        {"8859_1", {0xE4}, u"\u00E4"},
        // Big-endian without a byte-order mark, whatever the host order.
        {"UTF-16", {0x00, 0x41}, u"A"},
        {"UTF-16", {0xFF, 0xFE, 0x41, 0x00}, u"A"},
        {"UTF-16", {0xFE, 0xFF, 0x00, 0x41}, u"A"},
        // Half-width katakana: the output is more than twice the input.
        {"SJIS", {0xB1, 0xB2, 0xB3}, u"\uFF71\uFF72\uFF73"},
        // A byte outside the encoding ends the text.
        {"ASCII", {0x61, 0x80, 0x62}, u"a"},
        // A cut-short sequence keeps what came before it.
        {"UTF-16", {0x00, 0x41, 0x00}, u"A"},
        // "UTF-32" as Java 17 reads it: big-endian without a byte-order mark.
        {"UTF-32", {0x00, 0x00, 0x00, 0x41}, u"A"},
        {"UTF-32", {0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41}, u"A"},
        {"UTF_32", {0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00}, u"A"},
        // The runtime's own chars.
        {"WCHAR_T", {0x41, 0x00, 0xAC, 0x20}, u"A\u20AC"},
        {"NO-SUCH-ENCODING", {0x61}, u""},
        {"", {0x61}, u""},
        {"UTF-8//IGNORE", {0x61}, u""},
        {"ISO-8859-1/", {0x61}, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.input, c.encoding), c.expected) << c.encoding;
}

TEST(StringEncodingTest, LongInputGrowsTheOutput) {
    // 3000 half-width katakana: every E2BIG doubles the output, nothing is cut.
    std::vector<int> input(3000, 0xB1);
    const std::u16string text = decode(input, "SJIS");
    EXPECT_EQ(text, std::u16string(3000, u'\uFF71'));
}

TEST(StringEncodingTest, Encoding) {
    const struct {
        const char16_t* text;
        const char* encoding;
        std::vector<int> expected;
    } cases[] = {
        {u"\u00E4", "UTF-7", {'+', 'A', 'O', 'Q', '-'}},
        {u"A\u00E4", "UTF-16", {0xFE, 0xFF, 0x00, 0x41, 0x00, 0xE4}},
        {u"", "UTF-16", {}},
        {u"A", "UTF-16LE", {0x41, 0x00}},
        {u"a\u00E4", "ISO8859_1", {0x61, 0xE4}},
        {u"\u20AC", "Cp1252", {0x80}},
        {u"\u00E4", "utf8", {0xC3, 0xA4}},
        {u"\uFF71\uFF72", "SJIS", {0xB1, 0xB2}},
        // Unmappable: what came before stays.
        {u"a\u4E2Db", "ISO8859_1", {0x61}},
        // Java 17's "UTF-32": big-endian units, no mark.
        {u"A\u20AC", "UTF-32", {0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x20, 0xAC}},
        {u"", "UTF-32", {}},
        {u"A\u20AC", "WCHAR_T", {0x41, 0x00, 0xAC, 0x20}},
        {u"a", "NO-SUCH-ENCODING", {}},
        {u"a", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(encode(c.text, c.encoding), c.expected) << c.encoding;
}

TEST(StringEncodingTest, NullEncodingName) {
    ByteArrayPtr array = bytes({0x61});
    EXPECT_THROW(String(array, 0, 1, StringPtr()), ObjectPtr);
    EXPECT_THROW(String::fromUTF8("a")->getBytes(StringPtr()), ObjectPtr);
}

}  // namespace
