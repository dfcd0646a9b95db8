#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <string>

#include "BigIntegerOracleTable.h"
#include "support/ClassRegistrations.h"
#include "support/Failures.h"
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ArithmeticException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/math/BigInteger.h"
#include "tolv/base/java/util/Random.h"

using namespace tolv::base::java;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::String;
using math::BigInteger;
using math::BigIntegerPtr;
using velmo::test::failureOf;
using velmo::test::notImplemented;

namespace {

ByteArrayPtr fromHex(const std::string& hex) {
    ByteArrayPtr bytes(new ByteArray(static_cast<std::int32_t>(hex.size() / 2)));
    for (std::int32_t i = 0; i < bytes->length; ++i) {
        bytes->data[i] =
            static_cast<std::int8_t>(std::stoi(hex.substr(2 * static_cast<std::size_t>(i), 2), nullptr, 16));
    }
    return bytes;
}

std::string hex(const ByteArrayPtr& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::int32_t i = 0; i < bytes->length; ++i) {
        const auto b = static_cast<unsigned char>(bytes->data[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string twos(const BigIntegerPtr& v) { return hex(v->toByteArray()); }

BigIntegerPtr big(std::int64_t v) { return BigInteger::valueOf(v); }

BigIntegerPtr fromTwos(const char* bytes) { return BigIntegerPtr(new BigInteger(fromHex(bytes))); }

// Reads the protected fields through member pointers.
class BigProbe : public BigInteger {
public:
    static ByteArrayPtr magnitudeOf(const BigIntegerPtr& v) { return v.get()->*&BigProbe::magnitude_; }
};

}  // namespace

TEST(BigIntegerTest, ValuesAgreeWithTheTable) {
    constexpr int n = static_cast<int>(sizeof kBigValueCases / sizeof kBigValueCases[0]);
    for (int row = 0; row < n; ++row) {
        const BigValueCase& c = kBigValueCases[row];
        SCOPED_TRACE(c.twos);
        const BigIntegerPtr x(new BigInteger(c.signum, fromHex(c.magnitude)));
        const BigIntegerPtr fromBytes = fromTwos(c.twos);
        EXPECT_TRUE(x->equals(lang::ObjectPtr(fromBytes)));
        EXPECT_EQ(hex(BigProbe::magnitudeOf(fromBytes)), c.magnitude);
        EXPECT_EQ(twos(x), c.twos);
        EXPECT_EQ(x->signum(), c.signum);
        EXPECT_EQ(x->bitLength(), c.bitLength);
        EXPECT_EQ(x->bitCount(), c.bitCount);
        EXPECT_EQ(x->getLowestSetBit(), c.lowestSetBit);
        EXPECT_EQ(x->intValue(), c.intValue);
        EXPECT_EQ(x->longValue(), c.longValue);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(x->testBit(kTestedBits[k]), ((c.testBits >> k) & 1u) != 0) << kTestedBits[k];
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(twos(x->shiftLeft(kShiftCounts[k])), c.shiftLeft[k]) << "<< " << kShiftCounts[k];
            EXPECT_EQ(twos(x->shiftRight(kShiftCounts[k])), c.shiftRight[k]) << ">> " << kShiftCounts[k];
        }
        const BigValueCase& p = kBigValueCases[c.partner];
        const BigIntegerPtr y(new BigInteger(p.signum, fromHex(p.magnitude)));
        EXPECT_EQ(twos(x->and_(y)), c.andValue);
        EXPECT_EQ(twos(x->or_(y)), c.orValue);
        EXPECT_EQ(twos(x->xor_(y)), c.xorValue);
        EXPECT_EQ(twos(x->andNot(y)), c.andNotValue);
        EXPECT_EQ(twos(x->not_()), c.notValue);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(twos(x->setBit(kChangedBits[k])), c.setBit[k]) << "set " << kChangedBits[k];
            EXPECT_EQ(twos(x->clearBit(kChangedBits[k])), c.clearBit[k]) << "clear " << kChangedBits[k];
            EXPECT_EQ(twos(x->flipBit(kChangedBits[k])), c.flipBit[k]) << "flip " << kChangedBits[k];
        }
        EXPECT_EQ(x->compareTo(y), c.compareTo);
        EXPECT_EQ(x->equals(lang::ObjectPtr(y)), c.equals);
        for (int k = 0; k < 7; ++k) {
            if (c.text[k] != nullptr) {
                EXPECT_EQ(std::string(x->toString(kRadixes[k])->toUTF8()), c.text[k])
                    << "radix " << kRadixes[k];
            } else {
                EXPECT_TRUE(notImplemented([&] { x->toString(kRadixes[k]); })) << "radix " << kRadixes[k];
            }
        }
    }
}

TEST(BigIntegerTest, ByteConstructorsStripAndNegate) {
    for (const ByteConstructorCase& c : kByteConstructorCases) {
        SCOPED_TRACE(c.bytes);
        const BigIntegerPtr v = fromTwos(c.bytes);
        EXPECT_EQ(v->signum(), c.signum);
        EXPECT_EQ(hex(BigProbe::magnitudeOf(v)), c.magnitude);
        EXPECT_EQ(twos(BigIntegerPtr(new BigInteger(1, fromHex(c.bytes)))), c.positive);
        EXPECT_EQ(twos(BigIntegerPtr(new BigInteger(-1, fromHex(c.bytes)))), c.negative);
    }
}

TEST(BigIntegerTest, RandomBitsDrawLikeJava) {
    for (const RandomBitsCase& c : kRandomBitsCases) {
        const util::RandomPtr rnd(new util::Random());
        rnd->setSeed(c.seed);
        EXPECT_EQ(twos(BigIntegerPtr(new BigInteger(c.numBits, rnd))), c.value) << c.seed << " " << c.numBits;
    }
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>(
                  [] { BigIntegerPtr(new BigInteger(-1, util::RandomPtr(new util::Random()))); }),
              "numBits must be non-negative");
    // No byte to draw, so no generator is needed.
    EXPECT_EQ(BigIntegerPtr(new BigInteger(0, util::RandomPtr()))->signum(), 0);
    EXPECT_THROW(BigIntegerPtr(new BigInteger(1, util::RandomPtr())), lang::NullPointerExceptionPtr);
}

