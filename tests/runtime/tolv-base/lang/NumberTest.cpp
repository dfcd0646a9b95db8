#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>

#include "tolv/base/java/lang/Boolean.h"
#include "tolv/base/java/lang/Byte.h"
#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/Short.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Void.h"

using namespace tolv::base::java::lang;

namespace {

std::string str(const StringPtr& s) { return s.isNull() ? std::string("<null>") : std::string(s->toUTF8()); }
StringPtr lit(const char* s) { return String::fromUTF8(s); }

// Integer.toString(v, radix) and Long.toString(v, radix) of OpenJDK 17 (a small Java program
// printed these rows once).
struct IntegerRow {
    std::int32_t value;
    std::int32_t radix;
    const char* text;
};
const IntegerRow kIntegerTexts[] = {
    {0, 2, "0"},
    {0, 8, "0"},
    {0, 10, "0"},
    {0, 16, "0"},
    {0, 36, "0"},
    {1, 2, "1"},
    {1, 8, "1"},
    {1, 10, "1"},
    {1, 16, "1"},
    {1, 36, "1"},
    {-1, 2, "-1"},
    {-1, 8, "-1"},
    {-1, 10, "-1"},
    {-1, 16, "-1"},
    {-1, 36, "-1"},
    {7, 2, "111"},
    {7, 8, "7"},
    {7, 10, "7"},
    {7, 16, "7"},
    {7, 36, "7"},
    {42, 2, "101010"},
    {42, 8, "52"},
    {42, 10, "42"},
    {42, 16, "2a"},
    {42, 36, "16"},
    {100, 2, "1100100"},
    {100, 8, "144"},
    {100, 10, "100"},
    {100, 16, "64"},
    {100, 36, "2s"},
    {255, 2, "11111111"},
    {255, 8, "377"},
    {255, 10, "255"},
    {255, 16, "ff"},
    {255, 36, "73"},
    {-255, 2, "-11111111"},
    {-255, 8, "-377"},
    {-255, 10, "-255"},
    {-255, 16, "-ff"},
    {-255, 36, "-73"},
    {1000, 2, "1111101000"},
    {1000, 8, "1750"},
    {1000, 10, "1000"},
    {1000, 16, "3e8"},
    {1000, 36, "rs"},
    {65535, 2, "1111111111111111"},
    {65535, 8, "177777"},
    {65535, 10, "65535"},
    {65535, 16, "ffff"},
    {65535, 36, "1ekf"},
    {123456789, 2, "111010110111100110100010101"},
    {123456789, 8, "726746425"},
    {123456789, 10, "123456789"},
    {123456789, 16, "75bcd15"},
    {123456789, 36, "21i3v9"},
    {-987654321, 2, "-111010110111100110100010110001"},
    {-987654321, 8, "-7267464261"},
    {-987654321, 10, "-987654321"},
    {-987654321, 16, "-3ade68b1"},
    {-987654321, 36, "-gc0uy9"},
    {2147483647, 2, "1111111111111111111111111111111"},
    {2147483647, 8, "17777777777"},
    {2147483647, 10, "2147483647"},
    {2147483647, 16, "7fffffff"},
    {2147483647, 36, "zik0zj"},
    {INT32_MIN, 2, "-10000000000000000000000000000000"},
    {INT32_MIN, 8, "-20000000000"},
    {INT32_MIN, 10, "-2147483648"},
    {INT32_MIN, 16, "-80000000"},
    {INT32_MIN, 36, "-zik0zk"},
};
struct LongRow {
    std::int64_t value;
    std::int32_t radix;
    const char* text;
};
const LongRow kLongTexts[] = {
    {0LL, 2, "0"},
    {0LL, 8, "0"},
    {0LL, 10, "0"},
    {0LL, 16, "0"},
    {0LL, 36, "0"},
    {-1LL, 2, "-1"},
    {-1LL, 8, "-1"},
    {-1LL, 10, "-1"},
    {-1LL, 16, "-1"},
    {-1LL, 36, "-1"},
    {4294967296LL, 2, "100000000000000000000000000000000"},
    {4294967296LL, 8, "40000000000"},
    {4294967296LL, 10, "4294967296"},
    {4294967296LL, 16, "100000000"},
    {4294967296LL, 36, "1z141z4"},
    {-4294967297LL, 2, "-100000000000000000000000000000001"},
    {-4294967297LL, 8, "-40000000001"},
    {-4294967297LL, 10, "-4294967297"},
    {-4294967297LL, 16, "-100000001"},
    {-4294967297LL, 36, "-1z141z5"},
    {1234567890123456789LL, 2, "1000100100010000100001111010001111101111010011000000100010101"},
    {1234567890123456789LL, 8, "104420417217572300425"},
    {1234567890123456789LL, 10, "1234567890123456789"},
    {1234567890123456789LL, 16, "112210f47de98115"},
    {1234567890123456789LL, 36, "9do1sj396nf9"},
    {9223372036854775807LL, 2, "111111111111111111111111111111111111111111111111111111111111111"},
    {9223372036854775807LL, 8, "777777777777777777777"},
    {9223372036854775807LL, 10, "9223372036854775807"},
    {9223372036854775807LL, 16, "7fffffffffffffff"},
    {9223372036854775807LL, 36, "1y2p0ij32e8e7"},
    {INT64_MIN, 2, "-1000000000000000000000000000000000000000000000000000000000000000"},
    {INT64_MIN, 8, "-1000000000000000000000"},
    {INT64_MIN, 10, "-9223372036854775808"},
    {INT64_MIN, 16, "-8000000000000000"},
    {INT64_MIN, 36, "-1y2p0ij32e8e8"},
};

// The message of the NumberFormatException that the call throws, or "<none>".
template <class F>
std::string formatMessage(F call) {
    try {
        call();
    } catch (const NumberFormatExceptionPtr& e) {
        return str(e->getMessage());
    }
    return "<none>";
}

// Texts from Python's '%.6f' with the trailing zeros, then a trailing point, cut by hand.
struct DoubleRow {
    double value;
    const char* text;
};
const DoubleRow kDoubleTexts[] = {
    {1.5, "1.5"},
    {2.0, "2"},
    {0.1, "0.1"},
    {1e-7, "0"},
    {5e-7, "0"},
    {1.5e-6, "0.000002"},
    {1e20, "100000000000000000000"},
    {-0.0, "-0"},
    {-2.5, "-2.5"},
    {123456.789, "123456.789"},
    {1.7976e308, "179760000000000006699746331006432779834999560347169499422775468297879533801900767278522560117448960543732964692852119893626308821104497360505697836250617120976172762448953212986783241032151275729834404296629759766863339943960402267511615891272406407610325740465768229570134852362620779604604571267511984586752"},
    {Double::MAX_VALUE, "+inf"},
    {-Double::MAX_VALUE, "-inf"},
    {Double::POSITIVE_INFINITY, "+inf"},
    {Double::NEGATIVE_INFINITY, "-inf"},
    {Double::NaN, "nan"},
};

// Values from Python's float() of the decimal prefix (None: 0).
struct ParseRow {
    const char* text;
    double value;
};
const ParseRow kParses[] = {
    {" 12.5xyz", 12.5}, {"abc", 0.0}, {"0x10", 0.0},  {"inf", 0.0},   {"nan", 0.0},
    {"1e400", INFINITY}, {"-1e400", -INFINITY}, {"1e-400", 0.0}, {".5", 0.5}, {"5.", 5.0},
    {"1e", 1.0},        {"+3", 3.0},   {"1e+", 1.0},   {"-.5e-1x", -0.05}, {"\t\n 7", 7.0},
    {"4.9e-324", 4.9e-324}, {"1.2.3", 1.2}, {".", 0.0}, {"-", 0.0},
};

}  // namespace

