#include "toolkit/feature/smd/NameFold.h"

#include <cstdint>

#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace com::kest::map::tarnel::feature::smd {

namespace lang = ::tolv::base::java::lang;

namespace {

struct FoldPair {
    char16_t from;
    char16_t to;
    char16_t replacement;
};

// Source range (from .. to) and its replacement.
constexpr FoldPair kFoldPairs[] = {
    {0x005E, 0x005E, 0x0020}, {0x005F, 0x005F, 0x0020}, {0x0060, 0x0060, 0x0020}, {0x00A0, 0x00A0, 0x0020},
    {0x00A8, 0x00A8, 0x0020}, {0x00AA, 0x00AA, 0x0061}, {0x00AF, 0x00AF, 0x0020}, {0x00B2, 0x00B2, 0x0032},
    {0x00B3, 0x00B3, 0x0033}, {0x00B4, 0x00B4, 0x0020}, {0x00B5, 0x00B5, 0x03BC}, {0x00B8, 0x00B8, 0x0020},
    {0x00B9, 0x00B9, 0x0031}, {0x00BA, 0x00BA, 0x006F}, {0x00BC, 0x00BC, 0x0031}, {0x00BD, 0x00BD, 0x0031},
    {0x00BE, 0x00BE, 0x0033}, {0x00C0, 0x00C5, 0x0041}, {0x00C7, 0x00C7, 0x0043}, {0x00C8, 0x00CB, 0x0045},
    {0x00CC, 0x00CF, 0x0049}, {0x00D1, 0x00D1, 0x004E}, {0x00D2, 0x00D6, 0x004F}, {0x00D9, 0x00DC, 0x0055},
    {0x00DD, 0x00DD, 0x0059}, {0x00E0, 0x00E5, 0x0061}, {0x00E7, 0x00E7, 0x0063}, {0x00E8, 0x00EB, 0x0065},
    {0x00EC, 0x00EF, 0x0069}, {0x00F1, 0x00F1, 0x006E}, {0x00F2, 0x00F6, 0x006F}, {0x00F9, 0x00FC, 0x0075},
    {0x00FD, 0x00FD, 0x0079}, {0x015F, 0x015F, 0x0073},
};

std::array<char16_t, 1024> buildFoldMap() {
    std::array<char16_t, 1024> map{};
    for (std::size_t u = 0; u < map.size(); ++u) map[u] = static_cast<char16_t>(u);
    for (const FoldPair& p : kFoldPairs) {
        for (char16_t u = p.from; u <= p.to; ++u) map[u] = p.replacement;
    }
    for (std::size_t u = 0; u < map.size(); ++u) {
        const char16_t lower = lang::Character::toLowerCase(static_cast<char16_t>(u));
        map[u] = lower < map.size() ? map[lower] : lang::Character::toLowerCase(map[u]);
    }
    map[u'#'] = u' ';
    map[u'-'] = u' ';
    map[u'/'] = u' ';
    return map;
}

}  // namespace

const std::array<char16_t, 1024>& nameFoldMap() {
    static const std::array<char16_t, 1024> map = buildFoldMap();
    return map;
}

lang::StringPtr foldName(const lang::StringPtr& text) {
    const std::array<char16_t, 1024>& map = nameFoldMap();
    const std::int32_t n = text->length();
    const lang::CharArrayPtr units(new lang::CharArray(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const char16_t u = text->charAt(i);
        (*units)[i] = u < map.size() ? map[u] : u;
    }
    return lang::StringPtr(new lang::String(units));
}

}  // namespace com::kest::map::tarnel::feature::smd
