#include "tolv/base/java/text/DigitList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/NumberFormatException.h"

using namespace tolv::base::java;
using velmo::test::utf8;

namespace {

std::string digitsOf(const text::DigitList& list) {
    std::string s;
    for (std::int32_t i = 0; i < list.count; ++i) s += static_cast<char>((*list.digits)[i]);
    return s;
}

struct DoubleCase {
    double value;
    std::int32_t maximumDigits;
    bool fixedPoint;
    const char* digits;
    std::int32_t decimalAt;
};

struct LongCase {
    std::int64_t value;
    std::int32_t maximumDigits;
    const char* digits;
    std::int32_t decimalAt;
};

}  // namespace

// Worked by hand from the digit rules: the six-decimal text of the magnitude, at most 19 digits,
// the step that shows values below the last place as zero, half-even on the one next digit.
TEST(DigitListTest, SetFromADouble) {
    const DoubleCase cases[] = {
        {0.0, 2, true, "", 0},
        {-0.0, 2, true, "", 0},
        {123.456, 2, true, "12346", 3},
        {0.125, 2, true, "12", 0},
        {0.135, 2, true, "14", 0},
        {0.1251, 2, true, "13", 0},
        {0.12501, 2, true, "12", 0},  // only the digit after the 5 is looked at
        {9.995, 2, true, "1", 2},
        {2.675, 2, true, "268", 1},  // the text 2.675 is a tie, whatever the binary value
        {0.0009, 3, true, "", -3},
        {0.06, 1, true, "", -1},
        {0.6, 0, true, "", 0},
        {1.0001, 3, true, "1", 1},  // trailing zeros go after a truncating round
        {1.0005, 3, true, "1", 1},
        {-12.5, 3, true, "125", 2},
        {1e-7, 8, true, "", 0},  // beyond the six decimals of the text
        {1e20, 5, false, "1", 21},
        {123.456, 4, false, "1235", 3},
        {99.5, 2, false, "1", 3},
        {1e23, 3, true, "9999999999999999161", 23},  // the exact expansion, cut at 19 digits
        {lang::Double::MAX_VALUE, 340, true, "1797693134862315708", 309},
        // Rounding at position 0: the missing digit before it counts as even.
        {0.5, 0, false, "", 0},
        {5.0, 0, false, "", 1},
        {0.55, 0, false, "1", 1},
        {0.6, 0, false, "1", 1},
        {0.4, 0, false, "", 0},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.maximumDigits << " " << c.fixedPoint);
        text::DigitList list;
        list.set(c.value, c.maximumDigits, c.fixedPoint);
        EXPECT_EQ(digitsOf(list), c.digits);
        EXPECT_EQ(list.decimalAt, c.decimalAt);
    }
}

TEST(DigitListTest, SetFromALong) {
    const LongCase cases[] = {
        {1200, 0, "12", 4},
        {0, 0, "0", 1},
        {-987, 2, "99", 3},
        {995, 2, "1", 4},
        {125, 2, "12", 3},
        {lang::Long::MIN_VALUE, 0, "9223372036854775808", 19},
        {lang::Long::MAX_VALUE, 0, "9223372036854775807", 19},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.value);
        text::DigitList list;
        list.set(c.value, c.maximumDigits);
        EXPECT_EQ(digitsOf(list), c.digits);
        EXPECT_EQ(list.decimalAt, c.decimalAt);
    }
    text::DigitList list;
    list.set(std::int64_t{1200});
    EXPECT_EQ(list.getLong(), 1200);
    EXPECT_EQ(std::string(text::DigitList::LONG_MIN_REP, text::DigitList::MAX_COUNT), "9223372036854775808");
}

TEST(DigitListTest, TheSmallestLong) {
    text::DigitList list;
    list.set(lang::Long::MIN_VALUE);
    EXPECT_TRUE(list.isLongMIN_VALUE());
    EXPECT_EQ(list.getLong(), lang::Long::MIN_VALUE);
    EXPECT_FALSE(list.fitsIntoLong(true));
    EXPECT_TRUE(list.fitsIntoLong(false));
    list.set(lang::Long::MAX_VALUE);
    EXPECT_FALSE(list.isLongMIN_VALUE());
    EXPECT_TRUE(list.fitsIntoLong(true));
    EXPECT_EQ(list.getLong(), lang::Long::MAX_VALUE);
}