TEST(IntegerTest, RadixTextsMatchOpenJdk) {
    for (const IntegerRow& r : kIntegerTexts) {
        SCOPED_TRACE(std::to_string(r.value) + " radix " + std::to_string(r.radix));
        EXPECT_EQ(str(Integer::toString(r.value, r.radix)), r.text);
        EXPECT_EQ(Integer::parseInt(lit(r.text), r.radix), r.value);
    }
    for (const LongRow& r : kLongTexts) {
        SCOPED_TRACE(std::to_string(r.value) + " radix " + std::to_string(r.radix));
        EXPECT_EQ(str(Long::toString(r.value, r.radix)), r.text);
        EXPECT_EQ(Long::parseLong(lit(r.text), r.radix), r.value);
    }
}

TEST(IntegerTest, TextEdgeCases) {
    EXPECT_EQ(str(Integer::toString(Integer::MIN_VALUE)), "-2147483648");
    EXPECT_EQ(str(Integer::toString(0)), "0");
    EXPECT_EQ(str(Integer::toString(1000)), "1000");
    EXPECT_EQ(str(Integer::toString(-5)), "-5");
    EXPECT_EQ(str(Integer::toString(255, 16)), "ff");
    EXPECT_EQ(str(Integer::toString(-255, 16)), "-ff");
    EXPECT_EQ(str(Integer::toString(5, 1)), "5");
    EXPECT_EQ(str(Integer::toString(12, 37)), "12");
    EXPECT_EQ(str(Integer::toHexString(-1)), "-1");
    EXPECT_EQ(str(Long::toString(Long::MIN_VALUE)), "-9223372036854775808");
    EXPECT_EQ(str(Long::toString(7LL)), "7");
    EXPECT_EQ(str(Long::toString(std::int64_t{-7}, 99)), "-7");
}

