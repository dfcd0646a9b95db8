#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/CIntegerText.h"

using com::kest::base::strtol32;
using com::kest::base::strtoul32;

// Expected values worked out by hand from the C rules for strtol/strtoul with a 32-bit long:
// white space, optional sign, base 0 choosing by prefix, saturation at the limits (the end still
// goes past every digit), end == text when no digit is read.
namespace {

struct SignedCase {
    const char* text;
    int base;
    std::int32_t value;
    std::size_t used;  // characters consumed
};

struct UnsignedCase {
    const char* text;
    int base;
    std::uint32_t value;
    std::size_t used;
};

}  // namespace

TEST(CIntegerTextTest, SignedReader) {
    const SignedCase cases[] = {
        {"0", 0, 0, 1},
        {"123", 0, 123, 3},
        {" \t\n\v\f\r42x", 0, 42, 8},
        {"+17", 0, 17, 3},
        {"-17", 0, -17, 3},
        {"2147483647", 0, 2147483647, 10},
        {"2147483648", 0, 2147483647, 10},
        {"4294967295", 0, 2147483647, 10},
        {"99999999999999999999", 0, 2147483647, 20},
        {"-2147483648", 0, INT32_MIN, 11},
        {"-2147483649", 0, INT32_MIN, 11},
        {"-99999999999999999999", 0, INT32_MIN, 21},
        {"0x80000000", 0, 2147483647, 10},
        {"0x7fffffff", 0, 2147483647, 10},
        {"-0x80000000", 0, INT32_MIN, 11},
        {"0X1aF", 0, 431, 5},
        {"0x", 0, 0, 1},    // no hex digit: the "0" alone is read
        {"0xg", 0, 0, 1},
        {"0x", 16, 0, 1},
        {"0x1f", 16, 31, 4},
        {"ff", 16, 255, 2},
        {"099", 0, 0, 1},   // octal: stops after "0"
        {"017", 0, 15, 3},
        {"099", 10, 99, 3},
        {"012", 8, 10, 3},
        {"1e5", 0, 1, 1},
        {"12", 2, 1, 1},
        {"z", 36, 35, 1},
        {"-0", 0, 0, 2},
        {"", 0, 0, 0},
        {"   ", 0, 0, 0},
        {"-", 0, 0, 0},
        {"+ 1", 0, 0, 0},
        {"- 1", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"0x1", 10, 0, 1},
    };
    for (const SignedCase& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(strtol32(c.text, &end, c.base), c.value) << '"' << c.text << "\" base " << c.base;
        EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.used) << '"' << c.text << "\" base " << c.base;
    }
}

TEST(CIntegerTextTest, UnsignedReader) {
    const UnsignedCase cases[] = {
        {"4294967295", 0, 4294967295u, 10},
        {"4294967296", 0, 4294967295u, 10},
        {"2147483648", 0, 2147483648u, 10},
        {"-1", 0, 4294967295u, 2},
        {"-4294967295", 0, 1u, 11},
        {"-4294967296", 0, 4294967295u, 11},  // out of range before the sign is applied
        {"0xFFFFFFFF", 0, 4294967295u, 10},
        {"0x100000000", 0, 4294967295u, 11},
        {"-0x1", 0, 4294967295u, 4},
        {"  +7 ", 0, 7u, 4},
        {"077", 0, 63u, 3},
        {"099", 0, 0u, 1},
        {"0x", 0, 0u, 1},
        {"-0", 0, 0u, 2},
        {"", 0, 0u, 0},
        {"-", 0, 0u, 0},
        {"x1", 16, 0u, 0},
    };
    for (const UnsignedCase& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(strtoul32(c.text, &end, c.base), c.value) << '"' << c.text << "\" base " << c.base;
        EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.used) << '"' << c.text << "\" base " << c.base;
    }
}

TEST(CIntegerTextTest, EndPointerIsOptional) {
    EXPECT_EQ(strtol32("-0x10"), -16);
    EXPECT_EQ(strtoul32("010"), 8u);
}
