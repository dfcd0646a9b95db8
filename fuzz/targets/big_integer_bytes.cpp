// Integers from outside bytes: BigInteger from two's-complement bytes and from a signum with a
// magnitude, checked against byte-level arithmetic written here: the minimal two's-complement
// form, bit length and count, single bits, the bitwise operations with a second number, shifts
// that undo each other, and the value and decimal text where they fit 55 bits. The first byte
// gives a bit index and the signum, the second where the two numbers' bytes split.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/math/BigInteger.h"

namespace {

namespace lang = tolv::base::java::lang;
using tolv::base::java::math::BigInteger;
using tolv::base::java::math::BigIntegerPtr;
using Bytes = std::vector<std::uint8_t>;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "BigInteger check failed: %s\n", what);
        std::abort();
    }
}

bool negative(const Bytes& b) { return !b.empty() && (b[0] & 0x80) != 0; }

// Leading bytes that only repeat the sign dropped; zero is one 0 byte, as toByteArray gives it.
Bytes minimal(Bytes b) {
    std::size_t skip = 0;
    while (skip + 1 < b.size() && ((b[skip] == 0x00 && (b[skip + 1] & 0x80) == 0) ||
                                   (b[skip] == 0xFF && (b[skip + 1] & 0x80) != 0))) {
        ++skip;
    }
    b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(skip));
    if (b.empty()) b.push_back(0);
    return b;
}

Bytes signExtended(const Bytes& b, std::size_t length) {
    Bytes out(length - b.size(), negative(b) ? 0xFF : 0x00);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

template <class Op>
Bytes bitwise(const Bytes& a, const Bytes& b, Op op) {
    const std::size_t length = std::max(a.size(), b.size());
    Bytes x = signExtended(a, length);
    const Bytes y = signExtended(b, length);
    for (std::size_t i = 0; i < length; ++i) x[i] = static_cast<std::uint8_t>(op(x[i], y[i]));
    return minimal(x);
}

// Bit n of the infinite two's-complement form.
bool bitOf(const Bytes& b, std::size_t n) {
    if (n / 8 >= b.size()) return negative(b);
    return (b[b.size() - 1 - n / 8] >> (n % 8) & 1) != 0;
}

// Bits that differ from the sign, and the length of the form without its sign bit.
void countBits(const Bytes& b, std::int32_t& count, std::int32_t& length) {
    count = 0;
    length = 0;
    const std::uint8_t sign = negative(b) ? 0xFF : 0x00;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const auto differs = static_cast<std::uint8_t>(b[i] ^ sign);
        for (int k = 0; k < 8; ++k) {
            if ((differs >> k & 1) == 0) continue;
            ++count;
            length = std::max(length, static_cast<std::int32_t>((b.size() - 1 - i) * 8 + static_cast<std::size_t>(k) + 1));
        }
    }
}

Bytes bytesOf(const BigIntegerPtr& v) {
    const lang::ByteArrayPtr a = v->toByteArray();
    return Bytes(reinterpret_cast<const std::uint8_t*>(a->data), reinterpret_cast<const std::uint8_t*>(a->data) + a->length);
}

