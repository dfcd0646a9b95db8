#include "tolv/base/java/text/ChoiceFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "support/NumberFormatting.h"
#include "ChoiceFormatOracleChecks.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/text/ParsePosition.h"

using namespace tolv::base::java;
using velmo::test::formatted;
using velmo::test::str;
using velmo::test::utf8;

namespace {

text::ChoiceFormatPtr choice(const char* pattern) { return text::ChoiceFormatPtr(new text::ChoiceFormat(str(pattern))); }

std::uint64_t bitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }
double doubleOf(std::uint64_t bits) { return std::bit_cast<double>(bits); }

struct Parsed {
    double value;
    std::int32_t index;
};

Parsed parsed(const text::ChoiceFormatPtr& f, const char* text, std::int32_t start) {
    const text::ParsePositionPtr position(new text::ParsePosition(start));
    const lang::NumberPtr n = f->parse(str(text), position);
    return {n->doubleValue(), position->getIndex()};
}

const char* const kNoneOneMany = "0#none|1#one|1<many";

}  // namespace

TEST(ChoiceFormatTest, FormatTakesTheTextOfTheLastLimitReached) {
    const auto f = choice(kNoneOneMany);
    // The walk over the limits 0, 1 and the double just above 1, by hand.
    const struct {
        double number;
        const char* text;
    } cases[] = {{0.0, "none"},  {0.5, "none"}, {1.0, "one"},       {1.5, "many"},
                 {2.0, "many"},  {-3.0, "none"}, {lang::Double::NaN, "none"}, {HUGE_VAL, "many"},
                 {std::nextafter(1.0, 2.0), "many"}};
    for (const auto& c : cases) EXPECT_EQ(formatted(f, c.number), c.text) << c.number;
    EXPECT_EQ(formatted(f, std::int64_t{1}), "one");
    EXPECT_EQ(formatted(f, std::int64_t{-7}), "none");
    // Through Format's object form: a Long goes the long way, a Double the double way.
    EXPECT_EQ(utf8(f->format(lang::ObjectPtr(new lang::Long(std::int64_t{5})))), "many");
    EXPECT_EQ(utf8(f->format(lang::ObjectPtr(new lang::Double(0.99)))), "none");
}

TEST(ChoiceFormatTest, FormatAppendsToTheBufferAndLeavesThePositionAlone) {
    const auto f = choice(kNoneOneMany);
    const lang::StringBufferPtr buffer(new lang::StringBuffer());
    buffer->append(str("n="));
    const text::FieldPositionPtr position(new text::FieldPosition(0));
    position->setBeginIndex(3);
    position->setEndIndex(4);
    EXPECT_EQ(f->format(1.0, buffer, position).get(), buffer.get());
    EXPECT_EQ(utf8(buffer->toString()), "n=one");
    EXPECT_EQ(position->getBeginIndex(), 3);
    EXPECT_EQ(position->getEndIndex(), 4);
}

