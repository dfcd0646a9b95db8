#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/NoSuchElementException.h"
#include "tolv/base/java/util/Random.h"
#include "tolv/base/java/util/StringTokenizer.h"

using namespace tolv::base::java;
using lang::String;
using lang::StringPtr;
using util::StringTokenizer;
using util::StringTokenizerPtr;

namespace {

StringPtr s(const char* text) { return text == nullptr ? StringPtr() : String::fromUTF8(text); }

struct RandomCase {
    std::int64_t seed;
    std::int32_t nextInt;
    std::int64_t nextLong;
    std::uint32_t nextFloatBits;
    std::uint64_t nextDoubleBits;
    std::int8_t bytes[7];
    std::uint64_t gaussian1Bits;
    std::uint64_t gaussian2Bits;
};

// First draws of a fresh java.util.Random(seed) per column, printed by
// tools/CollectionsOracle.java under OpenJDK 17.
const RandomCase kRandomCases[] = {
    {0LL, -1155484576, -4962768465676381896LL, 0x3F3B20B4U, 0x3FE764168EA6CA89ULL, {96, -76, 32, -69, 56, 81, -39}, 0x3FE9AE59D1D6F861ULL, 0xBFECD9772EB2E0C8ULL},
    {1LL, -1155869325, -4964420948893066024LL, 0x3F3B1AD5U, 0x3FE7635AA8CDC4E6ULL, {115, -43, 26, -69, -40, -100, -72}, 0x3FF8FC3C669AA4C1ULL, 0xBFE3763B5EE2E541ULL},
    {42LL, -1170105035, -5025562857975149833LL, 0x3F3A419DU, 0x3FE74833A06FF457ULL, {53, -99, 65, -70, -9, -118, -2}, 0x3FF2453E82115D86ULL, 0x3FED6BCA38120847ULL},
    {-1LL, 1155099827, 4961115982468162243LL, 0x3E89B2D8U, 0x3FD1365B2708722CULL, {-77, 108, -39, 68, -61, 34, -121}, 0x3FFC90B7B3790A3AULL, 0xBFED740E27D7F93CULL},
    {140737488355328LL, 991999072, 4260603573325877560LL, 0x3E6C82D0U, 0x3FCD905A2A9B2A24ULL, {96, -76, 32, 59, 56, 81, -39}, 0xBFEB3E5D46B21D71ULL, 0x3FE85BA44BF7342EULL},
    {INT64_MIN, -1155484576, -4962768465676381896LL, 0x3F3B20B4U, 0x3FE764168EA6CA89ULL, {96, -76, 32, -69, 56, 81, -39}, 0x3FE9AE59D1D6F861ULL, 0xBFECD9772EB2E0C8ULL},
};

util::RandomPtr seeded(std::int64_t seed) {
    util::RandomPtr r(new util::Random());
    r->setSeed(seed);
    return r;
}

std::int64_t ulpsApart(double a, double b) {
    const auto ia = std::bit_cast<std::int64_t>(a);
    const auto ib = std::bit_cast<std::int64_t>(b);
    return ia > ib ? ia - ib : ib - ia;
}

}  // namespace

TEST(StringTokenizerTest, TokensAndCounts) {
    struct Case {
        const char* text;
        const char* delimiters;  // null: the default ones
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"a, b", ", ", {"a", "b"}},
        {"", ", ", {}},
        {",, ,", ", ", {}},
        {"  one\t two\n\n three\r ", nullptr, {"one", "two", "three"}},
        {"a\fb", nullptr, {"a\fb"}},
        {"x;;y;", ";", {"x", "y"}},
    };
    for (const Case& c : cases) {
        StringTokenizerPtr t(c.delimiters == nullptr ? new StringTokenizer(s(c.text))
                                                     : new StringTokenizer(s(c.text), s(c.delimiters)));
        EXPECT_EQ(t->countTokens(), static_cast<std::int32_t>(c.tokens.size())) << c.text;
        std::vector<std::string> tokens;
        while (t->hasMoreTokens()) tokens.push_back(t->nextToken()->toUTF8());
        EXPECT_EQ(tokens, c.tokens) << c.text;
        EXPECT_EQ(t->countTokens(), 0);
        try {
            t->nextToken();
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const util::NoSuchElementExceptionPtr& e) {
            EXPECT_TRUE(e->getMessage().isNull());
        }
    }
}

TEST(StringTokenizerTest, SwitchedDelimitersAndEnumeration) {
    StringTokenizerPtr t(new StringTokenizer(s("a b;c d;e")));
    EXPECT_EQ(std::string(t->nextToken()->toUTF8()), "a");
    EXPECT_EQ(std::string(t->nextToken(s(";"))->toUTF8()), " b");
    EXPECT_EQ(std::string(t->nextToken()->toUTF8()), "c d");
    EXPECT_EQ(t->countTokens(), 1);
    util::EnumerationPtr e(t.get());
    EXPECT_TRUE(e->hasMoreElements());
    EXPECT_TRUE(e->nextElement()->equals(s("e")));
    EXPECT_FALSE(e->hasMoreElements());
}

TEST(RandomTest, DrawsMatchTheJavaTable) {
    for (const RandomCase& c : kRandomCases) {
        EXPECT_EQ(seeded(c.seed)->nextInt(), c.nextInt) << c.seed;
        EXPECT_EQ(seeded(c.seed)->nextLong(), c.nextLong) << c.seed;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(seeded(c.seed)->nextFloat()), c.nextFloatBits) << c.seed;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(seeded(c.seed)->nextDouble()), c.nextDoubleBits) << c.seed;
        const lang::ByteArrayPtr bytes(new lang::ByteArray(7));
        seeded(c.seed)->nextBytes(bytes);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(bytes->data[i], c.bytes[i]) << c.seed << " byte " << i;
        // Java's StrictMath may differ from the C runtime in the last bits.
        const util::RandomPtr g = seeded(c.seed);
        EXPECT_LE(ulpsApart(g->nextGaussian(), std::bit_cast<double>(c.gaussian1Bits)), 4) << c.seed;
        EXPECT_LE(ulpsApart(g->nextGaussian(), std::bit_cast<double>(c.gaussian2Bits)), 4) << c.seed;
    }
}

TEST(RandomTest, SeedHandling) {
    const util::RandomPtr r = seeded(42);
    const double first = r->nextGaussian();
    r->setSeed(42);
    // The saved second value is gone: the pair starts again.
    EXPECT_EQ(r->nextGaussian(), first);

    const util::RandomPtr a = seeded(7);
    const util::RandomPtr b = seeded(7);
    a->nextBytes(lang::ByteArrayPtr(new lang::ByteArray(0)));
    EXPECT_EQ(a->nextInt(), b->nextInt());
    // A five-byte array takes two draws.
    a->nextBytes(lang::ByteArrayPtr(new lang::ByteArray(5)));
    b->nextInt();
    b->nextInt();
    EXPECT_EQ(a->nextInt(), b->nextInt());
}
