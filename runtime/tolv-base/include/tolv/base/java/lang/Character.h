#pragma once
// Classification and case mapping of UTF-16 units, from Unicode 5.1 property tables. No
// instances are made.
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Character, ObjectPtr);
class Character : public Extends<Character, Object, io::Serializable> {
    TOLV_CLASS(Character, "tolv.base.java.lang.Character", None)
public:
    static constexpr std::int32_t MIN_RADIX = 2;
    static constexpr std::int32_t MAX_RADIX = 36;
    static constexpr std::int32_t DECIMAL_DIGIT_NUMBER = 9;

    ~Character() override;

    static bool isDigit(char16_t c);
    // The value of c as a digit of the radix, or -1.
    static std::int32_t digit(char16_t c, std::int32_t radix);
    static char16_t toLowerCase(char16_t c);
    static char16_t toUpperCase(char16_t c);
    static bool isWhitespace(char16_t c);
    // The general category in the numbering of the property tables (0: unassigned).
    static std::int32_t getType(char16_t c);

private:
    Character() = default;
};

}  // namespace tolv::base::java::lang