TEST(BigIntegerTest, ConstructionEdges) {
    // valueOf(-17), the byte EF and (-1, 11) are one value over the magnitude 11.
    const BigIntegerPtr viaLong = big(-17);
    const BigIntegerPtr viaByte = fromTwos("ef");
    const BigIntegerPtr viaSign(new BigInteger(-1, fromHex("11")));
    for (const BigIntegerPtr& v : {viaLong, viaByte, viaSign}) {
        EXPECT_EQ(hex(BigProbe::magnitudeOf(v)), "11");
        EXPECT_TRUE(v->equals(lang::ObjectPtr(viaLong)));
    }
    EXPECT_EQ(twos(fromTwos("000005")), "05");
    EXPECT_EQ(fromTwos("0000")->signum(), 0);
    EXPECT_EQ(hex(BigProbe::magnitudeOf(fromTwos("ffffff"))), "01");
    EXPECT_EQ(BigIntegerPtr(new BigInteger(0, fromHex("0000")))->signum(), 0);

    struct Failure {
        const char* what;
        std::string message;
        const char* expected;
    };
    const Failure table[] = {
        {"empty two's complement",
         failureOf<lang::NumberFormatExceptionPtr>([] { BigIntegerPtr(new BigInteger(fromHex(""))); }),
         "Zero length BigInteger"},
        // The signum is tested after stripping, so even an empty magnitude fails.
        {"signum 5, empty",
         failureOf<lang::NumberFormatExceptionPtr>([] { BigIntegerPtr(new BigInteger(5, fromHex(""))); }),
         "Invalid signum value"},
        {"signum -2",
         failureOf<lang::NumberFormatExceptionPtr>([] { BigIntegerPtr(new BigInteger(-2, fromHex("01"))); }),
         "Invalid signum value"},
        {"signum 0, nonzero",
         failureOf<lang::NumberFormatExceptionPtr>([] { BigIntegerPtr(new BigInteger(0, fromHex("0001"))); }),
         "signum-magnitude mismatch"},
        {"null bytes",
         failureOf<lang::NullPointerExceptionPtr>([] { BigIntegerPtr(new BigInteger(ByteArrayPtr())); }),
         "<no message>"},
        {"null magnitude",
         failureOf<lang::NullPointerExceptionPtr>([] { BigIntegerPtr(new BigInteger(1, ByteArrayPtr())); }),
         "<no message>"},
    };
    for (const Failure& f : table) EXPECT_EQ(f.message, f.expected) << f.what;

    // The magnitude given is copied, never kept.
    const ByteArrayPtr given = fromHex("0102");
    EXPECT_NE(BigProbe::magnitudeOf(BigIntegerPtr(new BigInteger(1, given))).get(), given.get());
}

