#include "tolv/base/java/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/NumberFormatting.h"
#include "support/RuntimeText.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/math/BigInteger.h"
#include "tolv/base/java/text/DecimalFormat.h"
#include "tolv/base/java/text/ParseException.h"

using namespace tolv::base::java;
using velmo::test::formatted;
using velmo::test::str;
using velmo::test::utf8;

namespace {

class RecordingNumberFormat;
using RecordingNumberFormatPtr = lang::TypedPtr<RecordingNumberFormat, text::NumberFormatPtr>;

// Records which numeric form format(Object) chose.
class RecordingNumberFormat : public lang::Extends<RecordingNumberFormat, text::NumberFormat> {
    TOLV_CLASS(RecordingNumberFormat, "velmo.test.RecordingNumberFormat", None)
public:
    RecordingNumberFormat() = default;
    RecordingNumberFormat(const RecordingNumberFormat&) = default;
    using text::NumberFormat::format;
    lang::StringBufferPtr format(std::int64_t number, const lang::StringBufferPtr& toAppendTo,
                                 const text::FieldPositionPtr&) override {
        calls.push_back("long " + std::to_string(number));
        return toAppendTo;
    }
    lang::StringBufferPtr format(double number, const lang::StringBufferPtr& toAppendTo,
                                 const text::FieldPositionPtr&) override {
        calls.push_back("double " + utf8(lang::Double::toString(number)));
        return toAppendTo;
    }
    std::vector<std::string> calls;
};

std::string illegalArgument(const text::NumberFormatPtr& f, const lang::ObjectPtr& obj) {
    try {
        f->format(obj);
    } catch (const lang::IllegalArgumentExceptionPtr& e) {
        return utf8(e->getMessage());
    }
    return "<no exception>";
}

}  // namespace

TEST(NumberFormatTest, DigitLimitsAreClampedAndKeptConsistent) {
    enum Setter { MaxInteger, MinInteger, MaxFraction, MinFraction };
    struct Step {
        Setter setter;
        std::int32_t value;
        std::int32_t maxInteger, minInteger, maxFraction, minFraction;
    };
    const Step steps[] = {
        {MaxInteger, 3, 3, 1, 3, 0},     {MinInteger, 5, 5, 5, 3, 0},      {MaxInteger, 2, 2, 2, 3, 0},
        {MinInteger, -1, 2, 0, 3, 0},    {MaxInteger, 400, 308, 0, 3, 0},  {MaxFraction, 1000, 308, 0, 340, 0},
        {MinFraction, 200, 308, 0, 340, 127}, {MaxFraction, -1, 308, 0, 0, 0}, {MinFraction, 5, 308, 0, 5, 5},
        {MinInteger, 128, 308, 127, 5, 5}, {MaxInteger, -9, 0, 0, 5, 5},
    };
    const text::NumberFormatPtr f(new text::NumberFormat());
    EXPECT_EQ(f->getMaximumIntegerDigits(), 40);
    EXPECT_EQ(f->getMinimumIntegerDigits(), 1);
    EXPECT_EQ(f->getMaximumFractionDigits(), 3);
    EXPECT_EQ(f->getMinimumFractionDigits(), 0);
    EXPECT_TRUE(f->isGroupingUsed());
    EXPECT_FALSE(f->isParseIntegerOnly());
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.setter << " " << s.value);
        switch (s.setter) {
            case MaxInteger: f->setMaximumIntegerDigits(s.value); break;
            case MinInteger: f->setMinimumIntegerDigits(s.value); break;
            case MaxFraction: f->setMaximumFractionDigits(s.value); break;
            case MinFraction: f->setMinimumFractionDigits(s.value); break;
        }
        EXPECT_EQ(f->getMaximumIntegerDigits(), s.maxInteger);
        EXPECT_EQ(f->getMinimumIntegerDigits(), s.minInteger);
        EXPECT_EQ(f->getMaximumFractionDigits(), s.maxFraction);
        EXPECT_EQ(f->getMinimumFractionDigits(), s.minFraction);
    }
}

TEST(NumberFormatTest, HashAndEquality) {
    const text::NumberFormatPtr a(new text::NumberFormat());
    const text::NumberFormatPtr b(new text::NumberFormat());
    EXPECT_EQ(a->hashCode(), 1483);  // 40 * 37 + 3
    EXPECT_TRUE(a->equals(b));
    EXPECT_FALSE(a->equals(lang::ObjectPtr()));
    b->setParseIntegerOnly(true);
    EXPECT_FALSE(a->equals(b));
    b->setParseIntegerOnly(false);
    b->setGroupingUsed(false);
    EXPECT_FALSE(a->equals(b));
    // The same six settings in another class are not equal.
    const RecordingNumberFormatPtr recording(new RecordingNumberFormat());
    EXPECT_FALSE(a->equals(recording));
    EXPECT_FALSE(recording->equals(a));
    const text::NumberFormatPtr copy(a->clone());
    EXPECT_TRUE(copy->equals(a));
    EXPECT_NE(copy.get(), a.get());
}

