#pragma once
// Immutable integers of any size, held as a sign and a big-endian magnitude without leading zero
// bytes. The bit-level operations work on the two's-complement bytes and are complete; the
// arithmetic gives only the results that need no magnitude arithmetic and throws
// "NOT IMPLEMENTED" for the rest, as does the text form from 2^56 on.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::util {
TOLV_DECLARE_PTR(Random, ::tolv::base::java::lang::ObjectPtr);
}  // namespace tolv::base::java::util

namespace tolv::base::java::math {

TOLV_DECLARE_PTR(BigInteger, lang::NumberPtr);
using BigIntegerArray = lang::TypedObjectArray<BigIntegerPtr>;
using BigIntegerArrayPtr = lang::TypedObjectArrayPtr<BigIntegerPtr>;

class BigInteger : public lang::Extends<BigInteger, lang::Number> {
    TOLV_CLASS(BigInteger, "tolv.base.java.math.BigInteger", None)
public:
    // Two's complement, most significant byte first. NumberFormatException "Zero length BigInteger"
    // for an empty array.
    explicit BigInteger(const lang::ByteArrayPtr& val);
    // An unsigned magnitude, leading zeros stripped into a new array, then the signum checked:
    // NumberFormatException "Invalid signum value" or "signum-magnitude mismatch".
    BigInteger(std::int32_t signum, const lang::ByteArrayPtr& magnitude);
    // numBits random bits drawn from rnd; IllegalArgumentException for a negative count.
    BigInteger(std::int32_t numBits, const util::RandomPtr& rnd);
    // Shares the magnitude and copies the caches.
    BigInteger(const BigInteger& other);
    BigInteger& operator=(const BigInteger&) = delete;
    ~BigInteger() override;

    // 0, 1 to 16 and -16 to -1 give the same objects every time.
    static BigIntegerPtr valueOf(std::int64_t val);

    // 37 * h + byte over the magnitude, times the signum.
    std::int32_t hashCode() override;
    bool equals(const lang::ObjectPtr& other) override;
    // Radix 10.
    lang::StringPtr toString() override;
    std::int32_t intValue() override;
    std::int64_t longValue() override;
    // The decimal text read back, so these throw "NOT IMPLEMENTED" where the text form does.
    float floatValue() override;
    double doubleValue() override;

    // A null argument throws NullPointerException in every operation below.
    virtual BigIntegerPtr add(const BigIntegerPtr& val);
    virtual BigIntegerPtr subtract(const BigIntegerPtr& val);
    virtual BigIntegerPtr multiply(const BigIntegerPtr& val);
    virtual BigIntegerPtr divide(const BigIntegerPtr& val);
    virtual BigIntegerPtr remainder(const BigIntegerPtr& val);
    // Quotient and remainder.
    virtual BigIntegerArrayPtr divideAndRemainder(const BigIntegerPtr& val);
    virtual BigIntegerPtr pow(std::int32_t exponent);
    virtual BigIntegerPtr gcd(const BigIntegerPtr& val);
    virtual BigIntegerPtr abs();
    virtual BigIntegerPtr negate();
    virtual std::int32_t signum();
    virtual BigIntegerPtr mod(const BigIntegerPtr& m);
    virtual BigIntegerPtr modPow(const BigIntegerPtr& exponent, const BigIntegerPtr& m);
    // This value to the exponent modulo 2^p, for a non-negative value.
    virtual BigIntegerPtr modPow2(const BigIntegerPtr& exponent, std::int32_t p);
    // This value modulo 2^p, for a non-negative value.
    virtual BigIntegerPtr mod2(std::int32_t p);
    virtual BigIntegerPtr modInverse(const BigIntegerPtr& m);

    // Shift counts and bit indexes work on the infinite two's-complement form. A result of 2^31
    // bits or more throws ArithmeticException "BigInteger would overflow supported range".
    virtual BigIntegerPtr shiftLeft(std::int32_t n);
    // Floor division by 2^n.
    virtual BigIntegerPtr shiftRight(std::int32_t n);
    // and, or, xor and not are operator words in C++.
    virtual BigIntegerPtr and_(const BigIntegerPtr& val);
    virtual BigIntegerPtr or_(const BigIntegerPtr& val);
    virtual BigIntegerPtr xor_(const BigIntegerPtr& val);
    virtual BigIntegerPtr not_();
    virtual BigIntegerPtr andNot(const BigIntegerPtr& val);
    // ArithmeticException "Negative bit address" for n < 0.
    virtual bool testBit(std::int32_t n);
    virtual BigIntegerPtr setBit(std::int32_t n);
    virtual BigIntegerPtr clearBit(std::int32_t n);
    virtual BigIntegerPtr flipBit(std::int32_t n);
    // -1 for zero.
    virtual std::int32_t getLowestSetBit();
    // Of the minimal two's-complement form without its sign bit.
    virtual std::int32_t bitLength();
    // The bits that differ from the sign bit.
    virtual std::int32_t bitCount();
    virtual bool isProbablePrime(std::int32_t certainty);
    virtual std::int32_t compareTo(const BigIntegerPtr& val);
    virtual BigIntegerPtr min(const BigIntegerPtr& val);
    virtual BigIntegerPtr max(const BigIntegerPtr& val);
    // A radix outside 2 to 36 counts as 10.
    virtual lang::StringPtr toString(std::int32_t radix);
    // Two's complement, most significant byte first, with room for the sign bit.
    virtual lang::ByteArrayPtr toByteArray();
    virtual std::int32_t byteLength();
    // 1 (signInt: -1) for a negative value, else 0.
    virtual std::int32_t signBit();
    virtual std::int32_t signInt();
    // Byte n of the two's complement, counted from the least significant; n >= 0.
    virtual std::int8_t getByte(std::int32_t n);
    // Index from the least significant end of the lowest nonzero magnitude byte; 0 for zero.
    virtual std::int32_t firstNonzeroByteNum();
    // Not provided: throws "NOT IMPLEMENTED".
    virtual void readObject(const lang::ObjectPtr& stream);