TEST(BigIntegerTest, StaticsAndSharedObjects) {
    EXPECT_EQ(BigInteger::ONE().get(), (*BigInteger::posConst())[1].get());
    EXPECT_EQ(BigInteger::TWO().get(), (*BigInteger::posConst())[2].get());
    EXPECT_TRUE((*BigInteger::posConst())[0].isNull());
    EXPECT_TRUE((*BigInteger::negConst())[0].isNull());
    EXPECT_EQ(big(0).get(), BigInteger::ZERO().get());
    for (std::int64_t v = 1; v <= 16; ++v) {
        EXPECT_EQ(big(v).get(), (*BigInteger::posConst())[static_cast<std::int32_t>(v)].get());
        EXPECT_EQ(big(-v).get(), (*BigInteger::negConst())[static_cast<std::int32_t>(v)].get());
        EXPECT_EQ(big(v)->longValue(), v);
        EXPECT_EQ(big(-v)->longValue(), -v);
    }
    EXPECT_NE(big(17).get(), big(17).get());
    EXPECT_EQ(big(INT64_MIN)->longValue(), INT64_MIN);
    EXPECT_EQ(twos(big(INT64_MIN)), "8000000000000000");

    for (std::int32_t i = 0; i < 64; ++i)
        EXPECT_EQ((*BigInteger::zeros())[i]->compareTo(
                      String::create(std::string(static_cast<std::size_t>(i), '0'))),
                  0);

    // Radixes and powers worked out by hand: 2^62, 3^39, 4^31, 10^18, 16^15, 36^12.
    struct Radix {
        std::int32_t radix;
        std::int32_t digits;
        std::int64_t power;
    };
    const Radix radixes[] = {{2, 62, INT64_C(4611686018427387904)},  {3, 39, INT64_C(4052555153018976267)},
                             {4, 31, INT64_C(4611686018427387904)},  {10, 18, INT64_C(1000000000000000000)},
                             {16, 15, INT64_C(1152921504606846976)}, {36, 12, INT64_C(4738381338321616896)}};
    for (const Radix& r : radixes) {
        EXPECT_EQ(BigInteger::digitsPerLong()->data[r.radix], r.digits) << r.radix;
        EXPECT_EQ((*BigInteger::longRadix())[r.radix]->longValue(), r.power) << r.radix;
    }
    EXPECT_EQ(BigInteger::digitsPerLong()->data[0], 0);
    EXPECT_EQ(BigInteger::digitsPerLong()->data[1], 0);
    EXPECT_TRUE((*BigInteger::longRadix())[1].isNull());
    for (std::int32_t r = 2; r <= 36; ++r)
        EXPECT_EQ(BigProbe::magnitudeOf((*BigInteger::longRadix())[r])->length, 8) << r;

    // The byte tables against the standard library's bit functions.
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(BigInteger::bitLenTable()->data[b], std::bit_width(byte)) << b;
        EXPECT_EQ(BigInteger::bitCntTable()->data[b], std::popcount(byte)) << b;
        EXPECT_EQ(BigInteger::trailingZeroTable()->data[b], std::countr_zero(byte)) << b;
    }

    BigInteger::classInfo();
    velmo::test::expectRegistered(
        {"tolv.base.java.math.BigInteger", "tolv.base.java.lang.Number", nullptr, false});
    EXPECT_TRUE(io::Serializable::classInfo()->isInstance(lang::ObjectPtr(big(5))));
}

TEST(BigIntegerTest, HashIsTheByteFormulaTimesTheSignum) {
    // 37 * h + b over the magnitude with 32-bit wrap-around, worked out by hand (python3).
    struct Case {
        const char* twos;
        std::int32_t hash;
    };
    const Case table[] = {{"00", 0},
                          {"01", 1},
                          {"ff", -1},
                          {"0100", 37},
                          {"ff00", -37},
                          {"0100000005", 1874166},
                          {"00ffffffffffffffff", -682747128},
                          {"ff0000000000000001", 682747128},
                          {"80", -128},
                          {"ff00000000000000", -442596621}};
    for (const Case& c : table) EXPECT_EQ(fromTwos(c.twos)->hashCode(), c.hash) << c.twos;
}

