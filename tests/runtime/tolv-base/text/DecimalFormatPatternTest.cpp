#include "tolv/base/java/text/DecimalFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "support/NumberFormatting.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"

using namespace tolv::base::java;
using velmo::test::decimalFormat;
using velmo::test::formatted;
using velmo::test::str;
using velmo::test::utf8;

namespace {

struct Settings {
    std::string positivePrefix, positiveSuffix, negativePrefix, negativeSuffix;
    std::int32_t minInteger, maxInteger, minFraction, maxFraction;
    bool groupingUsed;
    std::int32_t groupingSize, multiplier;
    bool separatorAlwaysShown;
    bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "'" << s.positivePrefix << "' '" << s.positiveSuffix << "' '" << s.negativePrefix << "' '"
               << s.negativeSuffix << "' int " << s.minInteger << "/" << s.maxInteger << " fraction " << s.minFraction
               << "/" << s.maxFraction << " grouping " << s.groupingUsed << "/" << s.groupingSize << " x"
               << s.multiplier << " shown " << s.separatorAlwaysShown;
}

Settings settingsOf(const text::DecimalFormatPtr& f) {
    return {utf8(f->getPositivePrefix()),   utf8(f->getPositiveSuffix()),   utf8(f->getNegativePrefix()),
            utf8(f->getNegativeSuffix()),   f->getMinimumIntegerDigits(),   f->getMaximumIntegerDigits(),
            f->getMinimumFractionDigits(),  f->getMaximumFractionDigits(),  f->isGroupingUsed(),
            f->getGroupingSize(),           f->getMultiplier(),             f->isDecimalSeparatorAlwaysShown()};
}

std::string patternError(const text::DecimalFormatPtr& f, const char* pattern) {
    try {
        f->applyPattern(str(pattern));
    } catch (const lang::IllegalArgumentExceptionPtr& e) {
        return utf8(e->getMessage());
    }
    return "<no exception>";
}

// A currency "$" / "USD" with a monetary full stop, to tell the separators apart.
text::DecimalFormatSymbolsPtr dollarSymbols() {
    const text::DecimalFormatSymbolsPtr s(new text::DecimalFormatSymbols());
    s->setCurrencySymbol(str("$"));
    s->setInternationalCurrencySymbol(str("USD"));
    s->setMonetaryDecimalSeparator(u'.');
    return s;
}

}  // namespace