TEST(DigitListTest, FitsIntoLongDropsTrailingZerosAndJudgesTheMagnitude) {
    struct Case {
        const char* digits;
        std::int32_t decimalAt;
        bool isPositive;
        bool fits;
        std::int32_t countAfter;
    };
    const Case cases[] = {
        {"", 0, true, true, 0},
        {"000", 1, true, true, 0},
        {"15", 1, true, false, 2},
        {"10", 1, true, true, 1},
        {"1", 20, true, false, 1},
        {"1", 18, true, true, 1},
        {"9223372036854775808", 19, false, true, 19},
        {"9223372036854775809", 19, false, false, 19},
        {"9223372036854775807", 19, true, true, 19},
        {"92233720368547758", 19, true, true, 17},  // below the magnitude, ending in zeros
        {"93", 19, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        text::DigitList list;
        for (const char* d = c.digits; *d != 0; ++d) list.append(*d);
        list.decimalAt = c.decimalAt;
        EXPECT_EQ(list.fitsIntoLong(c.isPositive), c.fits);
        EXPECT_EQ(list.count, c.countAfter);
    }
}

TEST(DigitListTest, ReadingBack) {
    text::DigitList list;
    EXPECT_EQ(list.getDouble(), 0.0);
    EXPECT_EQ(list.getLong(), 0);
    list.append('1');
    list.append('5');
    list.decimalAt = 1;
    EXPECT_EQ(list.getDouble(), 1.5);
    EXPECT_EQ(list.getLong(), 1);  // the fraction is cut off
    EXPECT_EQ(utf8(list.toString()), "0.15x10^1");
    EXPECT_FALSE(list.isZero());
    list.decimalAt = 0;
    EXPECT_THROW(list.getLong(), lang::NumberFormatExceptionPtr);
    list.decimalAt = 2147483647;
    EXPECT_EQ(list.getDouble(), lang::Double::POSITIVE_INFINITY);
    EXPECT_THROW(list.getLong(), lang::NumberFormatExceptionPtr);
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.decimalAt, 0);
    EXPECT_TRUE(list.isZero());
    EXPECT_EQ(utf8(list.toString()), "0");
}

TEST(DigitListTest, AppendStopsAtNineteenDigits) {
    text::DigitList list;
    for (int i = 0; i < 20; ++i) list.append('1' + i % 9);
    EXPECT_EQ(list.count, 19);
    EXPECT_EQ(digitsOf(list), "1234567891234567891");
}

TEST(DigitListTest, EqualityHashAndSharedBuffer) {
    const text::DigitListPtr a(new text::DigitList());
    a->append('1');
    a->append('5');
    a->decimalAt = 1;
    // (1 * 37 + '1') * 37 + '5'
    EXPECT_EQ(a->hashCode(), (1 * 37 + 49) * 37 + 53);
    const text::DigitListPtr b(a->clone());
    EXPECT_EQ(b->digits.get(), a->digits.get());
    EXPECT_TRUE(a->equals(b));
    b->decimalAt = 2;
    EXPECT_FALSE(a->equals(b));
    EXPECT_FALSE(a->equals(lang::ObjectPtr()));
    // The shared buffer: a digit written through one list shows in the other.
    b->decimalAt = 1;
    b->count = 0;
    b->append('7');
    b->append('5');
    EXPECT_EQ(digitsOf(*a), "75");
    // The hash wraps around.
    text::DigitList big;
    big.set(lang::Long::MIN_VALUE);
    std::uint32_t h = 19;
    for (char c : std::string("9223372036854775808")) h = h * 37u + static_cast<std::uint32_t>(c);
    EXPECT_EQ(big.hashCode(), static_cast<std::int32_t>(h));
}