TEST(BigIntegerTest, TrivialArithmeticReturnsTheOperands) {
    const BigIntegerPtr zero = BigInteger::ZERO();
    const BigIntegerPtr one = BigInteger::ONE();
    const BigIntegerPtr five = big(5);
    const BigIntegerPtr minusFour = big(-4);
    const BigIntegerPtr big300 = big(300);
    const BigIntegerPtr seven = big(7);
    struct Same {
        const char* what;
        BigIntegerPtr result;
        const BigIntegerPtr& expected;
    };
    const Same table[] = {
        {"5 + 0", five->add(zero), five},
        {"0 + 5", zero->add(five), five},
        {"5 - 0", five->subtract(zero), five},
        {"5 * 0", five->multiply(zero), zero},
        {"0 * 5", zero->multiply(five), zero},
        {"0 / 5", zero->divide(five), zero},
        {"0 % 5", zero->remainder(five), zero},
        {"5 % 300", five->remainder(big300), five},
        {"0 ^ 0", zero->pow(0), one},
        {"0 ^ 3", zero->pow(3), zero},
        {"7 ^ 0", seven->pow(0), one},
        {"gcd(5, 0)", five->gcd(zero), five},
        {"gcd(0, 5)", zero->gcd(five), five},
        {"abs 5", five->abs(), five},
        {"0 mod 7", zero->mod(seven), zero},
        {"5 mod 300", five->mod(big300), five},
        {"modPow exponent 0", five->modPow(zero, seven), one},
        {"modPow exponent 0 modulus 1", five->modPow(zero, one), one},
        {"modPow2 exponent 0", five->modPow2(zero, 3), one},
        {"5 mod2 3 bits", five->mod2(3), five},
        {"min", five->min(seven), five},
        {"min, other", seven->min(five), five},
        {"max", seven->max(five), seven},
        {"max of equals", five->max(big(5)), five},
        {"<< 0", five->shiftLeft(0), five},
        {">> 0", five->shiftRight(0), five},
        {"0 << 40", zero->shiftLeft(40), zero},
        {"-4 >> 40", minusFour->shiftRight(40), (*BigInteger::negConst())[1]},
        {"5 >> 40", five->shiftRight(40), zero},
    };
    for (const Same& s : table) EXPECT_EQ(s.result.get(), s.expected.get()) << s.what;

    const math::BigIntegerArrayPtr zeros = zero->divideAndRemainder(five);
    EXPECT_EQ((*zeros)[0].get(), zero.get());
    EXPECT_EQ((*zeros)[1].get(), zero.get());
    const math::BigIntegerArrayPtr shorter = five->divideAndRemainder(big300);
    EXPECT_EQ((*shorter)[0].get(), zero.get());
    EXPECT_EQ((*shorter)[1].get(), five.get());

    // New values from the trivial cases.
    EXPECT_EQ(zero->subtract(five)->longValue(), -5);
    EXPECT_EQ(minusFour->gcd(zero)->longValue(), 4);
    EXPECT_EQ(zero->gcd(minusFour)->longValue(), 4);
    EXPECT_EQ(minusFour->abs()->longValue(), 4);
    // Negation shares the magnitude.
    EXPECT_EQ(BigProbe::magnitudeOf(five->negate()).get(), BigProbe::magnitudeOf(five).get());
    EXPECT_EQ(five->negate()->longValue(), -5);
}