TEST(ChoiceFormatTest, PatternsAreReadLiterally) {
    // Limits, texts and formats of a few numbers, worked out from the pattern rules by hand.
    const struct {
        const char* pattern;
        const char* toPattern;
        std::int32_t count;
        double number;
        const char* text;
    } cases[] = {
        // A trailing '|' adds no choice; a final choice without one is kept.
        {"0#a|1#b|", "0#a|1#b", 2, 5.0, "b"},
        {"0#a|1#b", "0#a|1#b", 2, 1.0, "b"},
        // No quoting; blanks belong to the texts, while a limit text is read as a number.
        {"0#'x'| 2# y ", "0#'x'|2# y ", 2, 3.0, " y "},
        // '\u2264' takes the number itself, like '#'.
        {"1\xE2\x89\xA4" "a|2\xE2\x89\xA4" "b", "1#a|2#b", 2, 1.0, "a"},
        // A limit text that is no number reads as 0, and so does the infinity sign.
        {"abc#x", "0#x", 1, 0.0, "x"},
        {"\xE2\x88\x9E#x", "0#x", 1, 0.0, "x"},
        // A '|' while the limit text is current adds an empty text at the current limit and keeps
        // what was read: "5" stays in front of "7".
        {"1#a|5|7#c", "1#a|1#|57#c", 3, 1.5, ""},
        {"1#a|5|7#c", "1#a|1#|57#c", 3, 57.0, "c"},
        // toPattern writes the number below a limit that is no integer: 0.5 comes back as "0.5<".
        {"0.5#half", "0.5<half", 1, 0.5, "half"},
        {"-1<neg|0#zero", "-1<neg|0#zero", 2, -0.5, "neg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto f = choice(c.pattern);
        EXPECT_EQ(utf8(f->toPattern()), c.toPattern);
        EXPECT_EQ(f->getLimits()->length, c.count);
        EXPECT_EQ(f->getFormats()->length, c.count);
        EXPECT_EQ(formatted(f, c.number), c.text);
    }
    EXPECT_EQ(utf8(choice(kNoneOneMany)->toPattern()), kNoneOneMany);
}

TEST(ChoiceFormatTest, PatternErrorsKeepThePreviousLists) {
    const char* const faulty[] = {"1#a|1#b", "2#a|1#b", "#a", "0#a|<b", "1<a|1#b", "0#a|1#b|1#c"};
    for (const char* pattern : faulty) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(choice(pattern), lang::IllegalArgumentExceptionPtr);
        const auto f = choice(kNoneOneMany);
        const lang::DoubleArrayPtr limits = f->getLimits();
        try {
            f->applyPattern(str(pattern));
            ADD_FAILURE() << "no exception";
        } catch (const lang::IllegalArgumentExceptionPtr& e) {
            EXPECT_TRUE(e->getMessage().isNull());
        }
        EXPECT_EQ(f->getLimits().get(), limits.get());
        EXPECT_EQ(utf8(f->toPattern()), kNoneOneMany);
    }
    // A limit just above 1 is above 1 itself.
    EXPECT_NO_THROW(choice("1#a|1<b"));
}

TEST(ChoiceFormatTest, FortyChoicesWork) {
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
        if (i != 0) pattern += '|';
        pattern += std::to_string(i) + "#c" + std::to_string(i);
    }
    const auto f = choice(pattern.c_str());
    EXPECT_EQ(f->getLimits()->length, 40);
    EXPECT_EQ(utf8(f->toPattern()), pattern);
    EXPECT_EQ(formatted(f, 39.0), "c39");
    EXPECT_EQ(formatted(f, 1000.0), "c39");
    EXPECT_EQ(formatted(f, 20.5), "c20");
    EXPECT_EQ(formatted(f, 31.0), "c31");
    // "c3" and "c39" both match: the longer wins.
    EXPECT_EQ(parsed(f, "c39", 0).value, 39.0);
    EXPECT_EQ(parsed(f, "c35x", 0).value, 35.0);
    EXPECT_EQ(parsed(f, "c35x", 0).index, 3);
}

TEST(ChoiceFormatTest, AnEmptyListFormatsNothingAndParsesNothing) {
    const auto f = choice("");
    EXPECT_EQ(f->getLimits()->length, 0);
    const lang::StringBufferPtr buffer(new lang::StringBuffer());
    buffer->append(str("x"));
    f->format(3.0, buffer, text::FieldPositionPtr(new text::FieldPosition(0)));
    EXPECT_EQ(utf8(buffer->toString()), "x");
    const Parsed p = parsed(f, "abc", 1);
    EXPECT_TRUE(std::isnan(p.value));
    EXPECT_EQ(p.index, 1);
    EXPECT_EQ(utf8(f->toPattern()), "");
    EXPECT_EQ(f->hashCode(), 0);
    // A pattern that never leaves the limit text makes no choice either.
    EXPECT_EQ(choice("12")->getLimits()->length, 0);
}

