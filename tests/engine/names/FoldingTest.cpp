#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/access/UnicodeFolding.h"
#include "engine/base/NameMatching.h"
#include "engine/base/RegexMatcher.h"
#include "engine/names/FoldHelpers.h"

namespace {

using namespace com::kest::quor::access;
using com::kest::base::KString;
using names_test::ascii;
using names_test::plain;
using names_test::utf8;

struct FoldCase {
    const char* text;
    const char* plain;
    const char* ascii;
};

// Expected forms worked out by hand from the folding rules (Unicode 5.1.0 data).
const FoldCase foldCases[] = {
    {"Straße", "strasse", "strasse"},
    {"STRASSE", "strasse", "strasse"},
    {"Ærø", "ærø", "aero"},
    {"Łódź", "łodz", "lodz"},
    {"Œuvre", "œuvre", "oeuvre"},
    {"\u1E9E", "ß", "ss"},
    {"\u01A6", "\u0280", "yr"},
    {"\u0280", "\u0280", "r"},
    {"\u01F6", "\u0195", "\u0195"},
    {"\u2C6F", "\u0250", "\u0250"},
    {"Saint-Étienne", "saintetienne", "saintetienne"},
    {"St. Pölten", "stpolten", "stpolten"},
    {"AT&T", "at&t", "at&t"},
    {"\u01C4\u01C6", "dzdz", "dzdz"},
    {"\u01C5", "\u01C5", "\u01C5"},
    {"\u1F88", "\u1F88", "\u1F88"},
    {"ЙЁ", "ие", "ие"},
    {"Άς", "ας", "ας"},
    {"北京市", "", ""},
    {"٣３Ⅻ²", "٣３Ⅻ", "٣３Ⅻ"},
    {"\xB5", "μ", "μ"},
    {"\xF8\xFC", "øu", "ou"},
    {"\xF4\x90\x80\x80", "", ""},
    {"ÄÅÀ\u212BＡ", "aaaaa", "aaaaa"},
    {"Çİı\U0001D6A4", "ciii", "ciii"},
    {"ÆØĐŁŒ", "æøđłœ", "aeodloe"},
    {"ﬁﬃ", "fiffi", "fiffi"},
    {"µ\u212A\u2126ſϐ", "μkωsβ", "μkωsβ"},
    {"\u210C\u210E\U0001D400", "hha", "hha"},
    {"\u10A0\u0531\u0587", "\u2D00\u0561\u0565\u0582", "\u2D00\u0561\u0565\u0582"},
    {"\u10D0\u13A0", "", ""},
    {"ªº\u1D62\u207F\u2C7C", "aoinj", "aoinj"},
    {"\u2107\u210F\U0001D6A5", "\u025B\u0127\u0237", "ehj"},
    {"ĿŉĲ", "lnij", "lnij"},
    {"\u1D00þ", "\u1D00þ", "\u1D00þ"},
};

TEST(Folding, EdgeCasesInBothFoldings) {
    for (const FoldCase& c : foldCases) {
        EXPECT_EQ(plain(c.text), c.plain) << c.text;
        EXPECT_EQ(ascii(c.text), c.ascii) << c.text;
    }
}

TEST(Folding, PlainFoldingIsNotIdempotentOnCapitalSharpS) {
    EXPECT_EQ(plain(plain("\u1E9E")), "ss");
    EXPECT_EQ(ascii(ascii("\u01F6")), "hv");
    EXPECT_EQ(ascii(ascii("\u2C6F")), "a");
}

TEST(Folding, EmptyRangeSetsPositionToZero) {
    unsigned char buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    std::uint32_t position = 7;
    EXPECT_TRUE(foldUtf8Range("x", 0, buffer, position));
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(buffer[0], 0xAA);
}

TEST(Folding, CodePointCallsAppendAtThePosition) {
    unsigned char buffer[8] = {};
    std::uint32_t position = 1;
    foldCodePoint(0x00C6, buffer, position);       // Æ -> æ
    foldCodePointAscii(0x00C6, buffer, position);  // Æ -> ae
    foldCodePoint(0x3000, buffer, position);       // ideographic space -> nothing
    ASSERT_EQ(position, 5u);
    EXPECT_EQ(std::memcmp(buffer + 1, "\xC3\xA6" "ae", 4), 0);
}

// The counts the table generator checks, over every value the decoder can produce.
TEST(Folding, TableCountsOverEveryDecodableValue) {
    int nonEmpty = 0;
    int severalCodePoints = 0;
    int differing = 0;
    for (std::uint32_t c = 0; c <= 0x1FFFFF; ++c) {
        unsigned char p[8];
        unsigned char a[8];
        std::uint32_t pn = 0;
        std::uint32_t an = 0;
        foldCodePoint(c, p, pn);
        foldCodePointAscii(c, a, an);
        if (pn == 0 && an == 0) continue;
        ASSERT_LT(c, 0x30000u);
        const std::uint32_t sourceBytes = c < 0x100 ? 1 : static_cast<std::uint32_t>(utf8(c).size());
        for (auto [bytes, n] : {std::pair{p, pn}, std::pair{a, an}}) {
            ASSERT_LE(n, 4u) << c;
            ASSERT_LE(n, 2 * sourceBytes) << c;
            Utf8Reader reader(bytes, bytes + n);
            int count = 0;
            while (!reader.atEnd()) {
                reader.next();
                ++count;
            }
            ASSERT_LE(count, 3) << c;
            if (bytes == p && count > 1) ++severalCodePoints;
        }
        if (pn != 0) ++nonEmpty;
        if (pn != an || std::memcmp(p, a, pn) != 0) ++differing;
    }
    EXPECT_EQ(nonEmpty, 3785);
    EXPECT_EQ(severalCodePoints, 24);
    EXPECT_EQ(differing, 269);
}

struct DecodeCase {
    std::vector<unsigned char> bytes;
    std::vector<std::uint32_t> codePoints;
};

// One row per lead-byte class, then sequences cut off by the range end.
const DecodeCase decodeCases[] = {
    {{0x41}, {0x41}},
    {{0x00}, {0x00}},
    {{0x80}, {0x80}},
    {{0xBF, 0x41}, {0xBF, 0x41}},
    {{0xC3, 0xA4}, {0xE4}},
    {{0xC0, 0x80}, {0x00}},
    {{0xC3, 0x41}, {0xC1}},
    {{0xE2, 0x82, 0xAC}, {0x20AC}},
    {{0xED, 0xA0, 0x80}, {0xD800}},
    {{0xF0, 0x9F, 0x98, 0x80}, {0x1F600}},
    {{0xF7, 0xBF, 0xBF, 0xBF}, {0x1FFFFF}},
    {{0xF8, 0xFF}, {0xF8, 0xFF}},
    {{0xC3}, {0xC3}},
    {{0x61, 0xE2, 0x82}, {0x61, 0xE2, 0x82}},
    {{0xF0, 0xC3, 0xA4}, {0xF0, 0xC3, 0xA4}},
};

TEST(Utf8Reader, DecodesEachLeadClassAndNeverReadsPastTheEnd) {
    for (const DecodeCase& c : decodeCases) {
        // Exactly sized, so the sanitizer build sees any read past the end.
        auto bytes = std::make_unique<unsigned char[]>(c.bytes.size());
        std::memcpy(bytes.get(), c.bytes.data(), c.bytes.size());
        Utf8Reader reader(bytes.get(), bytes.get() + c.bytes.size());
        std::vector<std::uint32_t> decoded;
        while (!reader.atEnd()) decoded.push_back(reader.next());
        EXPECT_EQ(decoded, c.codePoints) << "row starting " << int(c.bytes[0]);
    }
}

TEST(Folding, CutSequenceFoldsWithinTwiceItsBytes) {
    const unsigned char tail[] = {'a', 0xDF};  // a cut two-byte lead reads as U+00DF
    auto bytes = std::make_unique<unsigned char[]>(2);
    std::memcpy(bytes.get(), tail, 2);
    unsigned char out[6];
    std::uint32_t n = 0;
    foldUtf8Range(reinterpret_cast<const char*>(bytes.get()), 2, out, n);
    EXPECT_EQ(std::string(out, out + n), "ass");
}

TEST(FoldUtf8, ScratchIsReusedAndReplacedWhenTooSmall) {
    FoldScratch scratch(0);
    KString out;
    foldUtf8(scratch, std::string(100, 'A'), out, 0);
    EXPECT_EQ(out, std::string(100, 'a').c_str());
    EXPECT_EQ(scratch.capacity(), 100u);
    const unsigned char* after100 = scratch.data();
    foldUtf8(scratch, "Zehn Bytes", out, 0);
    EXPECT_EQ(out, "zehnbytes");
    EXPECT_EQ(scratch.data(), after100);
    EXPECT_EQ(scratch.capacity(), 100u);
    foldUtf8(scratch, std::string(200, 'B'), out, 0);
    EXPECT_EQ(out.size(), 200u);
    EXPECT_EQ(scratch.capacity(), 200u);
    EXPECT_EQ(scratch.capacity() * FoldScratch::bytesPerSourceByte, 600u);
}

TEST(FoldUtf8, VariantWordPicksTheFolding) {
    FoldScratch scratch;
    EXPECT_EQ(scratch.capacity(), 1023u);
    KString out;
    foldUtf8(scratch, "Ærø", out, 1280447999u);
    EXPECT_EQ(out, "ærø");
    foldUtf8(scratch, "Ærø", out, 1280448000u);
    EXPECT_EQ(out, "aero");
    foldUtf8(scratch, "Ærø", out, 0xFFFFFFFFu);
    EXPECT_EQ(out, "aero");
    foldUtf8(scratch, "Ærø", out, 0);
    EXPECT_EQ(out, "ærø");
}

TEST(FoldText, WorksInPlaceThroughTheGlobalScratch) {
    using com::kest::quor::base::foldText;
    KString text = "Straße Nr. 5";
    foldText(text, text, 0);
    EXPECT_EQ(text, "strassenr5");
    KString long_(3000, 'X');
    foldText(long_, long_, 0xFFFFFFFFu);
    EXPECT_EQ(long_, KString(3000, 'x'));
    EXPECT_EQ(com::kest::quor::base::globalRegexMatcher().scratch().capacity(), 3000u);
    KString out;
    foldText("Łódź", out, 1280447999u);
    EXPECT_EQ(out, "łodz");
    foldText("Łódź", out, 1280448000u);
    EXPECT_EQ(out, "lodz");
}

TEST(FoldText, AlternateFoldingLeavesTheGlobalMatcherAlone) {
    using namespace com::kest::quor::base;
    RegexMatcher& global = globalRegexMatcher();
    ASSERT_TRUE(global.compile("^berlin", 0));
    const std::uint32_t capacity = global.scratch().capacity();
    KString out;
    const std::string longText(5000, 'Q');
    foldTextAlt(longText, out, 0xFFFFFFFFu);
    EXPECT_EQ(out.size(), 5000u);
    foldTextAlt("Œuvre", out, 0xFFFFFFFFu);
    EXPECT_EQ(out, "oeuvre");
    KString same = "Ærø";
    foldTextAlt(same, same, 0);
    EXPECT_EQ(same, "ærø");
    EXPECT_TRUE(global.compiled());
    EXPECT_EQ(global.scratch().capacity(), capacity);
    EXPECT_EQ(global.match("berlin mitte"), 0);
    EXPECT_EQ(global.match("bremen"), -1);
}

}  // namespace
