#include "tolv/base/java/lang/Integer.h"

#include "NumberText.h"
#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

namespace {

// Entry r holds the tens and the ones digit of r.
struct DigitPairs {
    char16_t tens[100];
    char16_t ones[100];
    constexpr DigitPairs() : tens(), ones() {
        for (int r = 0; r < 100; ++r) {
            tens[r] = static_cast<char16_t>(u'0' + r / 10);
            ones[r] = static_cast<char16_t>(u'0' + r % 10);
        }
    }
};
constexpr DigitPairs kPairs;

StringPtr decimalText(std::int32_t i) {
    if (i == Integer::MIN_VALUE) return String::fromUTF8("-2147483648");
    char16_t buffer[12];
    std::int32_t pos = 12;
    std::uint32_t m = i < 0 ? static_cast<std::uint32_t>(-i) : static_cast<std::uint32_t>(i);
    do {
        const std::uint32_t r = m % 100;
        buffer[--pos] = kPairs.ones[r];
        buffer[--pos] = kPairs.tens[r];
        m /= 100;
    } while (m != 0);
    if (buffer[pos] == u'0') ++pos;
    if (i < 0) buffer[--pos] = u'-';
    return StringPtr(new String(buffer + pos, 12 - pos));
}

}  // namespace

Integer::~Integer() = default;

std::int32_t Integer::hashCode() { return value_; }

bool Integer::equals(const ObjectPtr& other) {
    return instanceOf(other, classInfo().get()) && static_cast<Integer*>(other.get())->intValue() == value_;
}

StringPtr Integer::toString() { return String::valueOf(value_); }

std::int32_t Integer::intValue() { return value_; }
std::int64_t Integer::longValue() { return value_; }
float Integer::floatValue() { return static_cast<float>(value_); }
double Integer::doubleValue() { return value_; }
std::int8_t Integer::byteValue() { return static_cast<std::int8_t>(value_); }
std::int16_t Integer::shortValue() { return static_cast<std::int16_t>(value_); }

StringPtr Integer::toString(std::int32_t i, std::int32_t radix) {
    if (radix == 10 || radix < Character::MIN_RADIX || radix > Character::MAX_RADIX) return decimalText(i);
    return detail::integerText(i, radix);
}

StringPtr Integer::toHexString(std::int32_t i) { return toString(i, 16); }

std::int32_t Integer::parseInt(const StringPtr& s, std::int32_t radix) {
    return static_cast<std::int32_t>(detail::parseInteger(s, radix, MIN_VALUE, MAX_VALUE));
}

IntegerPtr Integer::valueOf(const StringPtr& s) { return IntegerPtr(new Integer(parseInt(s, 10))); }

TOLV_REGISTER_CLASS_AT_LOAD(Integer)

}  // namespace tolv::base::java::lang
