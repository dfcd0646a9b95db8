// The number forms of profile texts: every value read whole, the same under any process locale.
#include "engine/routing/ProfileNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace com::kest::quor::routing {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DoubleCase {
    const char* text;
    std::optional<double> expected;  // none: the conversion fails
};

// Expected values are the decimal values of the texts; the special words by the number rules.
const DoubleCase kDoubles[] = {
    {"0.1", 0.1},        {"-2", -2.0},         {"1e3", 1000.0},      {"2.5E-1", 0.25},
    {"+5", 5.0},         {"-0", -0.0},         {".5", 0.5},          {"5.", 5.0},
    {"1e10", 1e10},      {"1e400", {}},        {"-1e400", {}},       {"1e-400", 0.0},
    {"-1e-400", -0.0},   {"0.0001e-320", 0.0}, {"123456e-330", 0.0}, {"4.9e-324", 4.9e-324},
    {"inf", kInf},       {"-Infinity", -kInf}, {"+INF", kInf},       {"NaN", kNaN},
    {"nan(x)", kNaN},    {"-nan()", -kNaN},    {"1e", {}},           {"1e+", {}},
    {"-", {}},           {"+", {}},            {"+-1", {}},          {"--1", {}},
    {".", {}},           {"0x10", {}},         {"1.5x", {}},         {"5\r", {}},
    {"", {}},            {"infx", {}},         {"nan(x", {}},        {"in", {}},
    {"1,5", {}},         {"e5", {}},           {"1e5.5", {}},        {"1000000000000000000000", 1e21},
};

TEST(ProfileNumbers, Doubles) {
    for (const DoubleCase& c : kDoubles) {
        SCOPED_TRACE(c.text);
        double out = 12345.0;
        const bool ok = parseProfileDouble(c.text, out);
        ASSERT_EQ(ok, c.expected.has_value());
        if (!ok) {
            EXPECT_EQ(out, 12345.0);  // untouched
            continue;
        }
        if (std::isnan(*c.expected)) {
            EXPECT_TRUE(std::isnan(out));
            EXPECT_EQ(std::signbit(out), std::signbit(*c.expected));
        } else {
            EXPECT_EQ(out, *c.expected);
            EXPECT_EQ(std::signbit(out), std::signbit(*c.expected));
        }
    }
}

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> expected;
};

// Modulo 2^32 by hand: 4294967295 = 2^32 - 1 gives -1, 2147483648 gives -2^31.
const IntegerCase kIntegers[] = {
    {"0", 0},           {"+7", 7},           {"-1", -1},          {"-0", 0},
    {"4294967295", -1}, {"2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"-4294967295", 1},
    {"0004294967295", -1}, {"4294967296", {}}, {"-4294967296", {}}, {"99999999999999999999999", {}},
    {"", {}},           {"+", {}},           {"-", {}},           {"1.0", {}},
    {"1e3", {}},        {" 1", {}},          {"x", {}},           {"+-1", {}},
    {"3\r", {}},
};

TEST(ProfileNumbers, Integers) {
    for (const IntegerCase& c : kIntegers) {
        SCOPED_TRACE(c.text);
        std::int32_t out = 77;
        const bool ok = parseProfileInteger(c.text, out);
        ASSERT_EQ(ok, c.expected.has_value());
        EXPECT_EQ(out, ok ? *c.expected : 77);
    }
}

struct BooleanCase {
    const char* text;
    std::optional<bool> expected;
};

const BooleanCase kBooleans[] = {
    {"true", true}, {"false", false}, {"1", true},   {"0", false},  {"2", true},      {"-0", false},
    {"4294967296", {}}, {"True", {}}, {"FALSE", {}}, {"yes", {}},   {"", {}},         {"true\r", {}},
    {"4294967295", true}, {"+0", false},
};

TEST(ProfileNumbers, Booleans) {
    for (const BooleanCase& c : kBooleans) {
        SCOPED_TRACE(c.text);
        bool out = false;
        const bool ok = parseProfileBoolean(c.text, out);
        ASSERT_EQ(ok, c.expected.has_value());
        if (ok) {
            EXPECT_EQ(out, *c.expected);
        }
    }
}

// "%.17g" in the C locale, as C's printf defines it.
TEST(ProfileNumbers, SeventeenDigitText) {
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.10000000000000001"}, {5.0, "5"},     {1e20, "1e+20"},  {kInf, "inf"},
        {-kInf, "-inf"},              {kNaN, "nan"},  {-1.0, "-1"},     {1e10, "10000000000"},
        {0.25, "0.25"},               {1e-5, "1.0000000000000001e-05"}, {123456789012345678.0, "1.2345678901234568e+17"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(std::string(profileNumberText(value)), text);
}

TEST(ProfileNumbers, TheProcessLocaleTakesNoPart) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
    double out = 0.0;
    EXPECT_TRUE(parseProfileDouble("2.5", out));
    EXPECT_EQ(out, 2.5);
    EXPECT_FALSE(parseProfileDouble("2,5", out));
    EXPECT_EQ(std::string(profileNumberText(0.5)), "0.5");
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace com::kest::quor::routing