BigIntegerPtr fromBytes(const Bytes& b) {
    const lang::ByteArrayPtr a(new lang::ByteArray(static_cast<std::int32_t>(b.size()), reinterpret_cast<const char*>(b.data())));
    return BigIntegerPtr(new BigInteger(a));
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 2) return 0;
    const std::int32_t n = data[0];
    const std::size_t split = std::min<std::size_t>(data[1], size - 2);
    const Bytes aBytes(data + 2, data + 2 + split);
    const Bytes bBytes(data + 2 + split, data + size);

    if (aBytes.empty()) {
        try {
            fromBytes(aBytes);
            check(false, "no number from no bytes");
        } catch (const lang::NumberFormatExceptionPtr& e) {
            check(e->getMessage()->units() == u"Zero length BigInteger", "the empty array's message");
        }
        return 0;
    }
    const BigIntegerPtr a = fromBytes(aBytes);
    const Bytes aForm = minimal(aBytes);
    check(bytesOf(a) == aForm, "the minimal two's-complement bytes");
    const bool zero = aForm == Bytes{0};
    check(a->signum() == (zero ? 0 : negative(aForm) ? -1 : 1), "the signum");
    std::int32_t count = 0;
    std::int32_t length = 0;
    countBits(aForm, count, length);
    check(a->bitCount() == count && a->bitLength() == length, "bit count and length");
    for (std::size_t bit = 0; bit < aForm.size() * 8 + 9; ++bit) {
        check(a->testBit(static_cast<std::int32_t>(bit)) == bitOf(aForm, bit), "every bit");
    }
    check(a->setBit(n)->testBit(n) && !a->clearBit(n)->testBit(n) && a->flipBit(n)->testBit(n) != bitOf(aForm, static_cast<std::size_t>(n)),
          "setting, clearing and flipping one bit");
    check(a->shiftLeft(n)->shiftRight(n)->equals(lang::ObjectPtr(a)), "a left shift undone");
    const BigIntegerPtr right = a->shiftRight(n);
    for (std::size_t bit = 0; bit < 64; ++bit) {
        check(right->testBit(static_cast<std::int32_t>(bit)) == bitOf(aForm, bit + static_cast<std::size_t>(n)), "a right shift's bits");
    }
    Bytes inverted = aForm;
    for (std::uint8_t& byte : inverted) byte = static_cast<std::uint8_t>(~byte);
    check(bytesOf(a->not_()) == minimal(inverted), "the complement");

    if (aForm.size() <= 7) {
        std::int64_t value = negative(aForm) ? -1 : 0;
        for (std::uint8_t byte : aForm) value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << 8 | byte);
        check(a->longValue() == value, "the value");
        check(a->toString()->toUTF8() == std::to_string(value), "the decimal text");
        check(BigInteger::valueOf(value)->equals(lang::ObjectPtr(a)), "valueOf gives an equal number");
    }

    // A signum with a magnitude: the magnitude as a non-negative number, then negated.
    const std::int32_t signum = n % 3 - 1;
    const lang::ByteArrayPtr magnitude(new lang::ByteArray(static_cast<std::int32_t>(aBytes.size()), reinterpret_cast<const char*>(aBytes.data())));
    Bytes unsignedForm{0};
    unsignedForm.insert(unsignedForm.end(), aBytes.begin(), aBytes.end());
    const BigIntegerPtr positive = fromBytes(unsignedForm);
    const bool zeroMagnitude = std::all_of(aBytes.begin(), aBytes.end(), [](std::uint8_t b) { return b == 0; });
    try {
        const BigIntegerPtr m(new BigInteger(signum, magnitude));
        check(signum != 0 || zeroMagnitude, "signum 0 takes only a zero magnitude");
        const BigIntegerPtr expected = signum < 0 ? positive->negate() : positive;
        check(m->equals(lang::ObjectPtr(expected)) && m->hashCode() == expected->hashCode(), "signum and magnitude");
    } catch (const lang::NumberFormatExceptionPtr& e) {
        check(signum == 0 && !zeroMagnitude && e->getMessage()->units() == u"signum-magnitude mismatch",
              "only a signum of 0 with a nonzero magnitude is refused");
    }

    if (bBytes.empty()) return 0;
    const BigIntegerPtr b = fromBytes(bBytes);
    const Bytes bForm = minimal(bBytes);
    check(bytesOf(a->and_(b)) == bitwise(aForm, bForm, [](int x, int y) { return x & y; }), "and");
    check(bytesOf(a->or_(b)) == bitwise(aForm, bForm, [](int x, int y) { return x | y; }), "or");
    check(bytesOf(a->xor_(b)) == bitwise(aForm, bForm, [](int x, int y) { return x ^ y; }), "xor");
    check(bytesOf(a->andNot(b)) == bitwise(aForm, bForm, [](int x, int y) { return x & ~y; }), "and not");
    const bool sameValue = aForm == bForm;
    check((a->compareTo(b) == 0) == sameValue && a->equals(lang::ObjectPtr(b)) == sameValue, "equal exactly when the bytes are");
    check(a->compareTo(b) == -b->compareTo(a), "the order is antisymmetric");
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Bytes of the BigInteger tests: zero, small values of both signs, redundant sign bytes,
    // values around 2^55 and a long magnitude.
    const std::vector<std::string> numbers = {
        std::string("\x00", 1), "\x01", "\xFF", "\x7F", "\x80", std::string("\x00\x80", 2), "\xFF\x7F",
        std::string("\x00\x00\x00\x05", 4), "\xFF\xFF\xFF\xFE", std::string("\x00\xFF\xFF\xFF\xFF\xFF\xFF", 7),
        "\x7F\xFF\xFF\xFF\xFF\xFF\xFF", std::string("\x80\x00\x00\x00\x00\x00\x00\x00\x01", 9), std::string(40, '\x5A'),
    };
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string& a = numbers[i];
        const std::string& b = numbers[(i * 5 + 3) % numbers.size()];
        for (int n : {0, 1, 7, 8, 65, 200}) {
            seeds.add(std::string{static_cast<char>(n), static_cast<char>(a.size())} + a + b);
        }
    }
    seeds.add(std::string("\x02\x00", 2));
}
