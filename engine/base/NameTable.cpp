#include "engine/base/NameTable.h"

#include <charconv>
#include <cmath>

#include "base/Saturate.h"

namespace com::kest::quor::base {

using com::kest::base::saturatingCast;

NameKind nameKindOf(std::int32_t kindWord) {
    switch (kindWord) {
        case kindWordUnsigned: return nameKindUnsigned;
        case kindWordSigned: return nameKindSigned;
        case kindWordFloating: return nameKindFloating;
        default: return kindWord >= 0 ? nameKindText : nameKindInvalid;
    }
}

namespace {

// 2^n for n below 32, 0 from 32 on.
double powerOfTwo(std::uint32_t n) { return n >= 32 ? 0.0 : static_cast<double>(std::uint64_t{1} << n); }

}  // namespace

std::int32_t NameTable::intValue(std::uint32_t k) const {
    switch (kind()) {
        case nameKindSigned:
            return saturatingCast<std::int32_t>(static_cast<double>(k) * scale + static_cast<double>(static_cast<std::int32_t>(thirdWord)));
        case nameKindUnsigned: return static_cast<std::int32_t>(unsignedValue(k));
        case nameKindFloating: return saturatingCast<std::int32_t>(doubleValue(k));
        default: return 0;
    }
}

std::uint32_t NameTable::unsignedValue(std::uint32_t k) const {
    switch (kind()) {
        case nameKindUnsigned:
            return saturatingCast<std::uint32_t>(static_cast<double>(k) * scale + static_cast<double>(static_cast<std::int32_t>(thirdWord)));
        case nameKindSigned: return static_cast<std::uint32_t>(intValue(k));
        case nameKindFloating: return saturatingCast<std::uint32_t>(doubleValue(k));
        default: return 0;
    }
}

double NameTable::doubleValue(std::uint32_t k) const {
    switch (kind()) {
        case nameKindFloating: {
            // Mantissa bits below, exponent bits above; a width above the entry's wraps to a huge c.
            const std::uint32_t c = entryWidth - secondWord;
            const std::uint32_t d = c >= 32 ? 0 : k >> c;
            const std::uint32_t f = c >= 32 ? k : k & ((std::uint32_t{1} << c) - 1);
            const double twoD = powerOfTwo(d);
            return (static_cast<double>(f) + (d > 0 ? twoD - 1.0 : 0.0)) * twoD * scale + floatingOffset;
        }
        case nameKindSigned: return static_cast<double>(intValue(k));
        case nameKindUnsigned: return static_cast<double>(unsignedValue(k));
        default: return 0.0;
    }
}

com::kest::base::KString NameTable::numberText(std::uint32_t k) const {
    char buffer[32];
    std::to_chars_result r{buffer, std::errc()};
    switch (kind()) {
        case nameKindSigned: r = std::to_chars(buffer, buffer + sizeof buffer, intValue(k)); break;
        case nameKindUnsigned: r = std::to_chars(buffer, buffer + sizeof buffer, unsignedValue(k)); break;
        case nameKindFloating:
            r = std::to_chars(buffer, buffer + sizeof buffer, doubleValue(k), std::chars_format::general, 17);
            break;
        default: break;
    }
    return com::kest::base::KString(buffer, r.ptr);
}

}  // namespace com::kest::quor::base