TEST(BigIntegerTest, ArithmeticFailures) {
    const BigIntegerPtr zero = BigInteger::ZERO();
    const BigIntegerPtr five = big(5);
    const BigIntegerPtr seven = big(7);
    const BigIntegerPtr minusThree = big(-3);
    struct Case {
        const char* what;
        std::string message;
        const char* expected;
    };
    using AE = lang::ArithmeticExceptionPtr;
    const Case table[] = {
        {"5 / 0", failureOf<AE>([&] { five->divide(zero); }), "BigInteger divide by zero"},
        {"0 / 0", failureOf<AE>([&] { zero->divide(zero); }), "BigInteger divide by zero"},
        {"5 % 0", failureOf<AE>([&] { five->remainder(zero); }), "BigInteger divide by zero"},
        {"divideAndRemainder by 0", failureOf<AE>([&] { zero->divideAndRemainder(zero); }),
         "BigInteger divide by zero"},
        {"7 ^ -1", failureOf<AE>([&] { seven->pow(-1); }), "Negative exponent"},
        {"0 ^ -1", failureOf<AE>([&] { zero->pow(-1); }), "Negative exponent"},
        {"mod 0", failureOf<AE>([&] { five->mod(zero); }), "BigInteger: modulus not positive"},
        {"mod -3", failureOf<AE>([&] { five->mod(minusThree); }), "BigInteger: modulus not positive"},
        {"modPow mod 0", failureOf<AE>([&] { five->modPow(zero, zero); }),
         "BigInteger: modulus not positive"},
        {"modInverse mod 0", failureOf<AE>([&] { zero->modInverse(zero); }),
         "BigInteger: modulus not positive"},
        {"modInverse mod -3", failureOf<AE>([&] { five->modInverse(minusThree); }),
         "BigInteger: modulus not positive"},
        {"0 modInverse 7", failureOf<AE>([&] { zero->modInverse(seven); }), "BigInteger not invertible"},
        {"modPow2 exponent -1", failureOf<AE>([&] { zero->modPow2(big(-1), 8); }), "Negative exponent"},
        {"testBit -1", failureOf<AE>([&] { five->testBit(-1); }), "Negative bit address"},
        {"setBit -1", failureOf<AE>([&] { five->setBit(-1); }), "Negative bit address"},
        {"clearBit -1", failureOf<AE>([&] { five->clearBit(-1); }), "Negative bit address"},
        {"flipBit INT_MIN", failureOf<AE>([&] { five->flipBit(INT_MIN); }), "Negative bit address"},
    };
    for (const Case& c : table) EXPECT_EQ(c.message, c.expected) << c.what;
}

TEST(BigIntegerTest, CasesThatNeedMagnitudeArithmeticAreNotImplemented) {
    const BigIntegerPtr five = big(5);
    const BigIntegerPtr seven = big(7);
    const BigIntegerPtr big300 = big(300);
    const BigIntegerPtr twoTo56 = BigInteger::ONE()->shiftLeft(56);
    struct Case {
        const char* what;
        bool notImplemented;
    };
    const Case table[] = {
        {"5 + 5", notImplemented([&] { five->add(five); })},
        {"5 + -3", notImplemented([&] { five->add(big(-3)); })},
        {"5 - 3", notImplemented([&] { five->subtract(big(3)); })},
        {"5 * 7", notImplemented([&] { five->multiply(seven); })},
        {"300 / 5", notImplemented([&] { big300->divide(five); })},
        {"5 / 7", notImplemented([&] { five->divide(seven); })},
        {"300 % 5", notImplemented([&] { big300->remainder(five); })},
        {"7 % 5", notImplemented([&] { seven->remainder(five); })},
        {"300 divideAndRemainder 5", notImplemented([&] { big300->divideAndRemainder(five); })},
        {"7 ^ 1", notImplemented([&] { seven->pow(1); })},
        {"gcd(5, 7)", notImplemented([&] { five->gcd(seven); })},
        {"-5 mod 300", notImplemented([&] { big(-5)->mod(big300); })},
        {"-5 mod 7", notImplemented([&] { big(-5)->mod(seven); })},
        {"300 mod 7", notImplemented([&] { big300->mod(seven); })},
        {"5 modPow(2, 7)", notImplemented([&] { five->modPow(BigInteger::TWO(), seven); })},
        {"5 modPow(-1, 7)", notImplemented([&] { five->modPow(big(-1), seven); })},
        {"300 modPow(1, 7)", notImplemented([&] { big300->modPow(BigInteger::ONE(), seven); })},
        {"3 modInverse 7", notImplemented([&] { big(3)->modInverse(seven); })},
        {"0 modInverse 1", notImplemented([&] { BigInteger::ZERO()->modInverse(BigInteger::ONE()); })},
        {"-3 modInverse 7", notImplemented([&] { big(-3)->modInverse(seven); })},
        {"5 modPow2(1, 8)", notImplemented([&] { five->modPow2(BigInteger::ONE(), 8); })},
        {"7 isProbablePrime 10", notImplemented([&] { seven->isProbablePrime(10); })},
        {"2^56 toString", notImplemented([&] { twoTo56->toString(); })},
        {"-2^56 toString 16", notImplemented([&] { twoTo56->negate()->toString(16); })},
        {"2^56 doubleValue", notImplemented([&] { twoTo56->doubleValue(); })},
        {"2^56 floatValue", notImplemented([&] { twoTo56->floatValue(); })},
        {"readObject", notImplemented([&] { five->readObject(lang::ObjectPtr()); })},
    };
    for (const Case& c : table) EXPECT_TRUE(c.notImplemented) << c.what;
}