TEST(ChoiceFormatTest, UnevenChoicesUseTheShorterLength) {
    const auto f = choice(kNoneOneMany);
    const lang::DoubleArrayPtr limits(new lang::DoubleArray({0.0, 1.0, 2.0}));
    const lang::StringArrayPtr texts(new lang::StringArray({str("a"), str("b")}));
    f->setChoices(limits, texts);
    // The stored arrays themselves come back.
    EXPECT_EQ(f->getLimits().get(), limits.get());
    EXPECT_EQ(f->getFormats().get(), texts.get());
    EXPECT_EQ(formatted(f, 5.0), "b");
    EXPECT_EQ(utf8(f->toPattern()), "0#a|1#b");
    // Two choices, exclusive-or the hash of "b" (98).
    EXPECT_EQ(f->hashCode(), 2 ^ 98);
    EXPECT_EQ(parsed(f, "b", 0).value, 1.0);

    f->setChoices(lang::DoubleArrayPtr(new lang::DoubleArray({3.0})), texts);
    EXPECT_EQ(formatted(f, 5.0), "a");
    EXPECT_TRUE(std::isnan(parsed(f, "b", 0).value));

    // A null array counts as empty.
    f->setChoices(lang::DoubleArrayPtr(), texts);
    EXPECT_EQ(formatted(f, 5.0), "");
    EXPECT_EQ(utf8(f->toPattern()), "");
    EXPECT_EQ(f->hashCode(), 0);
    f->setChoices(limits, lang::StringArrayPtr());
    EXPECT_EQ(formatted(f, 5.0), "");
    EXPECT_EQ(parsed(f, "a", 0).index, 0);
}

TEST(ChoiceFormatTest, ParseTakesTheLongestMatchingText) {
    const auto f = choice(kNoneOneMany);
    const double justAboveOne = std::nextafter(1.0, 2.0);
    const struct {
        const char* pattern;
        const char* text;
        std::int32_t start;
        double value;  // NaN: no match
        std::int32_t index;
    } cases[] = {
        {kNoneOneMany, "manymore", 0, justAboveOne, 4},
        {kNoneOneMany, "xyz", 0, lang::Double::NaN, 0},
        {kNoneOneMany, "x one", 2, 1.0, 5},
        {kNoneOneMany, "One", 0, lang::Double::NaN, 0},
        {kNoneOneMany, "none", 4, lang::Double::NaN, 4},
        // The longest text wins; of equally long ones the first.
        {"0#a|1#ab|2#ab", "abc", 0, 1.0, 2},
        {"0#ab|1#a", "abc", 0, 0.0, 2},
        // An empty text never wins.
        {"0#|1#x", "y", 0, lang::Double::NaN, 0},
        // An index outside the text fails with the index unchanged.
        {kNoneOneMany, "one", -1, lang::Double::NaN, -1},
        {kNoneOneMany, "one", 4, lang::Double::NaN, 4},
        {kNoneOneMany, "one", 3, lang::Double::NaN, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text + " @" + std::to_string(c.start));
        const Parsed p = parsed(choice(c.pattern), c.text, c.start);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(p.value)) << p.value;
        } else {
            EXPECT_EQ(bitsOf(p.value), bitsOf(c.value));
        }
        EXPECT_EQ(p.index, c.index);
    }
    // NumberFormat's one-argument parse throws when nothing matched.
    EXPECT_EQ(f->parse(str("one"))->doubleValue(), 1.0);
    EXPECT_THROW(f->parse(str("xyz")), text::ParseExceptionPtr);
}