TEST(NumberFormatTest, FormatObjectChoosesTheNumericForm) {
    const RecordingNumberFormatPtr f(new RecordingNumberFormat());
    f->format(lang::ObjectPtr(new lang::Long(std::int64_t{5})));
    f->format(lang::ObjectPtr(new lang::Integer(5)));
    f->format(lang::ObjectPtr(new lang::Double(2.5)));
    f->format(lang::ObjectPtr(math::BigInteger::valueOf(std::int64_t{1} << 62)));
    f->format(lang::ObjectPtr(math::BigInteger::valueOf(lang::Long::MIN_VALUE)));  // 63 bits
    f->format(std::int64_t{-7});
    EXPECT_EQ(f->calls, (std::vector<std::string>{"long 5", "double 5", "double 2.5", "long 4611686018427387904",
                                                  "long -9223372036854775808", "long -7"}));
    EXPECT_EQ(illegalArgument(f, lang::ObjectPtr()), "Cannot format given Object as a Number");
    EXPECT_EQ(illegalArgument(f, str("5")), "Cannot format given Object as a Number");
}

TEST(NumberFormatTest, BigIntegersOfSixtyFourBitsTakeTheDoublePath) {
    const text::NumberFormatPtr f = text::NumberFormat::getNumberInstance(velmo::test::locale("de", "DE"));
    EXPECT_EQ(utf8(f->format(lang::ObjectPtr(math::BigInteger::valueOf(std::int64_t{1} << 62)))),
              "4.611.686.018.427.387.904");
    EXPECT_EQ(utf8(f->format(lang::ObjectPtr(new lang::Integer(5)))), utf8(f->format(lang::ObjectPtr(new lang::Double(5.0)))));
    EXPECT_EQ(utf8(f->format(lang::ObjectPtr(new lang::Integer(5)))), "5");
    // 2^63 needs 64 bits; its doubleValue is not available from 2^56 on.
    const math::BigIntegerPtr big = math::BigInteger::valueOf(1)->shiftLeft(63);
    ASSERT_EQ(big->bitLength(), 64);
    const char* message = "<no exception>";
    try {
        f->format(lang::ObjectPtr(big));
    } catch (const char* m) {
        message = m;
    }
    EXPECT_STREQ(message, "NOT IMPLEMENTED");
}

TEST(NumberFormatTest, ParseOfNothingThrows) {
    const text::NumberFormatPtr f = text::NumberFormat::getNumberInstance(velmo::test::locale("de", "DE"));
    try {
        f->parse(str("abc"));
        FAIL() << "no exception";
    } catch (const text::ParseExceptionPtr& e) {
        EXPECT_EQ(utf8(e->getMessage()), "Unparseable number: \"abc\"");
        EXPECT_EQ(e->getErrorOffset(), 0);
    }
    EXPECT_EQ(f->parse(str("12"))->longValue(), 12);
    EXPECT_EQ(lang::NumberPtr(f->parseObject(str("1,5")))->doubleValue(), 1.5);
}

TEST(NumberFormatTest, TheBaseProvidesNoFormatting) {
    const text::NumberFormatPtr f(new text::NumberFormat());
    const char* message = "<no exception>";
    try {
        f->format(std::int64_t{1});
    } catch (const char* m) {
        message = m;
    }
    EXPECT_STREQ(message, "NOT IMPLEMENTED");
}

TEST(NumberFormatTest, FactoriesWithoutLocaleDataUseTheBuiltInPatterns) {
    const util::LocalePtr xx = velmo::test::locale("xx");
    struct Case {
        text::NumberFormatPtr format;
        const char* pattern;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {text::NumberFormat::getNumberInstance(xx), "#,##0.###", 1234.5, "1.234,5"},
        {text::NumberFormat::getInstance(xx), "#,##0.###", -0.25, "-0,25"},
        {text::NumberFormat::getCurrencyInstance(xx), "#,##0.00 \u20AC", 1234.5, "1.234,50 \u20AC"},
        {text::NumberFormat::getCurrencyInstance(xx), "#,##0.00 \u20AC", -5.0, "-5,00 \u20AC"},
        {text::NumberFormat::getPercentInstance(xx), "#,##0%", 0.256, "26%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ASSERT_NE(dynamic_cast<text::DecimalFormat*>(c.format.get()), nullptr);
        EXPECT_EQ(utf8(text::DecimalFormatPtr(c.format)->toPattern()), c.pattern);
        EXPECT_EQ(formatted(c.format, c.value), c.text);
    }
}