TEST(BigIntegerTest, TrivialResultsOfTheRest) {
    // isProbablePrime: a certainty below 2 says yes to everything.
    struct Prime {
        std::int64_t value;
        std::int32_t certainty;
        bool prime;
    };
    const Prime primes[] = {{2, 10, true},   {-2, 10, true}, {1, 10, false}, {0, 10, false}, {4, 10, false},
                            {-4, 10, false}, {7, 1, true},   {4, 1, true},   {0, -5, true},  {300, 3, false}};
    for (const Prime& p : primes) EXPECT_EQ(big(p.value)->isProbablePrime(p.certainty), p.prime) << p.value;

    // mod2 keeps the low p bits; a leading zero byte goes through stripping.
    struct Mod2 {
        std::int64_t value;
        std::int32_t bits;
        const char* twos;
    };
    const Mod2 mods[] = {{0x1234, 8, "34"}, {0x1204, 12, "0204"}, {0x1204, 11, "0204"}, {0x1204, 10, "0204"},
                         {0x1234, 4, "04"}, {0x100, 8, "00"},     {0x1ff, 8, "00ff"},   {0x1234, 0, "00"}};
    for (const Mod2& m : mods)
        EXPECT_EQ(twos(big(m.value)->mod2(m.bits)), m.twos) << m.value << " " << m.bits;
    EXPECT_EQ(hex(BigProbe::magnitudeOf(big(0x100)->mod2(8))), "");
    // 0 to the 1 modulo 2^8 is 0.
    EXPECT_EQ(BigInteger::ZERO()->modPow2(BigInteger::ONE(), 8)->signum(), 0);

    // The text form below 2^56 and the conversions that read it back.
    EXPECT_EQ(std::string(big(-255)->toString(16)->toUTF8()), "-ff");
    EXPECT_EQ(std::string(big(10)->toString(37)->toUTF8()), "10");
    EXPECT_EQ(std::string(big(10)->toString(1)->toUTF8()), "10");
    EXPECT_EQ(std::string(big(INT64_C(72057594037927935))->toString()->toUTF8()), "72057594037927935");
    EXPECT_EQ(big(-255)->doubleValue(), -255.0);
    EXPECT_EQ(big(123456)->floatValue(), 123456.0f);
    EXPECT_EQ(big(-3)->byteValue(), -3);
    EXPECT_EQ(big(0x12345)->shortValue(), 0x2345);
}