    TOLV_STATIC_FIELD(const BigIntegerPtr, ZERO,
                      new BigInteger(lang::ByteArrayPtr(new lang::ByteArray(0)), 0))
    // Index i from 1 to 16 holds i (respectively -i); index 0 stays empty.
    TOLV_STATIC_FIELD(const BigIntegerArrayPtr, posConst, makeConstants(1))
    TOLV_STATIC_FIELD(const BigIntegerArrayPtr, negConst, makeConstants(-1))
    TOLV_STATIC_FIELD(const BigIntegerPtr, ONE, valueOf(1))
    TOLV_STATIC_FIELD(const BigIntegerPtr, TWO, valueOf(2))
    // Entry i is i characters '0'.
    TOLV_STATIC_FIELD(const lang::TypedObjectArrayPtr<lang::StringPtr>, zeros, makeZeros())
    // Digits of radix r that fit a 64-bit value, and r to that power; 0 and empty below radix 2.
    TOLV_STATIC_FIELD(const lang::IntArrayPtr, digitsPerLong, makeDigitsPerLong())
    TOLV_STATIC_FIELD(const BigIntegerArrayPtr, longRadix, makeLongRadix())
    // By unsigned byte value: bit length, number of 1 bits, trailing zero bits (8 for 0).
    TOLV_STATIC_FIELD(const lang::ByteArrayPtr, bitLenTable, makeByteTable(0))
    TOLV_STATIC_FIELD(const lang::ByteArrayPtr, bitCntTable, makeByteTable(1))
    TOLV_STATIC_FIELD(const lang::ByteArrayPtr, trailingZeroTable, makeByteTable(2))

    // The constants 1 to 16 and -1 to -16, the zero texts, and the native library asked for.
    static void initializeStatics();

protected:
    // Keeps the array as it is; signum 0 for an empty one.
    BigInteger(const lang::ByteArrayPtr& magnitude, std::int32_t signum);

    std::int32_t signum_ = 0;
    lang::ByteArrayPtr magnitude_;

private:
    static BigIntegerArrayPtr makeConstants(std::int32_t sign);
    static lang::TypedObjectArrayPtr<lang::StringPtr> makeZeros();
    static lang::IntArrayPtr makeDigitsPerLong();
    static BigIntegerArrayPtr makeLongRadix();
    static lang::ByteArrayPtr makeByteTable(std::int32_t kind);

    static lang::ByteArrayPtr stripLeadingZeroBytes(const lang::ByteArray& a);
    static lang::ByteArrayPtr makePositive(const lang::ByteArray& a);
    static lang::ByteArrayPtr randomBits(std::int32_t numBits, const util::RandomPtr& rnd);
    // Normalises the two's-complement result of a bit operation.
    static BigIntegerPtr valueOfBytes(const lang::ByteArrayPtr& bytes);
    static std::int32_t byteArrayCmp(const lang::ByteArray& a, const lang::ByteArray& b);

    BigIntegerPtr shiftLeftBy(std::int64_t n);
    BigIntegerPtr shiftRightBy(std::int64_t n);
    // The two's-complement bytes over at least length bytes, with bit n changed by op.
    BigIntegerPtr changeBit(std::int32_t n, std::int64_t length, std::int32_t op);
    template <class Op>
    BigIntegerPtr bitwise(const BigIntegerPtr& val, Op op);

    // Filled on first use; racing threads store the same values.
    std::atomic<std::int32_t> bitCount_{-1};
    std::atomic<std::int32_t> bitLength_{-1};
    std::atomic<std::int32_t> firstNonzeroByteNum_{-2};
    std::atomic<std::int32_t> lowestSetBit_{-2};
};

}  // namespace tolv::base::java::math