TEST(ChoiceFormatTest, NextDoubleMovesTheMagnitudeByOne) {
    // Bit patterns of the IEEE 754 neighbours, worked out by hand (the same as Math.nextUp and
    // Math.nextDown give).
    const struct {
        std::uint64_t in;
        bool positive;
        std::uint64_t out;
    } cases[] = {
        {0x3FF0000000000000ULL, true, 0x3FF0000000000001ULL},   // 1.0 -> 1.0000000000000002
        {0x3FF0000000000000ULL, false, 0x3FEFFFFFFFFFFFFFULL},  // 1.0 -> 0.9999999999999999
        {0x0000000000000000ULL, true, 0x0000000000000001ULL},   // 0.0 -> smallest subnormal
        {0x0000000000000000ULL, false, 0x8000000000000001ULL},  // 0.0 -> its negative
        {0x8000000000000000ULL, true, 0x0000000000000001ULL},   // -0.0 as 0.0
        {0x8000000000000000ULL, false, 0x8000000000000001ULL},
        {0xBFF0000000000000ULL, true, 0xBFEFFFFFFFFFFFFFULL},   // -1.0 towards zero
        {0xBFF0000000000000ULL, false, 0xBFF0000000000001ULL},  // -1.0 away from zero
        {0x7FF0000000000000ULL, true, 0x7FF0000000000000ULL},   // +inf stays
        {0x7FF0000000000000ULL, false, 0x7FEFFFFFFFFFFFFFULL},  // largest finite
        {0xFFF0000000000000ULL, false, 0xFFF0000000000000ULL},  // -inf stays
        {0xFFF0000000000000ULL, true, 0xFFEFFFFFFFFFFFFFULL},
        {0x7FEFFFFFFFFFFFFFULL, true, 0x7FF0000000000000ULL},   // largest finite -> +inf
        {0x0000000000000001ULL, false, 0x0000000000000000ULL},  // smallest subnormal -> +0.0
        {0x000FFFFFFFFFFFFFULL, true, 0x0010000000000000ULL},   // largest subnormal -> smallest normal
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bitsOf(text::ChoiceFormat::nextDouble(doubleOf(c.in), c.positive)), c.out)
            << std::hex << c.in << " " << c.positive;
    }
    EXPECT_TRUE(std::isnan(text::ChoiceFormat::nextDouble(lang::Double::NaN, true)));
    EXPECT_TRUE(std::isnan(text::ChoiceFormat::nextDouble(lang::Double::NaN, false)));
}

TEST(ChoiceFormatTest, CloneEqualsAndHash) {
    const auto f = choice(kNoneOneMany);
    const text::ChoiceFormatPtr copy(f->clone());
    EXPECT_TRUE(copy->equals(f));
    EXPECT_TRUE(f->equals(copy));
    EXPECT_EQ(copy->hashCode(), f->hashCode());
    // Three choices, exclusive-or the hash of "many", by Java's string hash.
    EXPECT_EQ(f->hashCode(), 3 ^ 3343967);
    // Own arrays, shared texts.
    EXPECT_NE(copy->getLimits().get(), f->getLimits().get());
    EXPECT_NE(copy->getFormats().get(), f->getFormats().get());
    EXPECT_EQ((*copy->getFormats())[2].get(), (*f->getFormats())[2].get());
    (*copy->getLimits())[0] = -1.0;
    EXPECT_EQ((*f->getLimits())[0], 0.0);
    EXPECT_FALSE(copy->equals(f));

    EXPECT_TRUE(f->equals(choice(kNoneOneMany)));
    EXPECT_FALSE(f->equals(choice("0#none|1#one|2#many")));
    EXPECT_FALSE(f->equals(choice("0#none|1#one|1<lots")));
    EXPECT_FALSE(f->equals(lang::ObjectPtr()));
    EXPECT_FALSE(f->equals(lang::ObjectPtr(new lang::Long(std::int64_t{3}))));
    // The NumberFormat settings are not compared.
    const auto g = choice(kNoneOneMany);
    g->setMaximumFractionDigits(0);
    g->setGroupingUsed(false);
    EXPECT_TRUE(f->equals(g));
}

TEST(ChoiceFormatTest, AgreesWithTheJavaTables) { velmo::test::expectChoiceOracleRows(); }
