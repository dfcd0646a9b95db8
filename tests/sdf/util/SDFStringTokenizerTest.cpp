#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sdf/util/SDFStringTokenizer.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/NoSuchElementException.h"

using namespace tolv::base::java;
using com::kest::sdf::util::SDFStringTokenizer;
using com::kest::sdf::util::SDFStringTokenizerPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::failureOf;

namespace {

// Reads the pool's array.
class PoolProbe : public SDFStringTokenizer {
public:
    static std::int32_t poolLength() { return pool()->length; }
};

struct TokenCase {
    const char16_t* text;
    const char16_t* delimiters;
    std::int32_t count;
    std::vector<std::u16string> tokens;
};

// Printed by tools/TextToolsOracle.java under OpenJDK 17 (java.util.StringTokenizer).
const TokenCase kTokenCases[] = {
    {u" ,a,,b ,", u" ,", 2, {u"a", u"b"}},
    {u"", u",", 0, {}},
    {u",,,", u",", 0, {}},
    {u"a b", u"", 1, {u"a b"}},
    {u"a.b.c", u".", 3, {u"a", u"b", u"c"}},
    {u"\tx\ny z\r", u" \t\n\r", 3, {u"x", u"y", u"z"}},
    {u"abc", u"xyz", 1, {u"abc"}},
    {u"..a..b", u".", 2, {u"a", u"b"}},
    {u"\u00E4,\u00F6;\u00FC", u",;", 3, {u"\u00E4", u"\u00F6", u"\u00FC"}},
    {u"a,b,c,", u",,", 3, {u"a", u"b", u"c"}},
    {u"xyxy", u"yx", 0, {}},
    {u"road.name.de", u".", 3, {u"road", u"name", u"de"}},
    {u"0xFF, 12,-3", u", ", 3, {u"0xFF", u"12", u"-3"}},
    {u"\u05D0 \u05D1", u" ", 2, {u"\u05D0", u"\u05D1"}},
    {u"key=value", u"=", 2, {u"key", u"value"}},
    {u"a", u"a", 0, {}},
    {u"ab", u"b", 1, {u"a"}},
    {u" x ", u" ", 1, {u"x"}},
    {u"a\u00B7b\u00B7\u00B7c", u"\u00B7", 3, {u"a", u"b", u"c"}},
    {u"x\u2014y z\u2014", u" \u2014", 3, {u"x", u"y", u"z"}},
    {u"\u007F?a\u007Fb@c", u"\u007F@", 3, {u"?a", u"b", u"c"}},
    {u"p\u0080q\u0100r", u"\u0100", 2, {u"p\u0080q", u"r"}},
};

StringPtr u(const char16_t* text) { return new String(text); }

std::string describe(const TokenCase& c) {
    return String::fromWide(c.text)->toUTF8() + std::string(" / ") + String::fromWide(c.delimiters)->toUTF8();
}

}  // namespace

TEST(SDFStringTokenizerTest, SplitsAsTheReferenceTokenizer) {
    const SDFStringTokenizerPtr t = SDFStringTokenizer::obtain();
    for (const TokenCase& c : kTokenCases) {
        SCOPED_TRACE(describe(c));
        t->reset(u(c.text), u(c.delimiters));
        EXPECT_EQ(t->countTokens(), c.count);
        std::vector<std::u16string> tokens;
        while (t->hasMoreTokens()) {
            const std::int32_t left = t->countTokens();
            tokens.emplace_back(t->nextToken()->units());
            EXPECT_EQ(t->countTokens(), left - 1);
        }
        EXPECT_EQ(tokens, c.tokens);
        EXPECT_EQ(t->countTokens(), 0);
        EXPECT_EQ(failureOf<util::NoSuchElementExceptionPtr>([&] { t->nextToken(); }), "<no message>");
        // The same walk through the enumeration face.
        t->reset(u(c.text), u(c.delimiters));
        std::vector<std::u16string> elements;
        while (t->hasMoreElements()) elements.emplace_back(StringPtr(t->nextElement())->units());
        EXPECT_EQ(elements, c.tokens);
    }
    SDFStringTokenizer::release(t);
}

// A reused tokenizer keeps its longer arrays: what lies beyond the new text and delimiters must
// not count.
TEST(SDFStringTokenizerTest, ReuseAfterLongerTextsReadsOnlyTheNewOne) {
    const SDFStringTokenizerPtr t(new SDFStringTokenizer());
    EXPECT_FALSE(t->hasMoreTokens());
    EXPECT_EQ(t->countTokens(), 0);
    t->reset(u(u"first second third fourth"), u(u" ,;x"));
    EXPECT_EQ(t->countTokens(), 4);
    t->reset(u(u"axb"), u(u"-"));
    EXPECT_EQ(t->countTokens(), 1);
    EXPECT_EQ(std::u16string(t->nextToken()->units()), u"axb");
    t->reset(u(u"ab"), u(u""));
    EXPECT_EQ(std::u16string(t->nextToken()->units()), u"ab");
    EXPECT_FALSE(t->hasMoreTokens());
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { t->reset(StringPtr(), u(u",")); }),
              "<no message>");
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { t->reset(u(u"a"), StringPtr()); }),
              "<no message>");
}

