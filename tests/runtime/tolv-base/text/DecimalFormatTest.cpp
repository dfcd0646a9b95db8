#include "tolv/base/java/text/DecimalFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "NumberFormatOracleTables.h"
#include "support/NumberFormatting.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/StringBuffer.h"

using namespace tolv::base::java;
using velmo::test::decimalFormat;
using velmo::test::doubleAt;
using velmo::test::formatted;
using velmo::test::longAt;
using velmo::test::nullAt;
using velmo::test::parsed;
using velmo::test::ParseResult;
using velmo::test::str;
using velmo::test::u16;
using velmo::test::utf8;

namespace {

constexpr const char* kNumber = "#,##0.###;-#,##0.###";
constexpr const char* kCurrency = "#,##0.00 \u20AC;-#,##0.00 \u20AC";
constexpr const char* kPercent = "#,##0%";
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct DoubleCase {
    const char* pattern;
    double value;
    const char* text;
};

// Worked by hand from the formatting and digit rules with the built-in symbols. Where Java 17
// answers otherwise the row says so.
const DoubleCase kDoubleCases[] = {
    {kNumber, 1234567.891, "1.234.567,891"},
    {kNumber, 0.5, "0,5"},
    {kNumber, -5.0, "-5"},
    {kNumber, 2.0, "2"},
    {kNumber, -0.0, "0"},                 // Java "-0"
    {kNumber, -0.0001, "0"},              // Java "-0"
    {kNumber, 0.0005, "0"},               // Java "0,001"
    {kNumber, 1234567.8915, "1.234.567,892"},  // Java "1.234.567,891"
    {kNumber, 1e23, "99.999.999.999.999.991.610.000"},  // Java "99.999.999.999.999.990.000.000"
    {kNumber, std::numeric_limits<double>::quiet_NaN(), "\uFFFD"},
    {kNumber, -kInfinity, "-\u221E"},
    {kNumber, kInfinity, "\u221E"},
    {"0.00;(0.00)", -kInfinity, "(\u221E)"},
    {kCurrency, 0.0, "0,00 \u20AC"},
    {kCurrency, 1234.5, "1.234,50 \u20AC"},
    {kCurrency, -5.0, "-5,00 \u20AC"},
    {kPercent, 0.256, "26%"},
    {kPercent, 0.125, "12%"},
    {kPercent, 0.006, "0%"},              // Java "1%"
    {kPercent, -kInfinity, "-\u221E%"},
    {"#,##0", 0.6, "0"},                  // Java "1"
    {"0.0", 0.06, "0,0"},                 // Java "0,1"
    {"0.00", 0.12501, "0,12"},            // Java "0,13"
    {"0.00", 2.675, "2,68"},              // Java "2,67"
    {"0.00", 9.995, "10,00"},             // Java "9,99"
    {"#,##0.###", 1.0001, "1"},
    {"#,##0.###", 1.0005, "1"},
    {"0.########", 1e-7, "0"},            // Java "0,0000001"
    {"0.00;(0)", -1.5, "(1,50"},          // Java "(1,50)"
    {"#,##0\u2030", 0.1234, "123\u2030"},
    {"00.0", 1.25, "01,2"},
    {"#,##", 12345.0, "1.23.45"},
    // At most 127 integer digits: 1e130 (exactly 10000000000000000590...) loses its first four.
    {"0", 1e130,
     "0000000000000590000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"},
};

struct LongCase {
    const char* pattern;
    std::int64_t multiplier;
    std::int64_t value;
    const char* text;
};

const LongCase kLongCases[] = {
    {kNumber, 1, lang::Long::MIN_VALUE, "-9.223.372.036.854.775.808"},
    {kNumber, 1, lang::Long::MAX_VALUE, "9.223.372.036.854.775.807"},
    {kNumber, 1, 0, "0"},
    {kNumber, 1, -5, "-5"},
    {kNumber, 1, 1200, "1.200"},
    {kPercent, 100, lang::Long::MIN_VALUE, "-922.337.203.685.477.580.800%"},  // through the double path
    {kPercent, 100, 5, "500%"},
    {kPercent, 100, -92233720368547758, "-9.223.372.036.854.775.800%"},
    {kNumber, 0, 123, "0"},
    // The product would overflow: the double path, never a trapping division.
    {kNumber, -1, lang::Long::MIN_VALUE, "-9.223.372.036.854.775.808"},
    {kCurrency, 1, -5, "-5,00 \u20AC"},
};

struct ParseCase {
    const char* pattern;
    const char* text;
    std::int32_t start;
    ParseResult result;
};

const ParseCase kParseCases[] = {
    {kNumber, "1.234,5", 0, doubleAt(1234.5, 7)},
    {kNumber, "-5", 0, longAt(-5, 2)},
    {kNumber, "1E3", 0, longAt(1000, 3)},
    {kNumber, "1.234x", 0, longAt(1234, 5)},
    {kNumber, "12.", 0, longAt(12, 2)},
    {kNumber, "abc", 0, nullAt(0)},
    {kNumber, "x12", 1, longAt(12, 3)},
    {kNumber, "\u221E", 0, doubleAt(kInfinity, 1)},
    {kNumber, "-\u221E", 0, doubleAt(-kInfinity, 2)},
    {kNumber, "\uFFFD", 0, doubleAt(std::numeric_limits<double>::quiet_NaN(), 1)},
    {kNumber, "0,000", 0, longAt(0, 5)},
    {kNumber, "-9223372036854775808", 0, longAt(lang::Long::MIN_VALUE, 20)},
    {kNumber, "9223372036854775808", 0, doubleAt(9223372036854775808.0, 19)},
    {kNumber, "1E99999999999", 0, doubleAt(kInfinity, 13)},
    {kNumber, "1E-99999999999", 0, doubleAt(0.0, 14)},
    {kNumber, "1,5E-1", 0, doubleAt(0.15, 6)},
    {kNumber, "5", -1, nullAt(-1)},
    {kNumber, "5", 2, nullAt(2)},
    {kNumber, "5", 1, nullAt(1)},
    {kPercent, "5%", 0, doubleAt(0.05, 2)},
    {kPercent, "100%", 0, longAt(1, 4)},
    {kPercent, "-100%", 0, longAt(-1, 5)},
    {kPercent, "5", 0, nullAt(0)},
    {kCurrency, "-5,00 \u20AC", 0, longAt(-5, 7)},
    {"'Nr.' 0", "xNr. 5", 0, nullAt(0)},
    {"'Nr.' 0", "xxNr 5", 1, nullAt(1)},
    {"'Nr.' 0", "xNr. 5", 1, longAt(5, 6)},
    {"0.00;(0.00)", "(1,50)", 0, doubleAt(-1.5, 6)},
    {"0.00;(0.00)", "(1,50", 0, nullAt(0)},
};

void expectFormatTables() {
    for (const DoubleCase& c : kDoubleCases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " " << c.value);
        EXPECT_EQ(formatted(decimalFormat(c.pattern), c.value), c.text);
    }
    for (const LongCase& c : kLongCases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " " << c.value << " x" << c.multiplier);
        const text::DecimalFormatPtr f = decimalFormat(c.pattern);
        f->setMultiplier(static_cast<std::int32_t>(c.multiplier));
        EXPECT_EQ(formatted(f, c.value), c.text);
    }
}

