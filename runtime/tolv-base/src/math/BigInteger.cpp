#include "tolv/base/java/math/BigInteger.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "tolv/base/java/lang/ArithmeticException.h"
#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Random.h"

namespace tolv::base::java::math {

using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {

// Values of this many bits or more are refused, before their arrays are made.
constexpr std::int64_t kMaxBits = std::int64_t{1} << 31;

[[noreturn]] void throwArithmetic(const char* message) {
    throw lang::ArithmeticExceptionPtr(new lang::ArithmeticException(String::fromUTF8(message)));
}

[[noreturn]] void throwNumberFormat(const char* message) {
    throw lang::NumberFormatExceptionPtr(new lang::NumberFormatException(String::fromUTF8(message)));
}

[[noreturn]] void throwOverflow() { throwArithmetic("BigInteger would overflow supported range"); }

unsigned unsignedByte(std::int8_t b) { return static_cast<unsigned char>(b); }

std::int8_t toByte(unsigned v) { return static_cast<std::int8_t>(static_cast<unsigned char>(v & 0xFFu)); }

ByteArrayPtr newBytes(std::int64_t n) { return ByteArrayPtr(new ByteArray(static_cast<std::int32_t>(n))); }

// A magnitude of 2^31 bits or more.
void checkRange(const ByteArray& magnitude) {
    constexpr std::int32_t kMaxBytes = std::int32_t{1} << 28;
    if (magnitude.length > kMaxBytes || (magnitude.length == kMaxBytes && magnitude.data[0] < 0))
        throwOverflow();
}

// The largest n with radix^n <= 2^63 - 1, and radix^n.
std::int32_t digitsFitting(std::int32_t radix, std::int64_t* power) {
    const auto r = static_cast<std::uint64_t>(radix);
    std::uint64_t p = 1;
    std::int32_t n = 0;
    while (p <= static_cast<std::uint64_t>(INT64_MAX) / r) {
        p *= r;
        ++n;
    }
    if (power != nullptr) *power = static_cast<std::int64_t>(p);
    return n;
}

enum BitChange : std::int32_t { kSet, kClear, kFlip };

}  // namespace

BigInteger::BigInteger(const ByteArrayPtr& val) {
    const ByteArray& bytes = *val;
    if (bytes.length == 0) throwNumberFormat("Zero length BigInteger");
    if (bytes.data[0] < 0) {
        magnitude_ = makePositive(bytes);
        signum_ = -1;
    } else {
        magnitude_ = stripLeadingZeroBytes(bytes);
        signum_ = magnitude_->length == 0 ? 0 : 1;
    }
    checkRange(*magnitude_);
}

BigInteger::BigInteger(std::int32_t signum, const ByteArrayPtr& magnitude)
    : magnitude_(stripLeadingZeroBytes(*magnitude)) {
    // Tested after stripping, so a bad signum fails even for an empty magnitude.
    if (signum < -1 || signum > 1) throwNumberFormat("Invalid signum value");
    if (magnitude_->length == 0) {
        signum_ = 0;
    } else if (signum == 0) {
        throwNumberFormat("signum-magnitude mismatch");
    } else {
        signum_ = signum;
    }
    checkRange(*magnitude_);
}

BigInteger::BigInteger(std::int32_t numBits, const util::RandomPtr& rnd)
    : BigInteger(1, randomBits(numBits, rnd)) {}

BigInteger::BigInteger(const ByteArrayPtr& magnitude, std::int32_t signum)
    : signum_(magnitude->length == 0 ? 0 : signum), magnitude_(magnitude) {}

BigInteger::BigInteger(const BigInteger& other)
    : Extends(other),
      signum_(other.signum_),
      magnitude_(other.magnitude_),
      bitCount_(other.bitCount_.load(std::memory_order_relaxed)),
      bitLength_(other.bitLength_.load(std::memory_order_relaxed)),
      firstNonzeroByteNum_(other.firstNonzeroByteNum_.load(std::memory_order_relaxed)),
      lowestSetBit_(other.lowestSetBit_.load(std::memory_order_relaxed)) {}

BigInteger::~BigInteger() = default;

// Statics.

BigIntegerArrayPtr BigInteger::makeConstants(std::int32_t sign) {
    BigIntegerArrayPtr constants(new BigIntegerArray(17));
    for (std::int32_t i = 1; i <= 16; ++i) {
        (*constants)[i] = new BigInteger(ByteArrayPtr(new ByteArray({static_cast<std::int8_t>(i)})), sign);
    }
    return constants;
}

lang::TypedObjectArrayPtr<StringPtr> BigInteger::makeZeros() {
    const StringPtr all = String::fromUTF8("000000000000000000000000000000000000000000000000000000000000000");
    lang::TypedObjectArrayPtr<StringPtr> texts(new lang::TypedObjectArray<StringPtr>(64));
    for (std::int32_t i = 0; i < 63; ++i) (*texts)[i] = all->substring(0, i);
    (*texts)[63] = all;
    return texts;
}

lang::IntArrayPtr BigInteger::makeDigitsPerLong() {
    lang::IntArrayPtr digits(new lang::IntArray(37));
    for (std::int32_t r = 2; r <= 36; ++r) digits->data[r] = digitsFitting(r, nullptr);
    return digits;
}

BigIntegerArrayPtr BigInteger::makeLongRadix() {
    BigIntegerArrayPtr radixes(new BigIntegerArray(37));
    for (std::int32_t r = 2; r <= 36; ++r) {
        std::int64_t power = 0;
        digitsFitting(r, &power);
        (*radixes)[r] = valueOf(power);
    }
    return radixes;
}

ByteArrayPtr BigInteger::makeByteTable(std::int32_t kind) {
    ByteArrayPtr table(new ByteArray(256));
    for (unsigned b = 0; b < 256; ++b) {
        unsigned length = 0;
        unsigned ones = 0;
        unsigned trailing = 0;
        for (unsigned v = b; v != 0; v >>= 1) {
            ++length;
            ones += v & 1u;
        }
        for (unsigned v = b; trailing < 8 && (v & 1u) == 0; v >>= 1) ++trailing;
        table->data[b] = static_cast<std::int8_t>(kind == 0 ? length : kind == 1 ? ones : trailing);
    }
    return table;
}

void BigInteger::initializeStatics() {
    posConst();
    negConst();
    zeros();
    lang::System::loadLibrary(String::fromUTF8("math"));
}

// Construction helpers.

ByteArrayPtr BigInteger::stripLeadingZeroBytes(const ByteArray& a) {
    std::int32_t k = 0;
    while (k < a.length && a.data[k] == 0) ++k;
    return ByteArrayPtr(new ByteArray(a.length - k, a.data + k));
}

ByteArrayPtr BigInteger::makePositive(const ByteArray& a) {
    std::int32_t keep = 0;
    while (keep < a.length && a.data[keep] == -1) ++keep;
    std::int32_t j = keep;
    while (j < a.length && a.data[j] == 0) ++j;
    const std::int32_t extra = j == a.length ? 1 : 0;
    ByteArrayPtr result(new ByteArray(a.length - keep + extra));
    for (std::int32_t i = keep; i < a.length; ++i)
        result->data[i - keep + extra] = toByte(~unsignedByte(a.data[i]));
    for (std::int32_t i = result->length - 1; i >= 0; --i) {
        result->data[i] = toByte(unsignedByte(result->data[i]) + 1);
        if (result->data[i] != 0) break;
    }
    return result;
}

ByteArrayPtr BigInteger::randomBits(std::int32_t numBits, const util::RandomPtr& rnd) {
    if (numBits < 0) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(String::fromUTF8("numBits must be non-negative")));
    }
    const std::int64_t numBytes = (std::int64_t{numBits} + 7) / 8;
    ByteArrayPtr bits = newBytes(numBytes);
    if (numBytes > 0) {
        rnd->nextBytes(bits);
        const auto keptBits = static_cast<unsigned>((std::int64_t{numBits} + 7) % 8 + 1);
        bits->data[0] = toByte(unsignedByte(bits->data[0]) & ((1u << keptBits) - 1));
    }
    return bits;
}