TEST(IntegerTest, ParseErrorsCarryTheirMessages) {
    EXPECT_EQ(formatMessage([] { Integer::parseInt(lit("-")); }), "-");
    EXPECT_EQ(formatMessage([] { Integer::parseInt(lit("2147483648")); }), "2147483648");
    EXPECT_EQ(formatMessage([] { Integer::parseInt(lit("+5")); }), "+5");
    EXPECT_EQ(formatMessage([] { Integer::parseInt(lit(" 5")); }), " 5");
    EXPECT_EQ(formatMessage([] { Integer::parseInt(lit("12a")); }), "12a");
    EXPECT_EQ(formatMessage([] { Integer::parseInt(lit("5"), 1); }), "radix 1 less than Character.MIN_RADIX");
    EXPECT_EQ(formatMessage([] { Integer::parseInt(lit("5"), 37); }), "radix 37 greater than Character.MAX_RADIX");
    EXPECT_EQ(formatMessage([] { Integer::parseInt(StringPtr()); }), "null");
    EXPECT_EQ(formatMessage([] { Integer::parseInt(lit("")); }), "");
    EXPECT_EQ(formatMessage([] { Long::parseLong(lit("9223372036854775808")); }), "9223372036854775808");
    EXPECT_EQ(Integer::parseInt(lit("-2147483648")), Integer::MIN_VALUE);
    EXPECT_EQ(Long::parseLong(lit("-9223372036854775808")), Long::MIN_VALUE);
    EXPECT_EQ(Integer::parseInt(lit("\xEF\xBC\x91\xEF\xBC\x92")), 12);  // fullwidth digits
    EXPECT_EQ(Integer::valueOf(lit("-42"))->intValue(), -42);

    EXPECT_EQ(Short::parseShort(lit("-32768")), -32768);
    EXPECT_EQ(formatMessage([] { Short::parseShort(lit("40000")); }), "<null>");
    EXPECT_EQ(formatMessage([] { Short::parseShort(lit("x")); }), "x");
}

TEST(DoubleTest, TextsAreTheTrimmedFixedDigits) {
    for (const DoubleRow& r : kDoubleTexts) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(str(Double::toString(r.value)), r.text);
    }
    EXPECT_EQ(str(Float::toString(1.1f)), "1.1");
    EXPECT_EQ(str(Float::toString(Float::NEGATIVE_INFINITY)), "-inf");
    EXPECT_EQ(str(DoublePtr(new Double(2.0))->toString()), "2");
}

TEST(DoubleTest, ParseReadsTheDecimalPrefixAndNeverThrows) {
    for (const ParseRow& r : kParses) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Double::parseDouble(lit(r.text)), r.value);
    }
    EXPECT_EQ(Double::parseDouble(StringPtr()), 0.0);
    EXPECT_EQ(std::signbit(Double::parseDouble(lit("-0"))), true);
    EXPECT_EQ(Float::parseFloat(lit("1.1")), 1.1f);
    EXPECT_EQ(Double::valueOf(lit("2.5"))->doubleValue(), 2.5);
    EXPECT_EQ(DoublePtr(new Double(lit("-3")))->doubleValue(), -3.0);
}

TEST(DoubleTest, CommaLocaleChangesNothing) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(str(Double::toString(1.5)), "1.5");
    EXPECT_EQ(str(Double::toString(-1234.25)), "-1234.25");
    EXPECT_EQ(Double::parseDouble(lit("12.5")), 12.5);
    EXPECT_EQ(Double::parseDouble(lit("12,5")), 12.0);
    EXPECT_EQ(Character::toUpperCase(u'\u00E4'), u'\u00C4');
    std::setlocale(LC_ALL, "C");
}