void expectParseTable() {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " " << c.text << " from " << c.start);
        EXPECT_EQ(parsed(decimalFormat(c.pattern), str(c.text), c.start), c.result);
    }
    const text::DecimalFormatPtr integers = decimalFormat(kNumber);
    integers->setParseIntegerOnly(true);
    EXPECT_EQ(parsed(integers, str("1,5")), longAt(1, 1));
}

void expectOracleTables() {
    for (const velmo::test::oracle::FormatCase& c : velmo::test::oracle::kOracleFormatCases) {
        const text::DecimalFormatPtr f(new text::DecimalFormat(u16(c.pattern)));
        SCOPED_TRACE(testing::Message() << utf8(u16(c.pattern)) << " " << c.value);
        EXPECT_EQ(formatted(f, c.value), utf8(u16(c.text)));
    }
    for (const velmo::test::oracle::ParseCase& c : velmo::test::oracle::kOracleParseCases) {
        const text::DecimalFormatPtr f(new text::DecimalFormat(u16(c.pattern)));
        SCOPED_TRACE(testing::Message() << utf8(u16(c.pattern)) << " " << utf8(u16(c.text)));
        ParseResult expected = nullAt(c.index);
        if (c.kind == velmo::test::oracle::Parsed::Long) expected = longAt(static_cast<std::int64_t>(c.value), c.index);
        if (c.kind == velmo::test::oracle::Parsed::Double) expected = doubleAt(c.value, c.index);
        EXPECT_EQ(parsed(f, u16(c.text)), expected);
    }
}