TEST(SDFStringTokenizerTest, PoolHandsBackReleasedTokenizers) {
    const SDFStringTokenizerPtr a = SDFStringTokenizer::obtain();
    const SDFStringTokenizerPtr b = SDFStringTokenizer::obtain();
    EXPECT_NE(a.get(), b.get());
    SDFStringTokenizer::release(a);
    EXPECT_EQ(SDFStringTokenizer::obtain().get(), a.get());
    const SDFStringTokenizerPtr c = SDFStringTokenizer::obtain();
    EXPECT_NE(c.get(), a.get());
    EXPECT_NE(c.get(), b.get());
    EXPECT_EQ(PoolProbe::poolLength(), 1);
    SDFStringTokenizer::release(a);
    SDFStringTokenizer::release(b);
    SDFStringTokenizer::release(c);
    EXPECT_GE(PoolProbe::poolLength(), 3);
    // Last in, first out; the released ones keep their state until reset.
    EXPECT_EQ(SDFStringTokenizer::obtain().get(), c.get());
    EXPECT_EQ(SDFStringTokenizer::obtain().get(), b.get());
    EXPECT_EQ(SDFStringTokenizer::obtain().get(), a.get());
    EXPECT_NE(SDFStringTokenizer::obtain().get(), a.get());
}

namespace {

struct NumberToken {
    std::u16string token;
    double value;
};

// Python 3 float() of each token's decimal prefix, picked out by hand (0.0 where there is none):
// signs, lone points, exponents without digits, letters, overflow, underflow, ties of rounding,
// a C blank inside a token, and prefixes longer than any short buffer.
const std::vector<NumberToken>& numberTokens() {
    static const std::vector<NumberToken> rows = {
        {u"12.5", 12.5},
        {u"-0.25", -0.25},
        {u"+.5", 0.5},
        {u"5.", 5.0},
        {u".", 0.0},
        {u"-", 0.0},
        {u"+", 0.0},
        {u"1e", 1.0},
        {u"1e+", 1.0},
        {u"1e-2", 0.01},
        {u"1E3x", 1000.0},
        {u"-.5e-1x", -0.05},
        {u"1.2.3", 1.2},
        {u"1e5e5", 100000.0},
        {u"007", 7.0},
        {u"0.1", 0.1},
        {u"M10", 0.0},
        {u"Z", 0.0},
        {u"0x1A", 0.0},
        {u"inf", 0.0},
        {u"nan", 0.0},
        {u"--5", 0.0},
        {u"+-5", 0.0},
        {u"\u0663", 0.0},
        {u"1\u0663", 1.0},
        {u"\t7", 7.0},
        {u"1e400", HUGE_VAL},
        {u"-1e400", -HUGE_VAL},
        {u"1.7976931348623159e308", HUGE_VAL},
        {u"1e-400", 0.0},
        {u"4.9e-324", 5e-324},
        {u"2.4703282292062328e-324", 5e-324},
        {u"9007199254740993", 9007199254740992.0},
        {u"1" + std::u16string(69, u'0'), 1e69},
        {u"0." + std::u16string(70, u'0') + u"15", 1.5e-71},
        {std::u16string(400, u'9'), HUGE_VAL},
    };
    return rows;
}

}  // namespace

// Numbers read in place agree with the numbers of the token Strings, and neither fails.
TEST(SDFStringTokenizerTest, NumbersReadInPlaceAsTheirTexts) {
    std::u16string text = u" ";
    for (const NumberToken& row : numberTokens()) text += row.token + u" ,";
    const SDFStringTokenizerPtr t = SDFStringTokenizer::obtain();
    t->reset(new String(text.data(), static_cast<std::int32_t>(text.size())), u(u" ,"));
    for (const NumberToken& row : numberTokens()) {
        SCOPED_TRACE(std::string(String::fromWide(row.token.c_str())->toUTF8()).substr(0, 40));
        ASSERT_TRUE(t->hasMoreTokens());
        const std::int32_t left = t->countTokens();
        const StringPtr token = new String(row.token.data(), static_cast<std::int32_t>(row.token.size()));
        EXPECT_EQ(lang::Double::parseDouble(token), row.value);
        EXPECT_EQ(lang::Double::parseDouble(std::u16string_view(row.token)), row.value);
        EXPECT_EQ(t->nextNumber(), row.value);
        EXPECT_EQ(t->countTokens(), left - 1);
    }
    EXPECT_FALSE(t->hasMoreTokens());
    EXPECT_EQ(failureOf<util::NoSuchElementExceptionPtr>([&] { t->nextNumber(); }), "<no message>");
    EXPECT_EQ(failureOf<util::NoSuchElementExceptionPtr>([&] { t->nextUnits(); }), "<no message>");

    // Signs of zero survive; the units are those of the token alone.
    t->reset(u(u"-0,-1e-400 ab,,c"), u(u" ,"));
    EXPECT_TRUE(std::signbit(t->nextNumber()));
    EXPECT_TRUE(std::signbit(t->nextNumber()));
    EXPECT_EQ(t->nextUnits(), u"ab");
    EXPECT_EQ(std::u16string(t->nextToken()->units()), u"c");
    EXPECT_FALSE(t->hasMoreTokens());
    SDFStringTokenizer::release(t);
}