TEST(DoubleTest, ConstantsBitsEqualityAndHashes) {
    EXPECT_EQ(Double::doubleToLongBits(Double::NaN), 0x7FF8000000000000LL);
    EXPECT_EQ(Float::floatToIntBits(Float::NaN), 0x7FC00000);
    EXPECT_EQ(Double::doubleToLongBits(Double::MAX_VALUE), 0x7FEFFFFFFFFFFFFFLL);
    EXPECT_EQ(Double::doubleToLongBits(Double::MIN_VALUE), 1);
    EXPECT_TRUE(Double::isNaN(Double::NaN));
    EXPECT_FALSE(Double::isInfinite(Double::NaN));
    EXPECT_TRUE(Float::isNaN(Float::NaN));
    EXPECT_FALSE(Float::isInfinite(Float::NaN));
    EXPECT_TRUE(Double::isInfinite(Double::NEGATIVE_INFINITY));
    const std::int64_t bits = 0x400921FB54442D18LL;
    EXPECT_EQ(Double::longBitsToDouble(bits), 3.141592653589793);
    EXPECT_EQ(Float::intBitsToFloat(0x3F800000), 1.0f);

    DoublePtr zero(new Double(0.0));
    DoublePtr negativeZero(new Double(-0.0));
    EXPECT_FALSE(zero->equals(negativeZero));
    EXPECT_EQ(zero->hashCode(), 0);
    EXPECT_EQ(negativeZero->hashCode(), static_cast<std::int32_t>(0x80000000u));
    EXPECT_TRUE(DoublePtr(new Double(Double::NaN))->equals(DoublePtr(new Double(Double::NaN))));
    EXPECT_FALSE(FloatPtr(new Float(0.0))->equals(FloatPtr(new Float(-0.0))));
    EXPECT_FALSE(zero->equals(IntegerPtr(new Integer(0))));
    EXPECT_FALSE(zero->equals(ObjectPtr()));
    EXPECT_EQ(FloatPtr(new Float(1.0))->hashCode(), 0x3F800000);
    // 0x0000000100000002: low word XOR high word.
    EXPECT_EQ(LongPtr(new Long(std::int64_t{0x100000002}))->hashCode(), 3);
    EXPECT_EQ(LongPtr(new Long(-1LL))->hashCode(), 0);
    EXPECT_TRUE(IntegerPtr(new Integer(5))->equals(IntegerPtr(new Integer(5))));
    EXPECT_FALSE(IntegerPtr(new Integer(5))->equals(LongPtr(new Long(5LL))));
    EXPECT_EQ(BooleanPtr(new Boolean(true))->hashCode(), 1231);
    EXPECT_EQ(BooleanPtr(new Boolean(false))->hashCode(), 1237);
    EXPECT_EQ(str(BooleanPtr(new Boolean(false))->toString()), "false");
    EXPECT_TRUE(BooleanPtr(new Boolean(true))->equals(BooleanPtr(new Boolean(true))));
}

TEST(DoubleTest, ConversionsSaturateAndTakeLowBits) {
    EXPECT_EQ(DoublePtr(new Double(Double::NaN))->intValue(), 0);
    EXPECT_EQ(DoublePtr(new Double(1e300))->intValue(), Integer::MAX_VALUE);
    EXPECT_EQ(DoublePtr(new Double(-1e300))->intValue(), Integer::MIN_VALUE);
    EXPECT_EQ(DoublePtr(new Double(-1e300))->longValue(), Long::MIN_VALUE);
    EXPECT_EQ(FloatPtr(new Float(1e30))->longValue(), Long::MAX_VALUE);
    EXPECT_EQ(DoublePtr(new Double(-2.9))->intValue(), -2);
    EXPECT_EQ(DoublePtr(new Double(300.0))->byteValue(), 44);
    EXPECT_EQ(DoublePtr(new Double(1e300))->shortValue(), -1);
    EXPECT_EQ(IntegerPtr(new Integer(0x12345))->shortValue(), 0x2345);
    EXPECT_EQ(IntegerPtr(new Integer(0x1FF))->byteValue(), -1);
    EXPECT_EQ(LongPtr(new Long(std::int64_t{0x100000005}))->intValue(), 5);
}

TEST(NumberTest, ClassObjectsAndCopies) {
    EXPECT_EQ(str(Integer::classInfo()->getSuperclass()->getName()), "tolv.base.java.lang.Number");
    EXPECT_EQ(str(Byte::classInfo()->getName()), "tolv.base.java.lang.Byte");
    EXPECT_EQ(str(Short::classInfo()->getSuperclass()->getName()), "tolv.base.java.lang.Number");
    EXPECT_TRUE(Integer::classInfo()->newInstance().isNull());
    ObjectPtr v = Void::classInfo()->newInstance();
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v->getClassObject(), Void::classInfo().get());
    ObjectPtr copy = IntegerPtr(new Integer(9))->clone();
    EXPECT_EQ(IntegerPtr(copy)->intValue(), 9);
    EXPECT_EQ(copy->getClassObject(), Integer::classInfo().get());
    EXPECT_TRUE(tolv::base::java::io::Serializable::classInfo()->isInstance(copy));
}
