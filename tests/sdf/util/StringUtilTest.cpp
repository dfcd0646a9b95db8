#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdf/util/StringUtil.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/NullPointerException.h"

using namespace tolv::base::java;
using com::kest::sdf::util::StringUtil;
using lang::CharArray;
using lang::CharArrayPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::failureOf;

namespace {

// Reads the process-wide work buffer of the reversal.
class StringUtilProbe : public StringUtil {
public:
    static std::int32_t workBufferLength() {
        std::lock_guard<std::mutex> guard(workBufferLock());
        return workBuffer()->length;
    }
};

StringPtr u(const std::u16string& text) { return new String(text); }
std::u16string units(const StringPtr& s) { return std::u16string(s->units()); }

constexpr char16_t H1 = u'\u05D0';
constexpr char16_t H2 = u'\u05D1';
constexpr char16_t H3 = u'\u05D2';

}  // namespace

// Code points as listed for the language's shared texts.
TEST(StringUtilTest, NamedConstantsHaveTheirTextsAndAreSharedObjects) {
    struct Case {
        const char* name;
        const StringPtr& (*accessor)();
        std::vector<char16_t> codePoints;
    };
    const Case cases[] = {
        {"LINE_BREAK", &StringUtil::LINE_BREAK, {0x0A, 0x0D}},
        {"BACKSLASH", &StringUtil::BACKSLASH, {0x5C}},
        {"OPEN_BRACE", &StringUtil::OPEN_BRACE, {0x7B}},
        {"CLOSE_BRACE", &StringUtil::CLOSE_BRACE, {0x7D}},
        {"OPEN_BRACKET", &StringUtil::OPEN_BRACKET, {0x5B}},
        {"CLOSE_BRACKET", &StringUtil::CLOSE_BRACKET, {0x5D}},
        {"EMPTY", &StringUtil::EMPTY, {}},
        {"SPACE", &StringUtil::SPACE, {0x20}},
        {"DOT", &StringUtil::DOT, {0x2E}},
        {"COMMA", &StringUtil::COMMA, {0x2C}},
        {"MINUS", &StringUtil::MINUS, {0x2D}},
        {"NOT_EQUAL", &StringUtil::NOT_EQUAL, {0x21, 0x3D}},
        {"EQUAL", &StringUtil::EQUAL, {0x3D}},
        {"QUOTE", &StringUtil::QUOTE, {0x22}},
        {"BAR", &StringUtil::BAR, {0x7C}},
        {"NO", &StringUtil::NO, {0x6E, 0x6F}},
        {"RED", &StringUtil::RED, {0x72, 0x65, 0x64}},
        {"BLACK", &StringUtil::BLACK, {0x62, 0x6C, 0x61, 0x63, 0x6B}},
        {"BLUE", &StringUtil::BLUE, {0x62, 0x6C, 0x75, 0x65}},
        {"GREEN", &StringUtil::GREEN, {0x67, 0x72, 0x65, 0x65, 0x6E}},
        {"YELLOW", &StringUtil::YELLOW, {0x79, 0x65, 0x6C, 0x6C, 0x6F, 0x77}},
        {"WHITE", &StringUtil::WHITE, {0x77, 0x68, 0x69, 0x74, 0x65}},
        {"RANDOM", &StringUtil::RANDOM, {0x72, 0x61, 0x6E, 0x64, 0x6F, 0x6D}},
        {"FAMILY", &StringUtil::FAMILY, {0x66, 0x61, 0x6D, 0x69, 0x6C, 0x79}},
        {"BOLD", &StringUtil::BOLD, {0x62, 0x6F, 0x6C, 0x64}},
        {"ITALICS", &StringUtil::ITALICS, {0x69, 0x74, 0x61, 0x6C, 0x69, 0x63, 0x73}},
        {"SIZE", &StringUtil::SIZE, {0x73, 0x69, 0x7A, 0x65}},
        {"TRUE", &StringUtil::TRUE, {0x74, 0x72, 0x75, 0x65}},
        {"FALSE", &StringUtil::FALSE, {0x66, 0x61, 0x6C, 0x73, 0x65}},
        {"WHITESPACE_COMMA", &StringUtil::WHITESPACE_COMMA, {0x09, 0x0A, 0x0D, 0x0C, 0x20, 0x2C}},
        {"HEX_PREFIX", &StringUtil::HEX_PREFIX, {0x30, 0x78}},
        {"FILE_PREFIX", &StringUtil::FILE_PREFIX, {0x66, 0x69, 0x6C, 0x65, 0x3A}},
        {"HTTP_PREFIX", &StringUtil::HTTP_PREFIX, {0x68, 0x74, 0x74, 0x70, 0x3A}},
        {"NAME_CHARS", &StringUtil::NAME_CHARS, {}},
        {"NAME_CHARS_DOT", &StringUtil::NAME_CHARS_DOT, {}},
        {"WHITESPACE", &StringUtil::WHITESPACE, {0x20, 0x09, 0x0A, 0x0D}},
    };
    // The name sets: A-Z, a-q, u, r-z, _, 0-9, * ? | ! (and "." for the dotted set).
    std::u16string names;
    for (char16_t c = u'A'; c <= u'Z'; ++c) names += c;
    for (char16_t c = u'a'; c <= u'q'; ++c) names += c;
    names += u'u';
    for (char16_t c = u'r'; c <= u'z'; ++c) names += c;
    names += u"_0123456789*?|!";
    ASSERT_EQ(names.size(), 68u);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StringPtr& first = c.accessor();
        EXPECT_EQ(c.accessor().get(), first.get());
        std::u16string expected(c.codePoints.begin(), c.codePoints.end());
        if (std::string(c.name) == "NAME_CHARS") expected = names;
        if (std::string(c.name) == "NAME_CHARS_DOT") expected = names + u".";
        EXPECT_EQ(units(first), expected);
    }
    EXPECT_EQ(StringUtil::NAME_CHARS()->length(), 68);
    EXPECT_EQ(StringUtil::NAME_CHARS_DOT()->length(), 69);
}