// Sets the process locale for the test and puts the "C" locale back after it.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : ok_(std::setlocale(LC_ALL, name) != nullptr) {}
    ~ProcessLocale() { std::setlocale(LC_ALL, "C"); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace

TEST(DecimalFormatTest, Formatting) { expectFormatTables(); }

TEST(DecimalFormatTest, Parsing) { expectParseTable(); }

TEST(DecimalFormatTest, TheJavaTable) { expectOracleTables(); }

TEST(DecimalFormatTest, UnderAGermanProcessLocale) {
    const ProcessLocale locale("de_DE.UTF-8");
    ASSERT_TRUE(locale.ok());
    expectFormatTables();
    expectParseTable();
    expectOracleTables();
}

TEST(DecimalFormatTest, UnderATurkishProcessLocale) {
    const ProcessLocale locale("tr_TR.UTF-8");
    ASSERT_TRUE(locale.ok());
    expectFormatTables();
    expectParseTable();
    expectOracleTables();
}

TEST(DecimalFormatTest, FieldPositions) {
    struct Case {
        const char* pattern;
        double value;
        std::int32_t field;
        const char* text;
        std::int32_t begin, end;
    };
    const Case cases[] = {
        {kNumber, -1234.5, text::NumberFormat::INTEGER_FIELD, "-1.234,5", 1, 6},
        {kNumber, 1234.5, text::NumberFormat::FRACTION_FIELD, "1.234,5", 6, 7},
        {kNumber, 12.0, text::NumberFormat::FRACTION_FIELD, "12", 2, 2},
        {kNumber, std::numeric_limits<double>::quiet_NaN(), text::NumberFormat::INTEGER_FIELD, "\uFFFD", 0, 1},
        {kNumber, -kInfinity, text::NumberFormat::INTEGER_FIELD, "-\u221E", 1, 2},
        {kCurrency, 5.0, text::NumberFormat::FRACTION_FIELD, "5,00 \u20AC", 2, 4},
        {kNumber, 5.0, 7, "5", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " " << c.value << " field " << c.field);
        // After text already in the buffer the indexes count from the buffer's start.
        const lang::StringBufferPtr buffer(new lang::StringBuffer(str("ab")));
        const text::FieldPositionPtr position(new text::FieldPosition(c.field));
        position->setBeginIndex(99);
        position->setEndIndex(99);
        decimalFormat(c.pattern)->format(c.value, buffer, position);
        EXPECT_EQ(utf8(buffer->toString()), "ab" + std::string(c.text));
        EXPECT_EQ(position->getBeginIndex(), c.field == 7 ? 0 : c.begin + 2);
        EXPECT_EQ(position->getEndIndex(), c.field == 7 ? 0 : c.end + 2);
    }
    const lang::StringBufferPtr buffer(new lang::StringBuffer());
    const text::FieldPositionPtr position(new text::FieldPosition(text::NumberFormat::INTEGER_FIELD));
    decimalFormat(kNumber)->format(std::int64_t{-1234567}, buffer, position);
    EXPECT_EQ(utf8(buffer->toString()), "-1.234.567");
    EXPECT_EQ(position->getBeginIndex(), 1);
    EXPECT_EQ(position->getEndIndex(), 10);
}

TEST(DecimalFormatTest, OtherDigitsAndSeparators) {
    const text::DecimalFormatSymbolsPtr s(new text::DecimalFormatSymbols());
    s->setZeroDigit(u'\u0660');  // Arabic-Indic digits
    s->setGroupingSeparator(u'\u066C');
    s->setDecimalSeparator(u'\u066B');
    const text::DecimalFormatPtr f(new text::DecimalFormat(str("#,##0.##"), s));
    EXPECT_EQ(formatted(f, 1234.5), "\u0661\u066C\u0662\u0663\u0664\u066B\u0665");
    EXPECT_EQ(parsed(f, str("\u0661\u066C\u0662\u0663\u0664\u066B\u0665")), doubleAt(1234.5, 7));
    // Only the ten digits from the zero digit on are read.
    EXPECT_EQ(parsed(f, str("12")), nullAt(0));
}
