#include "tolv/base/java/lang/Character.h"

#include <algorithm>
#include <array>

#include "CharacterData.h"
#include "tolv/base/java/lang/RuntimeException.h"

namespace tolv::base::java::lang {

namespace {

constexpr std::int32_t kCaseOffsetException = -512;

// The three tables, unpacked from the data strings once.
struct Tables {
    std::array<std::uint8_t, 1024> x;
    std::array<std::uint16_t, detail::kCharacterYUnits> y;
    std::array<std::uint32_t, detail::kCharacterAEntries> a;

    Tables(const char16_t* xUnits, std::size_t xCount, const char16_t* yUnits, std::size_t yCount,
           const char16_t* aUnits, std::size_t aCount) {
        if (xCount * 2 != x.size() || yCount != y.size() || aCount != a.size() * 2) {
            throw RuntimeExceptionPtr(new RuntimeException());
        }
        for (std::size_t i = 0; i < xCount; ++i) {
            x[2 * i] = static_cast<std::uint8_t>(xUnits[i] & 0xFF);
            x[2 * i + 1] = static_cast<std::uint8_t>(xUnits[i] >> 8);
        }
        for (std::size_t i = 0; i < yCount; ++i) {
            // Every entry names an even A index inside A.
            if (yUnits[i] % 2 != 0 || yUnits[i] + 1u >= a.size()) throw RuntimeExceptionPtr(new RuntimeException());
            y[i] = yUnits[i];
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            a[i] = (static_cast<std::uint32_t>(aUnits[2 * i]) << 16) | aUnits[2 * i + 1];
        }
        for (std::uint8_t block : x) {
            if ((static_cast<std::size_t>(block) << 5) + 31 >= y.size()) throw RuntimeExceptionPtr(new RuntimeException());
        }
    }

    std::uint32_t word(char16_t c) const noexcept {
        return a[y[(static_cast<std::size_t>(x[c >> 6]) << 5) + ((c >> 1) & 0x1F)] + (c & 1u)];
    }
};

const Tables& tables() {
    static const Tables t(detail::kCharacterX, detail::kCharacterXUnits, detail::kCharacterY, detail::kCharacterYUnits,
                          detail::kCharacterA, detail::kCharacterAUnits);
    return t;
}

std::int32_t caseOffset(std::uint32_t w) { return static_cast<std::int32_t>(w) >> 22; }

const detail::CaseException* caseException(char16_t c) {
    const auto* end = detail::kCaseExceptions + detail::kCaseExceptionCount;
    const auto* it = std::lower_bound(detail::kCaseExceptions, end, c,
                                      [](const detail::CaseException& e, char16_t u) { return e.unit < u; });
    return it != end && it->unit == c ? it : nullptr;
}

}  // namespace

Character::~Character() = default;

bool Character::isDigit(char16_t c) { return getType(c) == DECIMAL_DIGIT_NUMBER; }

std::int32_t Character::digit(char16_t c, std::int32_t radix) {
    if (radix < MIN_RADIX || radix > MAX_RADIX) return -1;
    const std::uint32_t w = tables().word(c);
    const std::int32_t d = static_cast<std::int32_t>((c + (w >> 9)) & 0x1F);
    std::int32_t value = -1;
    if ((w & 0x1F) == DECIMAL_DIGIT_NUMBER) {
        value = d;
    } else if ((w & 0xC000) == 0xC000) {
        value = d + 10;
    }
    return value < radix ? value : -1;
}

char16_t Character::toLowerCase(char16_t c) {
    const std::uint32_t w = tables().word(c);
    if ((w & (1u << 21)) == 0) return c;
    if (caseOffset(w) == kCaseOffsetException) {
        const detail::CaseException* e = caseException(c);
        return e != nullptr ? e->lower : c;
    }
    return static_cast<char16_t>(c + caseOffset(w));
}

char16_t Character::toUpperCase(char16_t c) {
    const std::uint32_t w = tables().word(c);
    if ((w & (1u << 20)) == 0) return c;
    if (caseOffset(w) == kCaseOffsetException) {
        const detail::CaseException* e = caseException(c);
        return e != nullptr ? e->upper : c;
    }
    return static_cast<char16_t>(c - caseOffset(w));
}

bool Character::isWhitespace(char16_t c) { return ((tables().word(c) >> 16) & 7) == 4; }

std::int32_t Character::getType(char16_t c) { return static_cast<std::int32_t>(tables().word(c) & 0x1F); }

TOLV_REGISTER_CLASS_AT_LOAD(Character)

}  // namespace tolv::base::java::lang