TEST(StringUtilTest, ValueOfSharesExactlyTheListedUnits) {
    int shared = 0;
    for (char16_t c = 0; c < 0x80; ++c) {
        const bool listed = c == u' ' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') ||
                            (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const StringPtr a = StringUtil::valueOf(c);
        const StringPtr b = StringUtil::valueOf(c);
        EXPECT_EQ(units(a), std::u16string(1, c));
        EXPECT_EQ(units(b), std::u16string(1, c));
        EXPECT_EQ(a.get() == b.get(), listed) << static_cast<int>(c);
        if (a.get() == b.get()) ++shared;
    }
    EXPECT_EQ(shared, 65);
    EXPECT_EQ(StringUtil::valueOf(u' ').get(), StringUtil::SPACE().get());
    EXPECT_EQ(StringUtil::valueOf(u'-').get(), StringUtil::MINUS().get());
    EXPECT_EQ(StringUtil::valueOf(u'.').get(), StringUtil::DOT().get());
    const StringPtr alef = StringUtil::valueOf(H1);
    EXPECT_EQ(units(alef), std::u16string(1, H1));
    EXPECT_NE(StringUtil::valueOf(H1).get(), alef.get());
}

TEST(StringUtilTest, InternKeepsTheFirstObject) {
    const StringPtr first = u(u"road");
    const StringPtr second = u(u"road");
    ASSERT_NE(first.get(), second.get());
    EXPECT_EQ(StringUtil::intern(first).get(), first.get());
    EXPECT_EQ(StringUtil::intern(second).get(), first.get());
    EXPECT_EQ(StringUtil::intern(u(u"road")).get(), first.get());
    const StringPtr other = u(u"rail");
    EXPECT_EQ(StringUtil::intern(other).get(), other.get());
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([] { StringUtil::intern(StringPtr()); }),
              "<no message>");
}

TEST(StringUtilTest, UnescapesBackslashN) {
    struct Case {
        std::u16string in, out;
    };
    const Case cases[] = {
        {u"a\\nb", u"a\n\rb"},
        {u"a\\tb", u"atb"},
        {u"a\\\\nb", u"a\n\rb"},
        {u"ab\\", u"ab"},
        {u"nab", u"nab"},
        {u"\\nab", u"\n\rab"},
        {u"\\n\\n", u"\n\r\n\r"},
        {u"x\\ny\\nz", u"x\n\ry\n\rz"},
        {u"\\", u""},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const StringPtr in = u(c.in);
        const StringPtr out = StringUtil::unescapeLineBreaks(in);
        EXPECT_EQ(units(out), c.out);
        EXPECT_NE(out.get(), in.get());
    }
    EXPECT_TRUE(StringUtil::unescapeLineBreaks(StringPtr()).isNull());
}

TEST(StringUtilTest, RightToLeftBlockBounds) {
    EXPECT_FALSE(StringUtil::isRightToLeft(u'\u058F'));
    EXPECT_TRUE(StringUtil::isRightToLeft(u'\u0590'));
    EXPECT_TRUE(StringUtil::isRightToLeft(u'\u06FF'));
    EXPECT_FALSE(StringUtil::isRightToLeft(u'\u0700'));
    const CharArrayPtr buffer(new CharArray{u'a', u'b', H1});
    EXPECT_FALSE(StringUtil::containsRightToLeft(buffer, 2));
    EXPECT_TRUE(StringUtil::containsRightToLeft(buffer, 3));
    EXPECT_FALSE(StringUtil::containsRightToLeft(buffer, -1));
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(
                  [&] { StringUtil::containsRightToLeft(buffer, 4); }),
              "Array index out of range: 4");
}