TEST(BigIntegerTest, BitOperationEdges) {
    struct Case {
        const char* what;
        BigIntegerPtr result;
        std::int64_t expected;
    };
    const Case table[] = {
        {"-1 >> 5", big(-1)->shiftRight(5), -1},
        {"-5 >> 1", big(-5)->shiftRight(1), -3},
        {"-3 << 4", big(-3)->shiftLeft(4), -48},
        {"-3 << -1", big(-3)->shiftLeft(-1), -2},
        {"5 >> -2", big(5)->shiftRight(-2), 20},
        {"-1 and 255", big(-1)->and_(big(255)), 255},
        {"not 0", BigInteger::ZERO()->not_(), -1},
        {"255 andNot 15", big(255)->andNot(big(15)), 240},
        {"0 setBit 7", BigInteger::ZERO()->setBit(7), 128},
        {"-1 clearBit 0", big(-1)->clearBit(0), -2},
        {"1 flipBit 0", big(1)->flipBit(0), 0},
        {"-1 setBit 40", big(-1)->setBit(40), -1},
        {"5 clearBit 40", big(5)->clearBit(40), 5},
        {"-1 clearBit 40", big(-1)->clearBit(40), -(INT64_C(1) << 40) - 1},
        {"5 shiftLeft INT_MIN", big(5)->shiftLeft(INT_MIN), 0},
        {"-5 shiftLeft INT_MIN", big(-5)->shiftLeft(INT_MIN), -1},
        {"0 shiftRight INT_MIN", BigInteger::ZERO()->shiftRight(INT_MIN), 0},
        // A bit far above the value that keeps its sign bit changes nothing.
        {"-5 setBit INT_MAX", big(-5)->setBit(INT_MAX), -5},
        {"5 clearBit INT_MAX", big(5)->clearBit(INT_MAX), 5},
    };
    for (const Case& c : table) {
        EXPECT_EQ(c.result->longValue(), c.expected) << c.what;
        EXPECT_LT(c.result->bitLength(), 64) << c.what;
    }
    EXPECT_TRUE(big(-1)->testBit(100));
    EXPECT_EQ(big(5)->shiftLeft(INT_MIN).get(), BigInteger::ZERO().get());
    EXPECT_EQ(big(-5)->shiftLeft(INT_MIN).get(), (*BigInteger::negConst())[1].get());
    EXPECT_EQ(twos(BigInteger::ZERO()->setBit(7)), "0080");

    // Results whose magnitude has 2^31 bits or more are refused before any array is made; OpenJDK 17
    // refuses the same nine and gives the results above for the counts at the ends of the range.
    using AE = lang::ArithmeticExceptionPtr;
    const char* const overflow = "BigInteger would overflow supported range";
    const BigIntegerPtr one = BigInteger::ONE();
    const BigIntegerPtr minusOne = big(-1);
    const std::string refused[] = {
        failureOf<AE>([&] { one->shiftLeft(INT_MAX); }),
        failureOf<AE>([&] { minusOne->shiftLeft(INT_MAX); }),
        failureOf<AE>([&] { one->shiftRight(INT_MIN); }),
        failureOf<AE>([&] { minusOne->shiftRight(INT_MIN); }),
        failureOf<AE>([&] { BigInteger::ZERO()->setBit(INT_MAX); }),
        failureOf<AE>([&] { minusOne->clearBit(INT_MAX); }),
        failureOf<AE>([&] { one->flipBit(INT_MAX); }),
        failureOf<AE>([&] { minusOne->flipBit(INT_MAX); }),
    };
    for (const std::string& message : refused) EXPECT_EQ(message, overflow);
}

TEST(BigIntegerTest, NullArgumentsThrowNullPointerException) {
    const BigIntegerPtr five = big(5);
    const BigIntegerPtr none;
    using NPE = lang::NullPointerExceptionPtr;
    EXPECT_THROW(five->add(none), NPE);
    EXPECT_THROW(five->subtract(none), NPE);
    EXPECT_THROW(five->multiply(none), NPE);
    EXPECT_THROW(five->divide(none), NPE);
    EXPECT_THROW(five->remainder(none), NPE);
    EXPECT_THROW(five->divideAndRemainder(none), NPE);
    EXPECT_THROW(five->gcd(none), NPE);
    EXPECT_THROW(five->mod(none), NPE);
    EXPECT_THROW(five->modPow(none, big(7)), NPE);
    EXPECT_THROW(five->modPow(five, none), NPE);
    EXPECT_THROW(five->modPow2(none, 3), NPE);
    EXPECT_THROW(five->modInverse(none), NPE);
    EXPECT_THROW(five->and_(none), NPE);
    EXPECT_THROW(five->or_(none), NPE);
    EXPECT_THROW(five->xor_(none), NPE);
    EXPECT_THROW(five->andNot(none), NPE);
    EXPECT_THROW(five->compareTo(none), NPE);
    EXPECT_THROW(five->min(none), NPE);
    EXPECT_THROW(five->max(none), NPE);
    EXPECT_FALSE(five->equals(lang::ObjectPtr()));
    EXPECT_FALSE(five->equals(lang::ObjectPtr(String::fromUTF8("5"))));
}

TEST(BigIntegerTest, CopiesShareTheMagnitudeAndKeepTheValue) {
    const BigIntegerPtr v = fromTwos("ff0000000000000001");
    EXPECT_EQ(v->bitLength(), 64);  // cached before the copy
    const BigIntegerPtr copy(v->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), v.get());
    EXPECT_EQ(BigProbe::magnitudeOf(copy).get(), BigProbe::magnitudeOf(v).get());
    EXPECT_TRUE(copy->equals(lang::ObjectPtr(v)));
    EXPECT_EQ(copy->bitLength(), 64);
    EXPECT_EQ(copy->bitCount(), v->bitCount());
    EXPECT_EQ(copy->getLowestSetBit(), 0);
    EXPECT_EQ(copy->hashCode(), v->hashCode());
}
