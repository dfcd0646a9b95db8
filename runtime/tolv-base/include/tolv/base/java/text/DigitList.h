#pragma once
// The decimal digit buffer of the number formats: a non-negative magnitude as the digits
// 0.d1d2...dn times ten to decimalAt, rounded to the places a format shows, or collected digit by
// digit while parsing.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(DigitList, lang::ObjectPtr);

// Takes no lock; the formats hold its monitor while they fill and read it. Copies share the digit
// buffer.
class DigitList : public lang::Extends<DigitList, lang::Object, lang::Cloneable> {
    TOLV_CLASS(DigitList, "tolv.base.java.text.DigitList", Default)
public:
    // The digits of the largest magnitude a long holds.
    static constexpr std::int32_t MAX_COUNT = 19;
    // The digits of the smallest long's magnitude, 9223372036854775808.
    static constexpr char LONG_MIN_REP[MAX_COUNT] = {'9', '2', '2', '3', '3', '7', '2', '0', '3', '6',
                                                     '8', '5', '4', '7', '7', '5', '8', '0', '8'};

    DigitList();
    // Shares the digit buffer.
    DigitList(const DigitList& other);
    ~DigitList() override;

    // decimalAt, then each digit in use: h * 37 + the character, wrapping.
    std::int32_t hashCode() override;
    // Same count, decimalAt and digits in use.
    bool equals(const lang::ObjectPtr& other) override;
    // "0", or "0." digits "x10^" decimalAt.
    lang::StringPtr toString() override;

    virtual bool isZero();
    // Empties the list; the buffer keeps its bytes.
    virtual void clear();
    // A digit beyond MAX_COUNT is dropped.
    virtual void append(std::int32_t digit);
    // Drops trailing zeros first, so it changes the list.
    virtual bool fitsIntoLong(bool isPositive);
    virtual bool isLongMIN_VALUE();

    // A finite magnitude (the sign is ignored), at most six fraction digits of it, rounded to
    // maximumDigits fraction digits (fixedPoint) or significant digits.
    void set(double source, std::int32_t maximumDigits, bool fixedPoint);
    // The magnitude of source; rounded to maximumDigits significant digits when that is above 0.
    void set(std::int64_t source, std::int32_t maximumDigits);
    void set(std::int64_t source);
    double getDouble();
    // The integer part; throws NumberFormatException when decimalAt <= 0 and digits remain.
    std::int64_t getLong();

    std::int32_t decimalAt = 0;
    std::int32_t count = 0;
    // MAX_COUNT digit characters; only the first count mean anything.
    lang::ByteArrayPtr digits;

private:
    // Keeps the digits before position, rounding half to even on the digit at position.
    void round(std::int32_t position);
    // Trailing '0' digits leave count while more than one digit remains.
    void dropTrailingZeros();
    char digitAt(std::int32_t i) const { return static_cast<char>((*digits)[i]); }
    void setDigit(std::int32_t i, char c) { (*digits)[i] = static_cast<std::int8_t>(c); }
};

}  // namespace tolv::base::java::text