BigIntegerPtr BigInteger::valueOfBytes(const ByteArrayPtr& bytes) {
    if (bytes->length > 0 && bytes->data[0] > 0) {
        checkRange(*bytes);
        return BigIntegerPtr(new BigInteger(bytes, 1));
    }
    return BigIntegerPtr(new BigInteger(bytes));
}

BigIntegerPtr BigInteger::valueOf(std::int64_t val) {
    if (val == 0) return ZERO();
    if (val > 0 && val <= 16) return (*posConst())[static_cast<std::int32_t>(val)];
    if (val < 0 && val >= -16) return (*negConst())[static_cast<std::int32_t>(-val)];
    ByteArrayPtr bytes(new ByteArray(8));
    const auto bits = static_cast<std::uint64_t>(val);
    for (std::int32_t i = 0; i < 8; ++i) bytes->data[i] = toByte(static_cast<unsigned>(bits >> (56 - 8 * i)));
    return BigIntegerPtr(new BigInteger(bytes));
}

std::int32_t BigInteger::byteArrayCmp(const ByteArray& a, const ByteArray& b) {
    if (a.length != b.length) return a.length < b.length ? -1 : 1;
    for (std::int32_t i = 0; i < a.length; ++i) {
        const unsigned x = unsignedByte(a.data[i]);
        const unsigned y = unsignedByte(b.data[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Object and Number.

std::int32_t BigInteger::hashCode() {
    std::uint32_t h = 0;
    for (std::int32_t i = 0; i < magnitude_->length; ++i) h = 37u * h + unsignedByte(magnitude_->data[i]);
    if (signum_ < 0) h = 0u - h;
    return signum_ == 0 ? 0 : static_cast<std::int32_t>(h);
}

bool BigInteger::equals(const ObjectPtr& other) {
    if (other.get() == this) return true;
    if (!Object::instanceOf(other, classInfo().get())) return false;
    const BigInteger& y = *static_cast<BigInteger*>(other.get());
    if (y.signum_ != signum_ || y.magnitude_->length != magnitude_->length) return false;
    return magnitude_->length == 0 || std::memcmp(y.magnitude_->data, magnitude_->data,
                                                  static_cast<std::size_t>(magnitude_->length)) == 0;
}

StringPtr BigInteger::toString() { return toString(10); }

std::int32_t BigInteger::intValue() {
    std::uint32_t v = 0;
    for (std::int32_t i = 3; i >= 0; --i) v = (v << 8) | unsignedByte(getByte(i));
    return static_cast<std::int32_t>(v);
}

std::int64_t BigInteger::longValue() {
    std::uint64_t v = 0;
    for (std::int32_t i = 7; i >= 0; --i) v = (v << 8) | unsignedByte(getByte(i));
    return static_cast<std::int64_t>(v);
}

float BigInteger::floatValue() { return lang::Float::valueOf(toString())->floatValue(); }

double BigInteger::doubleValue() { return lang::Double::valueOf(toString())->doubleValue(); }

// Arithmetic: only what needs no magnitude arithmetic.

BigIntegerPtr BigInteger::add(const BigIntegerPtr& val) {
    const BigInteger& y = *val;
    if (y.signum_ == 0) return BigIntegerPtr(this);
    if (signum_ == 0) return val;
    lang::throwNotImplemented();
}

BigIntegerPtr BigInteger::subtract(const BigIntegerPtr& val) {
    const BigInteger& y = *val;
    return add(BigIntegerPtr(new BigInteger(y.magnitude_, -y.signum_)));
}

BigIntegerPtr BigInteger::multiply(const BigIntegerPtr& val) {
    const BigInteger& y = *val;
    if (signum_ == 0 || y.signum_ == 0) return ZERO();
    lang::throwNotImplemented();
}

BigIntegerPtr BigInteger::divide(const BigIntegerPtr& val) {
    const BigInteger& y = *val;
    if (y.signum_ == 0) throwArithmetic("BigInteger divide by zero");
    if (signum_ == 0) return ZERO();
    lang::throwNotImplemented();
}

BigIntegerPtr BigInteger::remainder(const BigIntegerPtr& val) {
    const BigInteger& y = *val;
    if (y.signum_ == 0) throwArithmetic("BigInteger divide by zero");
    if (signum_ == 0) return ZERO();
    if (magnitude_->length < y.magnitude_->length) return BigIntegerPtr(this);
    lang::throwNotImplemented();
}

BigIntegerArrayPtr BigInteger::divideAndRemainder(const BigIntegerPtr& val) {
    const BigInteger& y = *val;
    if (y.signum_ == 0) throwArithmetic("BigInteger divide by zero");
    if (signum_ == 0) return BigIntegerArrayPtr(new BigIntegerArray({ZERO(), ZERO()}));
    if (magnitude_->length < y.magnitude_->length) {
        return BigIntegerArrayPtr(new BigIntegerArray({ZERO(), BigIntegerPtr(this)}));
    }
    lang::throwNotImplemented();
}

BigIntegerPtr BigInteger::pow(std::int32_t exponent) {
    if (exponent < 0) throwArithmetic("Negative exponent");
    if (signum_ == 0) return exponent == 0 ? ONE() : BigIntegerPtr(this);
    if (exponent == 0) return ONE();
    lang::throwNotImplemented();
}

BigIntegerPtr BigInteger::gcd(const BigIntegerPtr& val) {
    BigInteger& y = *val;
    if (y.signum_ == 0) return abs();
    if (signum_ == 0) return y.abs();
    lang::throwNotImplemented();
}

BigIntegerPtr BigInteger::abs() { return signum_ >= 0 ? BigIntegerPtr(this) : negate(); }

BigIntegerPtr BigInteger::negate() { return BigIntegerPtr(new BigInteger(magnitude_, -signum_)); }

std::int32_t BigInteger::signum() { return signum_; }

BigIntegerPtr BigInteger::mod(const BigIntegerPtr& m) {
    if (m->signum_ != 1) throwArithmetic("BigInteger: modulus not positive");
    const BigIntegerPtr r = remainder(m);
    return r->signum_ >= 0 ? r : r->add(m);
}

BigIntegerPtr BigInteger::modPow(const BigIntegerPtr& exponent, const BigIntegerPtr& m) {
    if (m->signum_ != 1) throwArithmetic("BigInteger: modulus not positive");
    if (exponent->signum_ == 0) return ONE();
    // The steps before the power itself, which fail first where they fail.
    const BigIntegerPtr e = exponent->signum_ < 0 ? exponent->negate() : exponent;
    const BigIntegerPtr base = signum_ < 0 || compareTo(m) >= 0 ? mod(m) : BigIntegerPtr(this);
    (void)e;
    (void)base;
    lang::throwNotImplemented();
}

BigIntegerPtr BigInteger::modPow2(const BigIntegerPtr& exponent, std::int32_t p) {
    // Shifting a negative exponent never reaches 0: with a zero base the loop would not end.
    if (exponent->signum_ < 0) throwArithmetic("Negative exponent");
    BigIntegerPtr result = ONE();
    BigIntegerPtr base = mod2(p);
    BigIntegerPtr e = exponent;
    while (e->signum_ != 0) {
        if (e->testBit(0)) result = result->multiply(base)->mod2(p);
        e = e->shiftRight(1);
        if (e->signum_ != 0) base = base->multiply(base)->mod2(p);
    }
    return result;
}

BigIntegerPtr BigInteger::mod2(std::int32_t p) {
    if (p >= bitLength()) return BigIntegerPtr(this);
    // x mod 2^0 keeps no bits; a negative p counts as 0.
    if (p <= 0) return ZERO();
    const auto numBytes = static_cast<std::int32_t>((std::int64_t{p} + 7) / 8);
    ByteArrayPtr bytes(new ByteArray(numBytes, magnitude_->data + (magnitude_->length - numBytes)));
    const auto keptBits = static_cast<unsigned>((std::int64_t{p} + 7) % 8 + 1);
    bytes->data[0] = toByte(unsignedByte(bytes->data[0]) & ((1u << keptBits) - 1));
    if (bytes->data[0] == 0) return BigIntegerPtr(new BigInteger(1, bytes));
    return BigIntegerPtr(new BigInteger(bytes, 1));
}

BigIntegerPtr BigInteger::modInverse(const BigIntegerPtr& m) {
    if (m->signum_ != 1) throwArithmetic("BigInteger: modulus not positive");
    BigIntegerPtr r = remainder(m);
    if (r->signum_ < 0) r = r->add(m);
    if (!r->gcd(m)->equals(ONE())) throwArithmetic("BigInteger not invertible");
    lang::throwNotImplemented();
}

bool BigInteger::isProbablePrime(std::int32_t certainty) {
    if (certainty / 2 < 1) return true;
    const BigIntegerPtr w = abs();
    if (w->equals(TWO())) return true;
    if (!w->testBit(0)) return false;
    if (w->equals(ONE())) return false;
    lang::throwNotImplemented();
}

// Shifts and bit operations, over the two's-complement bytes.

BigIntegerPtr BigInteger::shiftLeft(std::int32_t n) {
    if (n == 0) return BigIntegerPtr(this);
    // Negated in 64 bits: the most negative count is a shift by 2^31.
    return n < 0 ? shiftRightBy(-std::int64_t{n}) : shiftLeftBy(n);
}

BigIntegerPtr BigInteger::shiftRight(std::int32_t n) {
    if (n == 0) return BigIntegerPtr(this);
    return n < 0 ? shiftLeftBy(-std::int64_t{n}) : shiftRightBy(n);
}

BigIntegerPtr BigInteger::shiftLeftBy(std::int64_t n) {
    if (signum_ == 0) return ZERO();
    // The magnitude grows by exactly n bits.
    const std::int64_t magnitudeBits =
        8 * (std::int64_t{magnitude_->length} - 1) + bitLenTable()->data[unsignedByte(magnitude_->data[0])];
    if (magnitudeBits + n >= kMaxBits) throwOverflow();
    const std::int64_t bits = std::int64_t{bitLength()} + n;
    const std::int64_t length = bits / 8 + 1;
    const std::int64_t whole = n / 8;
    const auto part = static_cast<unsigned>(n % 8);
    ByteArrayPtr result = newBytes(length);
    for (std::int64_t i = whole; i < length; ++i) {
        const auto from = static_cast<std::int32_t>(i - whole);
        unsigned v = unsignedByte(getByte(from)) << part;
        if (part > 0 && i > whole) v |= unsignedByte(getByte(from - 1)) >> (8 - part);
        result->data[length - 1 - i] = toByte(v);
    }
    return valueOfBytes(result);
}

BigIntegerPtr BigInteger::shiftRightBy(std::int64_t n) {
    const std::int32_t bits = bitLength();
    if (n >= bits) return signum_ < 0 ? valueOf(-1) : ZERO();
    const std::int64_t length = (bits - n) / 8 + 1;
    const auto whole = static_cast<std::int32_t>(n / 8);
    const auto part = static_cast<std::int32_t>(n % 8);
    ByteArrayPtr result = newBytes(length);
    for (std::int32_t i = 0; i < length; ++i) {
        std::int32_t v = getByte(whole + i);
        // The next byte up, signed, above this one, shifted arithmetically.
        if (part != 0)
            v = (getByte(whole + i + 1) * 256 +
                 static_cast<std::int32_t>(unsignedByte(getByte(whole + i)))) >>
                part;
        result->data[length - 1 - i] = toByte(static_cast<unsigned>(v));
    }
    return valueOfBytes(result);
}

template <class Op>
BigIntegerPtr BigInteger::bitwise(const BigIntegerPtr& val, Op op) {
    BigInteger& y = *val;
    const std::int32_t length = std::max(byteLength(), y.byteLength());
    ByteArrayPtr result = newBytes(length);
    for (std::int32_t i = 0; i < length; ++i) {
        result->data[length - 1 - i] = toByte(op(unsignedByte(getByte(i)), unsignedByte(y.getByte(i))));
    }
    return valueOfBytes(result);
}

BigIntegerPtr BigInteger::and_(const BigIntegerPtr& val) {
    return bitwise(val, [](unsigned a, unsigned b) { return a & b; });
}

BigIntegerPtr BigInteger::or_(const BigIntegerPtr& val) {
    return bitwise(val, [](unsigned a, unsigned b) { return a | b; });
}

BigIntegerPtr BigInteger::xor_(const BigIntegerPtr& val) {
    return bitwise(val, [](unsigned a, unsigned b) { return a ^ b; });
}

BigIntegerPtr BigInteger::andNot(const BigIntegerPtr& val) {
    return bitwise(val, [](unsigned a, unsigned b) { return a & ~b; });
}

BigIntegerPtr BigInteger::not_() {
    const std::int32_t length = byteLength();
    ByteArrayPtr result = newBytes(length);
    for (std::int32_t i = 0; i < length; ++i)
        result->data[length - 1 - i] = toByte(~unsignedByte(getByte(i)));
    return valueOfBytes(result);
}

bool BigInteger::testBit(std::int32_t n) {
    if (n < 0) throwArithmetic("Negative bit address");
    return ((unsignedByte(getByte(n / 8)) >> (n % 8)) & 1u) != 0;
}

BigIntegerPtr BigInteger::setBit(std::int32_t n) {
    if (n < 0) throwArithmetic("Negative bit address");
    return changeBit(n, std::max<std::int64_t>(byteLength(), n / 8 + 2), kSet);
}

BigIntegerPtr BigInteger::clearBit(std::int32_t n) {
    if (n < 0) throwArithmetic("Negative bit address");
    return changeBit(n, std::max<std::int64_t>(byteLength(), (std::int64_t{n} + 1) / 8 + 1), kClear);
}

BigIntegerPtr BigInteger::flipBit(std::int32_t n) {
    if (n < 0) throwArithmetic("Negative bit address");
    return changeBit(n, std::max<std::int64_t>(byteLength(), n / 8 + 2), kFlip);
}

BigIntegerPtr BigInteger::changeBit(std::int32_t n, std::int64_t length, std::int32_t op) {
    const bool current = testBit(n);
    const bool wanted = op == kSet ? true : op == kClear ? false : !current;
    // A bit above the value that keeps its sign value changes nothing: no need for the long array.
    if (wanted == current && n >= bitLength()) return valueOfBytes(toByteArray());
    // Changing bit n makes a value of n + 1 bits.
    if (wanted != current && std::int64_t{n} + 1 >= kMaxBits) throwOverflow();
    ByteArrayPtr result = newBytes(length);
    for (std::int64_t i = 0; i < length; ++i)
        result->data[length - 1 - i] = getByte(static_cast<std::int32_t>(i));
    std::int8_t& target = result->data[length - 1 - n / 8];
    const unsigned mask = 1u << (n % 8);
    target = toByte(wanted ? unsignedByte(target) | mask : unsignedByte(target) & ~mask);
    return valueOfBytes(result);
}

std::int32_t BigInteger::getLowestSetBit() {
    std::int32_t cached = lowestSetBit_.load(std::memory_order_relaxed);
    if (cached != -2) return cached;
    if (signum_ == 0) {
        cached = -1;
    } else {
        std::int32_t i = 0;
        while (getByte(i) == 0) ++i;
        cached = static_cast<std::int32_t>(std::int64_t{i} * 8 +
                                           trailingZeroTable()->data[unsignedByte(getByte(i))]);
    }
    lowestSetBit_.store(cached, std::memory_order_relaxed);
    return cached;
}

std::int32_t BigInteger::bitLength() {
    std::int32_t cached = bitLength_.load(std::memory_order_relaxed);
    if (cached != -1) return cached;
    if (signum_ == 0) {
        cached = 0;
    } else {
        const unsigned first = unsignedByte(magnitude_->data[0]);
        std::int64_t bits = 8 * (std::int64_t{magnitude_->length} - 1) + bitLenTable()->data[first];
        if (signum_ < 0 && bitCntTable()->data[first] == 1) {
            bool powerOfTwo = true;
            for (std::int32_t i = 1; i < magnitude_->length && powerOfTwo; ++i)
                powerOfTwo = magnitude_->data[i] == 0;
            if (powerOfTwo) --bits;
        }
        cached = static_cast<std::int32_t>(bits);
    }
    bitLength_.store(cached, std::memory_order_relaxed);
    return cached;
}

std::int32_t BigInteger::bitCount() {
    std::int32_t cached = bitCount_.load(std::memory_order_relaxed);
    if (cached != -1) return cached;
    const std::int8_t* counts = bitCntTable()->data;
    std::int64_t count = 0;
    for (std::int32_t i = 0; i < magnitude_->length; ++i) count += counts[unsignedByte(magnitude_->data[i])];
    if (signum_ < 0) {
        std::int32_t last = magnitude_->length - 1;
        std::int64_t trailing = 0;
        for (; magnitude_->data[last] == 0; --last) trailing += 8;
        trailing += trailingZeroTable()->data[unsignedByte(magnitude_->data[last])];
        count += trailing - 1;
    }
    cached = static_cast<std::int32_t>(count);
    bitCount_.store(cached, std::memory_order_relaxed);
    return cached;
}

std::int32_t BigInteger::compareTo(const BigIntegerPtr& val) {
    const BigInteger& y = *val;
    if (signum_ == y.signum_) return signum_ * byteArrayCmp(*magnitude_, *y.magnitude_);
    return signum_ > y.signum_ ? 1 : -1;
}

BigIntegerPtr BigInteger::min(const BigIntegerPtr& val) {
    return compareTo(val) < 0 ? BigIntegerPtr(this) : val;
}

BigIntegerPtr BigInteger::max(const BigIntegerPtr& val) {
    return compareTo(val) > 0 ? BigIntegerPtr(this) : val;
}

StringPtr BigInteger::toString(std::int32_t radix) {
    if (signum_ == 0) return String::fromUTF8("0");
    if (radix < lang::Character::MIN_RADIX || radix > lang::Character::MAX_RADIX) radix = 10;
    lang::TypedObjectArray<StringPtr> groups((magnitude_->length + 6) / 7);
    std::int32_t numGroups = 0;
    BigIntegerPtr tmp = abs();
    while (tmp->signum_ != 0) {
        // Divides only while tmp is shorter than the divisor, one group at most.
        const BigIntegerArrayPtr qr = tmp->divideAndRemainder((*longRadix())[radix]);
        assert(numGroups < groups.length);
        groups[numGroups++] = lang::Long::toString((*qr)[1]->longValue(), radix);
        tmp = (*qr)[0];
    }
    const std::int32_t digits = digitsPerLong()->data[radix];
    lang::StringBufferPtr buffer(new lang::StringBuffer(numGroups * digits + 1));
    if (signum_ < 0) buffer->append(u'-');
    buffer->append(groups[numGroups - 1]);
    for (std::int32_t i = numGroups - 2; i >= 0; --i) {
        const std::int32_t pad = digits - groups[i]->length();
        if (pad != 0) buffer->append((*zeros())[pad]);
        buffer->append(groups[i]);
    }
    return buffer->toString();
}

ByteArrayPtr BigInteger::toByteArray() {
    const std::int32_t length = byteLength();
    ByteArrayPtr result = newBytes(length);
    for (std::int32_t i = 0; i < length; ++i) result->data[i] = getByte(length - 1 - i);
    return result;
}

std::int32_t BigInteger::byteLength() { return bitLength() / 8 + 1; }

std::int32_t BigInteger::signBit() { return signum_ < 0 ? 1 : 0; }

std::int32_t BigInteger::signInt() { return signum_ < 0 ? -1 : 0; }

std::int8_t BigInteger::getByte(std::int32_t n) {
    assert(n >= 0);
    const std::int32_t length = magnitude_->length;
    if (n >= length) return static_cast<std::int8_t>(signInt());
    const unsigned m = unsignedByte(magnitude_->data[length - 1 - n]);
    if (signum_ >= 0) return toByte(m);
    return toByte(n <= firstNonzeroByteNum() ? 0u - m : ~m);
}

std::int32_t BigInteger::firstNonzeroByteNum() {
    std::int32_t cached = firstNonzeroByteNum_.load(std::memory_order_relaxed);
    if (cached != -2) return cached;
    const std::int32_t length = magnitude_->length;
    std::int32_t i = length - 1;
    while (i >= 0 && magnitude_->data[i] == 0) --i;
    cached = length == 0 ? 0 : length - 1 - i;
    firstNonzeroByteNum_.store(cached, std::memory_order_relaxed);
    return cached;
}

void BigInteger::readObject(const ObjectPtr&) { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(BigInteger)

}  // namespace tolv::base::java::math