// Worked by hand from the run rules: right-to-left units open or extend a run, whitespace extends
// an open run, anything else closes it; a closed run is reversed less its trailing whitespace.
TEST(StringUtilTest, ReversesRightToLeftRunsInPlace) {
    const char16_t A1 = u'\u0627';  // Arabic letters and Arabic-Indic digits
    const char16_t A2 = u'\u0628';
    const char16_t D1 = u'\u0661';
    const char16_t D2 = u'\u0662';
    struct Case {
        std::u16string in, out;
    };
    const Case cases[] = {
        {{H1, u' ', H2, u' ', H3}, {H3, u' ', H2, u' ', H1}},
        {{H1, H2, u' ', u'1', u'2', u'3'}, {H2, H1, u' ', u'1', u'2', u'3'}},
        {{u'a', u'b', u'c', u' ', H1, H2, u'.'}, {u'a', u'b', u'c', u' ', H2, H1, u'.'}},
        {{H1, H2, u' ', u' '}, {H2, H1, u' ', u' '}},
        {{A1, D1, D2, A2}, {A2, D2, D1, A1}},
        {{H1, H2, u'-', H3, H1}, {H2, H1, u'-', H1, H3}},
        // U+001C is whitespace to the runtime and moves with the run; U+00A0 is not and closes it.
        {{H1, u'\u001C', H2}, {H2, u'\u001C', H1}},
        {{H1, H2, u'\u00A0', H3, H2}, {H2, H1, u'\u00A0', H2, H3}},
        {{u' ', H1, H2}, {u' ', H2, H1}},
    };
    for (const Case& c : cases) {
        const StringPtr in = u(c.in);
        const StringPtr out = StringUtil::reverseRightToLeft(in);
        EXPECT_EQ(units(out), c.out);
        EXPECT_NE(out.get(), in.get());
        const CharArrayPtr chars = StringUtil::reverseRightToLeftChars(in);
        ASSERT_EQ(chars->length, static_cast<std::int32_t>(c.out.size()));
        EXPECT_EQ(std::u16string(chars->data, c.out.size()), c.out);
    }
    for (const std::u16string& same : {std::u16string{H1}, std::u16string(u"x"), std::u16string(),
                                       std::u16string(u"abc def 123"), std::u16string(300, u'q')}) {
        const StringPtr in = u(same);
        EXPECT_EQ(StringUtil::reverseRightToLeft(in).get(), in.get());
    }
}

TEST(StringUtilTest, ReverseRunLeavesTrailingWhitespaceAndChecksItsRange) {
    const CharArrayPtr buffer(new CharArray{u'a', H1, H2, H3, u' ', u'\t', u'z'});
    StringUtil::reverseRun(buffer, 1, 6);
    EXPECT_EQ(std::u16string(buffer->data, 7), (std::u16string{u'a', H3, H2, H1, u' ', u'\t', u'z'}));
    StringUtil::reverseRun(buffer, 4, 5);  // one unit: nothing
    StringUtil::reverseRun(buffer, 9, 3);  // empty: nothing, wherever it lies
    EXPECT_EQ(std::u16string(buffer->data, 7), (std::u16string{u'a', H3, H2, H1, u' ', u'\t', u'z'}));
    EXPECT_EQ(
        failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { StringUtil::reverseRun(buffer, -1, 3); }),
        "Array index out of range: -1");
    EXPECT_EQ(
        failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { StringUtil::reverseRun(buffer, 5, 8); }),
        "Array index out of range: 7");
}

// 100 blocks of nine Hebrew units and a hyphen: each block is reversed in its place.
TEST(StringUtilTest, LongTextGrowsTheWorkBufferToItsLength) {
    EXPECT_EQ(StringUtilProbe::workBufferLength(), 256);
    std::u16string in, expected;
    for (int block = 0; block < 100; ++block) {
        std::u16string run;
        for (int k = 0; k < 9; ++k) run += static_cast<char16_t>(0x05D0 + (block + k) % 27);
        in += run + u"-";
        expected += std::u16string(run.rbegin(), run.rend()) + u"-";
    }
    ASSERT_EQ(in.size(), 1000u);
    EXPECT_EQ(units(StringUtil::reverseRightToLeft(u(in))), expected);
    EXPECT_EQ(StringUtilProbe::workBufferLength(), 1000);
    EXPECT_EQ(units(StringUtil::reverseRightToLeft(u({H1, H2, u'!'}))), (std::u16string{H2, H1, u'!'}));
    EXPECT_EQ(StringUtilProbe::workBufferLength(), 1000);
}
