#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/access/Utf8Text.h"
#include "engine/geo/QuerySpaces.h"

namespace {

using com::kest::base::KString;
using com::kest::quor::geo::normalizeQuerySpaces;

std::string normalized(std::string_view text) {
    KString s(text);
    normalizeQuerySpaces(s);
    return std::string(s);
}

// UTF-8 bytes of the inputs from Python's chr(cp).encode().
TEST(QuerySpaces, EveryListedCodePointAndSomeThatStay) {
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"a\x09" "b", "a b"},  // U+0009
        {"a\xC2\xA0" "b", "a b"},  // U+00A0
        {"a\xE2\x80\x82" "b", "a b"},  // U+2002
        {"a\xE2\x80\x83" "b", "a b"},  // U+2003
        {"a\xE2\x80\x84" "b", "a b"},  // U+2004
        {"a\xE2\x80\x85" "b", "a b"},  // U+2005
        {"a\xE2\x80\x86" "b", "a b"},  // U+2006
        {"a\xE2\x80\x87" "b", "a b"},  // U+2007
        {"a\xE2\x80\x88" "b", "a b"},  // U+2008
        {"a\xE2\x80\x89" "b", "a b"},  // U+2009
        {"a\xE2\x80\x8A" "b", "a b"},  // U+200A
        {"a\xE2\x80\xAF" "b", "a b"},  // U+202F
        {"a\xE2\x81\x9F" "b", "a b"},  // U+205F
        {"a\xE2\x90\xA0" "b", "a b"},  // U+2420
        {"a\xE3\x80\x80" "b", "a b"},  // U+3000
        {"a\xEF\xBB\xBF" "b", "a b"},  // U+FEFF
        {"a\xC2\xAD" "b", "a-b"},  // U+00AD
        {"a\xD6\x8A" "b", "a-b"},  // U+058A
        {"a\xE2\x80\x90" "b", "a-b"},  // U+2010
        {"a\xE2\x80\x91" "b", "a-b"},  // U+2011
        {"a\xE2\x80\x93" "b", "a-b"},  // U+2013
        {"a\xE2\x80\x94" "b", "a-b"},  // U+2014
        {"a\xE2\x80\xA7" "b", "a-b"},  // U+2027
        {"a\xE2\x81\x92" "b", "a-b"},  // U+2052
        {"a\xE2\x81\xBB" "b", "a-b"},  // U+207B
        {"a\xE2\x82\x8B" "b", "a-b"},  // U+208B
        {"a\xE2\x88\x92" "b", "a-b"},  // U+2212
        {"a\xEF\xB9\xA3" "b", "a-b"},  // U+FE63
        {"a\xEF\xBC\x8D" "b", "a-b"},  // U+FF0D
        {"a\xEF\xB9\x94" "b", "a;b"},  // U+FE54
        {"a\xEF\xBC\x9B" "b", "a;b"},  // U+FF1B
        {"a\xE2\x80\x80" "b", "a\xE2\x80\x80" "b"},  // U+2000
        {"a\xE2\x80\x81" "b", "a\xE2\x80\x81" "b"},  // U+2001
        {"a\xE2\x80\x92" "b", "a\xE2\x80\x92" "b"},  // U+2012
        {"a\xE2\x80\x95" "b", "a\xE2\x80\x95" "b"},  // U+2015
        {"a\xE4\xB8\xAD" "b", "a\xE4\xB8\xAD" "b"},  // U+4E2D
        {"a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80" "b"},  // U+1F600
        {"a\x20" "b", "a\x20" "b"},  // U+0020
        {"a\xC3\xA4" "b", "a\xC3\xA4" "b"},  // U+00E4
    };
    for (const auto& r : rows) EXPECT_EQ(normalized(r.in), r.out) << r.in;
}

TEST(QuerySpaces, MalformedBytesAreCopiedUnchanged) {
    const struct {
        std::string in;
    } rows[] = {
        {"a\xA0" "b"},           // stray continuation byte, not U+00A0
        {"a\x80\x80"},           // two continuation bytes
        {"a\xE2\x80"},           // cut at the end
        {"\xE2\x80\x93\xE2\x80"},  // an en dash, then a cut sequence: only the dash is mapped
        {"a\xC0\xA0" "b"},       // overlong blank
        {"a\xE0\x80\xA0" "b"},   // overlong blank in three bytes
        {"a\xED\xA0\x80" "b"},   // surrogate
        {"a\xF4\x90\x80\x80" "b"},  // beyond U+10FFFF
        {"a\xF5\x80\x80\x80"},   // invalid lead byte
        {"\xC2"},                // lead byte alone
    };
    for (const auto& r : rows) {
        const std::string expected = r.in.rfind("\xE2\x80\x93", 0) == 0 ? "-" + r.in.substr(3) : r.in;
        // An exactly sized heap copy, so a read past the end shows under ASan.
        const std::unique_ptr<char[]> exact(new char[r.in.size()]);
        std::memcpy(exact.get(), r.in.data(), r.in.size());
        EXPECT_EQ(normalized(std::string_view(exact.get(), r.in.size())), expected);
    }
    EXPECT_EQ(normalized(""), "");
}

// Expected bytes from Python's chr(cp).encode().
TEST(Utf8Append, WritesOneToFourBytes) {
    using com::kest::quor::access::utf8Append;
    const struct {
        std::uint32_t codePoint;
        const char* bytes;
    } rows[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, ""},
    };
    for (const auto& r : rows) {
        char buffer[8] = {};
        char* end = utf8Append(r.codePoint, buffer);
        EXPECT_EQ(std::string(buffer, end), r.bytes) << std::hex << r.codePoint;
    }
}

}  // namespace

namespace {

std::string cut(std::string text) {
    KString s(text);
    com::kest::quor::geo::cutQuery(s);
    return std::string(s);
}

}  // namespace

// A query keeps its first 1,024 bytes, less a well-formed sequence those would split; a malformed
// byte counts as one character.
TEST(CutQuery, KeepsWholeCharactersOfTheFirstKilobyte) {
    const std::string a1023(1023, 'a');
    const struct {
        std::string text;
        std::size_t kept;
    } rows[] = {
        {std::string(1024, 'a'), 1024},
        {std::string(1025, 'a'), 1024},
        {a1023 + "\xC3\xA9", 1023},           // "é" would end at byte 1025
        {a1023 + "b\xC3\xA9", 1024},
        {std::string(1022, 'a') + "\xE2\x80\x83" "b", 1022},  // a three-byte blank
        {std::string(1021, 'a') + "\xE2\x80\x83" "b", 1024},
        {a1023 + "\xC3" "b", 1024},           // a cut sequence: one byte, then "b" is left out
        {a1023 + "\x80\x80", 1024},           // stray continuation bytes count one each
        {"", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.size());
        EXPECT_EQ(cut(row.text), row.text.substr(0, row.kept));
    }
}