// Worked by hand from the pattern rules with the built-in symbols.
TEST(DecimalFormatPatternTest, SettingsOfPatterns) {
    struct Case {
        const char* pattern;
        Settings settings;
    };
    const Case cases[] = {
        {"#,##0.###;-#,##0.###", {"", "", "-", "", 1, 127, 0, 3, true, 3, 1, false}},
        {"#,##0.00 \u20AC;-#,##0.00 \u20AC", {"", " \u20AC", "-", " \u20AC", 1, 127, 2, 2, true, 3, 1, false}},
        {"#,##0%", {"", "%", "-", "%", 1, 127, 0, 0, true, 3, 100, false}},
        {"0.00", {"", "", "-", "", 1, 127, 2, 2, false, 0, 1, false}},
        {".##", {"", "", "-", "", 0, 127, 1, 2, false, 0, 1, true}},
        {".###", {"", "", "-", "", 0, 127, 1, 3, false, 0, 1, true}},
        {"#,##0.", {"", "", "-", "", 1, 127, 0, 0, true, 3, 1, true}},
        {"#,##", {"", "", "-", "", 1, 127, 0, 0, true, 2, 1, false}},
        {"##.###", {"", "", "-", "", 1, 127, 0, 3, false, 0, 1, false}},
        {"#,###0.0#", {"", "", "-", "", 1, 127, 1, 2, true, 4, 1, false}},
        {"#,##0.00;(#,##0.00)", {"", "", "(", ")", 1, 127, 2, 2, true, 3, 1, false}},
        {"0.00;(0)", {"", "", "(", "", 1, 127, 2, 2, false, 0, 1, false}},
        {"0;0", {"", "", "-", "", 1, 127, 0, 0, false, 0, 1, false}},
        {"0", {"", "", "-", "", 1, 127, 0, 0, false, 0, 1, false}},
        {"0;", {"", "", "-", "", 1, 127, 0, 0, false, 0, 1, false}},
        {"'#'0", {"#", "", "-#", "", 1, 127, 0, 0, false, 0, 1, false}},
        {"o''clock 0", {"o'clock ", "", "-o'clock ", "", 1, 127, 0, 0, false, 0, 1, false}},
        {"'It''s' 0", {"It's ", "", "-It's ", "", 1, 127, 0, 0, false, 0, 1, false}},
        {"00.0'%'", {"", "%", "-", "%", 2, 127, 1, 1, false, 0, 1, false}},
        {"#,##0\u2030", {"", "\u2030", "-", "\u2030", 1, 127, 0, 0, true, 3, 1000, false}},
        {"\u00A4#,##0.00", {"EURO", "", "-EURO", "", 1, 127, 2, 2, true, 3, 1, false}},
        {"E0E", {"E", "E", "-E", "E", 1, 127, 0, 0, false, 0, 1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(settingsOf(decimalFormat(c.pattern)), c.settings);
    }
}

TEST(DecimalFormatPatternTest, ErrorMessages) {
    struct Case {
        const char* pattern;
        const char* message;
    };
    const Case cases[] = {
        {"#0#0", "Unexpected '0' in pattern \"#0#0\""},
        {"0.#0", "Unexpected '0' in pattern \"0.#0\""},
        {"0.0.0", "Multiple decimal separators in pattern \"0.0.0\""},
        {"%0%", "Too many percent/permille characters in pattern \"%0%\""},
        {"0%%", "Too many percent/permille characters in pattern \"0%%\""},
        {"\u20300%", "Too many percent/permille characters in pattern \"\u20300%\""},
        {";0", "Unquoted special character ';' in pattern \";0\""},
        {"0;0;0", "Unquoted special character ';' in pattern \"0;0;0\""},
        {"0 0", "Unquoted special character '0' in pattern \"0 0\""},
        {"#,0,", "Malformed pattern \"#,0,\""},
        {"0,", "Malformed pattern \"0,\""},
        {"0#", "Malformed pattern \"0#\""},
        {"0'x", "Malformed pattern \"0'x\""},
        {"0;(0'x", "Malformed pattern \"0;(0'x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(patternError(decimalFormat("0"), c.pattern), c.message);
    }
}

TEST(DecimalFormatPatternTest, AnErrorLeavesTheFormatPartlyChanged) {
    // Pass 1 completes, pass 2 fails: the positive settings stay, the negative affixes are the
    // positive ones, and the currency flag is cleared.
    const text::DecimalFormatPtr f(new text::DecimalFormat(str("\u00A40.00"), dollarSymbols()));
    EXPECT_EQ(formatted(f, 1.5), "$1.50");
    EXPECT_EQ(patternError(f, "#,##0.0%;;"), "Unquoted special character ';' in pattern \"#,##0.0%;;\"");
    EXPECT_EQ(settingsOf(f), (Settings{"", "%", "", "%", 1, 127, 1, 1, true, 3, 100, false}));
    EXPECT_EQ(formatted(f, 0.015), "1,5%");
    // A failing pass 1 changes only the two flags.
    const text::DecimalFormatPtr g = decimalFormat("#,##0.");
    EXPECT_EQ(patternError(g, "0.0.0"), "Multiple decimal separators in pattern \"0.0.0\"");
    EXPECT_EQ(settingsOf(g), (Settings{"", "", "-", "", 1, 127, 0, 0, true, 3, 1, false}));
}

TEST(DecimalFormatPatternTest, AnEmptyPatternChangesOnlyTheFlagsAndTheNegativeAffixes) {
    const text::DecimalFormatPtr f = decimalFormat("'a'0.;'b'0.'c'");
    EXPECT_EQ(settingsOf(f), (Settings{"a", "", "b", "c", 1, 127, 0, 0, false, 0, 1, true}));
    f->applyPattern(str(""));
    EXPECT_EQ(settingsOf(f), (Settings{"a", "", "-a", "", 1, 127, 0, 0, false, 0, 1, false}));
}

TEST(DecimalFormatPatternTest, CurrencySigns) {
    const text::DecimalFormatPtr one(new text::DecimalFormat(str("\u00A4#,##0.00"), dollarSymbols()));
    const text::DecimalFormatPtr two(new text::DecimalFormat(str("\u00A4\u00A4 #,##0.00"), dollarSymbols()));
    const text::DecimalFormatPtr none(new text::DecimalFormat(str("'$'#,##0.00"), dollarSymbols()));
    EXPECT_EQ(utf8(one->getPositivePrefix()), "$");
    EXPECT_EQ(utf8(two->getPositivePrefix()), "USD ");
    // Currency formats write and read the monetary separator.
    EXPECT_EQ(formatted(one, 1234.5), "$1.234.50");
    EXPECT_EQ(formatted(two, -1234.5), "-USD 1.234.50");
    EXPECT_EQ(formatted(none, 1234.5), "$1.234,50");
    // The monetary separator is the decimal one here, so the second full stop ends the number.
    EXPECT_EQ(velmo::test::parsed(one, str("$1.234.5")), velmo::test::doubleAt(1.234, 6));
    EXPECT_EQ(velmo::test::parsed(none, str("$1.234,5")), velmo::test::doubleAt(1234.5, 8));
    // The currency flag takes no part in equality.
    EXPECT_TRUE(one->equals(none));
}

TEST(DecimalFormatPatternTest, LocalizedPatternsUseTheSymbols) {
    const text::DecimalFormatPtr f = decimalFormat("0");
    f->applyLocalizedPattern(str("#.##0,###"));
    EXPECT_EQ(settingsOf(f), settingsOf(decimalFormat("#,##0.###")));
    EXPECT_EQ(utf8(f->toLocalizedPattern()), "#.##0,###");
    EXPECT_EQ(utf8(f->toPattern()), "#,##0.###");
    EXPECT_EQ(formatted(f, 1234.5), "1.234,5");
}

TEST(DecimalFormatPatternTest, ToPattern) {
    struct Case {
        const char* pattern;
        const char* written;
    };
    const Case cases[] = {
        {"#,##0.###;-#,##0.###", "#,##0.###"},
        {"#,##0.00 \u20AC;-#,##0.00 \u20AC", "#,##0.00 \u20AC"},
        {"#,##0%", "#,##0%"},
        {"#,##0.00;(#,##0.00)", "#,##0.00;(#,##0.00)"},
        {"0.00;(0)", "#0.00;(#0.00"},
        {"'#'0", "##0"},
        {"\u00A4#,##0.00", "EURO#,##0.00"},
        {".##", "#.0#"},
        {"#,##0.", "#,##0."},
        {"000", "#000"},
        {"", "#,##0.###"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(utf8(decimalFormat(c.pattern)->toPattern()), c.written);
    }
    for (const char* builtIn : {"#,##0.###", "#,##0.00 \u20AC", "#,##0%"}) {
        const text::DecimalFormatPtr f = decimalFormat(builtIn);
        EXPECT_TRUE(decimalFormat(utf8(f->toPattern()).c_str())->equals(f)) << builtIn;
    }
}

TEST(DecimalFormatPatternTest, SettersEqualityAndCopies) {
    const text::DecimalFormatPtr f = decimalFormat("#,##0.###");
    // ((127 * 37 + 3) * 37) + the hash of the empty prefix
    EXPECT_EQ(f->hashCode(), (127 * 37 + 3) * 37);
    f->setGroupingSize(200);
    EXPECT_EQ(f->getGroupingSize(), -56);
    f->setGroupingSize(0x103);
    EXPECT_EQ(f->getGroupingSize(), 3);
    EXPECT_TRUE(f->equals(decimalFormat("#,##0.###")));
    f->setMultiplier(7);
    EXPECT_EQ(f->getMultiplier(), 7);
    EXPECT_FALSE(f->equals(decimalFormat("#,##0.###")));
    f->setMultiplier(1);
    f->setPositivePrefix(str("+"));
    f->setPositiveSuffix(str("!"));
    f->setNegativePrefix(str("("));
    f->setNegativeSuffix(str(")"));
    f->setDecimalSeparatorAlwaysShown(true);
    EXPECT_EQ(formatted(f, 12.0), "+12,!");
    EXPECT_EQ(formatted(f, -12.0), "(12,)");

    // Symbols go in and out as clones.
    const text::DecimalFormatSymbolsPtr s = dollarSymbols();
    f->setDecimalFormatSymbols(s);
    s->setZeroDigit(u'a');
    EXPECT_EQ(f->getDecimalFormatSymbols()->getZeroDigit(), u'0');
    f->getDecimalFormatSymbols()->setZeroDigit(u'a');
    EXPECT_EQ(formatted(f, 12.0), "+12,!");
    EXPECT_TRUE(f->getDecimalFormatSymbols()->equals(dollarSymbols()));

    const text::DecimalFormatPtr copy(new text::DecimalFormat(*f));
    const text::DecimalFormatPtr cloned(f->clone());
    EXPECT_TRUE(copy->equals(f));
    EXPECT_TRUE(cloned->equals(f));
    cloned->setPositivePrefix(str("#"));
    EXPECT_EQ(utf8(f->getPositivePrefix()), "+");
    EXPECT_FALSE(cloned->equals(f));
    const char* message = "<no exception>";
    try {
        f->readObject();
    } catch (const char* m) {
        message = m;
    }
    EXPECT_STREQ(message, "NOT IMPLEMENTED");
}
