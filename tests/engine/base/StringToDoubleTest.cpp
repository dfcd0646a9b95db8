#include "engine/base/StringToDouble.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace com::kest::quor::base {
namespace {

struct Case {
    const char* text;
    double value;
    std::size_t consumed;
};

void expectCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        const char* stop = nullptr;
        double v = stringToDouble(c->text, &stop);
        EXPECT_EQ(v, c->value) << c->text;
        EXPECT_EQ(static_cast<std::size_t>(stop - c->text), c->consumed) << c->text;
    }
}

TEST(StringToDouble, EdgeCases) {
    const Case cases[] = {
        {"  -1.5e3xyz", -1500.0, 8},
        {"1e", 1.0, 2},
        {"1e+", 1.0, 3},
        {"2E-x", 2.0, 3},
        {".x", 0.0, 0},
        {"  -", 0.0, 0},
        {"", 0.0, 0},
        {"\t\v\f\r\n+7", 7.0, 7},
        {".5", 0.5, 2},
        {"5.", 5.0, 2},
        {"1.2.3", 1.2, 3},
        {"1e0012", 1e12, 6},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(StringToDouble, ExponentRange) {
    errno = 0;
    EXPECT_EQ(stringToDouble("1e999"), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(stringToDouble("1e-999"), 0.0);
    EXPECT_EQ(errno, ERANGE);
    // An endless exponent still clamps.
    errno = 0;
    EXPECT_EQ(stringToDouble("-1e99999999999999999999999"), -HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    // Within 511 errno is left alone, even where the result overflows.
    errno = EDOM;
    EXPECT_EQ(stringToDouble("1e400"), HUGE_VAL);
    EXPECT_EQ(stringToDouble("1e511"), HUGE_VAL);
    EXPECT_EQ(stringToDouble("2.5"), 2.5);
    EXPECT_EQ(errno, EDOM);
}

// Zero times a power too large for a double is still zero, with the sign of the text.
TEST(StringToDouble, ZeroWithAnyExponentIsZero) {
    const Case cases[] = {
        {"0e309", 0.0, 5}, {"0.0e400", 0.0, 7}, {"0e511", 0.0, 5}, {"0e99999", 0.0, 7}, {"000e-400", 0.0, 8},
    };
    expectCases(std::begin(cases), std::end(cases));
    const double negative = stringToDouble("-0e400");
    EXPECT_EQ(negative, 0.0);
    EXPECT_TRUE(std::signbit(negative));
    double v = 1.0;
    EXPECT_TRUE(toDouble("0e400", v));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(std::isnan(v));
}

// Up to 15 digits and exponents within 22 need one rounding only, so they agree with strtod.
TEST(StringToDouble, ShortInputsAgreeWithStrtod) {
    const char* texts[] = {"0",       "1",          "-2.5",   "3.25e2",          "1e-5",   "123456.789",
                           "0.1",     "+7",         "1e22",   "-987654321012345", "4.5e-21", "0.000123",
                           "1E10",    "271828.18e-5", "65536",  "9007199254740993e-3"};
    locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(c, nullptr);
    for (const char* t : texts) {
        char* strtodEnd = nullptr;
        const char* end = nullptr;
        double expected = strtod_l(t, &strtodEnd, c);
        EXPECT_EQ(stringToDouble(t, &end), expected) << t;
        EXPECT_EQ(end, strtodEnd) << t;
    }
    freelocale(c);
}

// Expected values from a Python rendition of the conversion steps (18 digits used, zeros before
// the first other digit not counted, powers multiplied in ascending bit order), printed with
// float.hex(); the rows with leading zeros also equal Python's float() of the text.
TEST(StringToDouble, LongMantissas) {
    const Case cases[] = {
        {"12345678901234567890", 0x1.56a95319d63e1p+63, 20},
        {"1234567890123456789", 0x1.12210f47de981p+60, 19},
        {"0.0000000000000000001234567890123456789", 0x1.23810cc7adffcp-63, 39},
        {"0.000000000000000001234", 0x1.6c366761e9a29p-60, 23},
        {"000.000123e2", 0x1.930be0ded288dp-7, 12},
        {"98765432109876543210e-5", 0x1.c122187c2806cp+49, 23},
        {"-31415926535897932384.6e-19", -0x1.921fb54442d18p+1, 27},
        {"00000000000000000012345", 0x1.81c8000000000p+13, 23},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST(StringToDouble, IgnoresTheProcessLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/setup-deps.sh generates this locale";
    const Case cases[] = {
        {"1.5", 1.5, 3},
        {"1,5", 1.0, 1},
        {"-0.25e1", -2.5, 7},
    };
    expectCases(std::begin(cases), std::end(cases));
    std::setlocale(LC_ALL, "C");
}

TEST(ToDouble, WholeTextOnly) {
    double v = 0.0;
    EXPECT_TRUE(toDouble("2.75", v));
    EXPECT_EQ(v, 2.75);
    EXPECT_FALSE(toDouble("2.75m", v));
    EXPECT_EQ(v, 2.75);
    // No digits: the end stays at the start, which for the empty text is its terminating zero.
    EXPECT_TRUE(toDouble("", v));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(toDouble(" ", v));
    EXPECT_TRUE(toDouble("1e", v));
    EXPECT_EQ(v, 1.0);
}

}  // namespace
}  // namespace com::kest::quor::base
