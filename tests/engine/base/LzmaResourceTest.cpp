#include "engine/base/LzmaResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/LzmaAloneWriter.h"

namespace com::kest::quor::base {
namespace {

using com::kest::base::KString;
using velmo::testsupport::LzmaAloneOptions;
using velmo::testsupport::writeLzmaAlone;

constexpr int kOk = 0;
constexpr int kMemory = 2;
constexpr int kUnsupported = 4;
constexpr int kInputEof = 6;

// Text of lowercase words: no 'Z' and no zero byte, so untouched bytes are recognisable.
std::string sampleText(std::size_t n, std::uint32_t seed) {
    std::string s;
    std::uint32_t x = seed;
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        s.push_back((x >> 16) % 7 == 0 ? ' ' : static_cast<char>('a' + (x >> 8) % 26));
    }
    return s;
}

std::vector<unsigned char> blockOf(const std::string& text, LzmaAloneOptions options = {}) {
    return writeLzmaAlone(text.data(), text.size(), options);
}

int decode(KString& out, const std::vector<unsigned char>& block) {
    return lzmaDecompressToString(out, block.data(), static_cast<std::uint32_t>(block.size()));
}

TEST(LzmaResource, RoundTripsWithAndWithoutEndMark) {
    const std::string text = sampleText(6100, 1);
    for (bool endMark : {false, true}) {
        KString out;
        EXPECT_EQ(decode(out, blockOf(text, {endMark, 0})), kOk);
        EXPECT_EQ(out.size(), 6100u);
        EXPECT_EQ(std::string(out), text);
    }
}

TEST(LzmaResource, HighSizeWordIsIgnored) {
    const std::string text = sampleText(6100, 2);
    KString out;
    EXPECT_EQ(decode(out, blockOf(text, {false, 0x00010001u})), kOk);
    EXPECT_EQ(std::string(out), text);
}

TEST(LzmaResource, ReusesTheText) {
    const std::string big = sampleText(6100, 3);
    const std::string small = sampleText(100, 4);
    KString out("previous contents");
    EXPECT_EQ(decode(out, blockOf(big)), kOk);
    EXPECT_EQ(std::string(out), big);
    EXPECT_EQ(decode(out, blockOf(small)), kOk);
    EXPECT_EQ(std::string(out), small);
    EXPECT_EQ(decode(out, blockOf(big)), kOk);
    EXPECT_EQ(std::string(out), big);
}

// Decoded bytes match the original up to some point, and from there on the text keeps what it held.
void expectDecodedPrefixThen(const KString& out, const std::string& original, char kept) {
    ASSERT_EQ(out.size(), original.size());
    std::size_t k = 0;
    while (k < out.size() && out[k] == original[k]) ++k;
    EXPECT_LT(k, out.size()) << "a truncated block cannot decode everything";
    for (std::size_t i = k; i < out.size(); ++i) ASSERT_EQ(out[i], kept) << i;
}

TEST(LzmaResource, TruncatedBlockStopsAtItsEnd) {
    const std::string text = sampleText(6100, 5);
    const std::vector<unsigned char> whole = blockOf(text);
    // An exactly sized heap copy, so that the sanitizer build reports any read past it.
    const std::size_t n = 13 + (whole.size() - 13) / 2;
    std::unique_ptr<unsigned char[]> truncated(new unsigned char[n]);
    std::copy(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n), truncated.get());

    KString grown;
    EXPECT_EQ(lzmaDecompressToString(grown, truncated.get(), static_cast<std::uint32_t>(n)), kInputEof);
    expectDecodedPrefixThen(grown, text, '\0');

    KString prefilled(6100, 'Z');
    EXPECT_EQ(lzmaDecompressToString(prefilled, truncated.get(), static_cast<std::uint32_t>(n)), kInputEof);
    expectDecodedPrefixThen(prefilled, text, 'Z');

    // Only the header: nothing decodes.
    KString headerOnly;
    EXPECT_EQ(lzmaDecompressToString(headerOnly, truncated.get(), 13), kInputEof);
    EXPECT_EQ(headerOnly, KString(6100, '\0'));
}

TEST(LzmaResource, BadPropertiesByte) {
    std::vector<unsigned char> block = blockOf(sampleText(500, 6));
    block[0] = 225;  // lc, lp and pb code only 0 to 224
    KString out;
    EXPECT_EQ(decode(out, block), kUnsupported);
    EXPECT_EQ(out.size(), 500u);
}

TEST(LzmaResource, ShortBlockLeavesTheTextAlone) {
    const std::vector<unsigned char> block = blockOf(sampleText(50, 7));
    KString out("untouched");
    for (std::uint32_t length : {0u, 5u, 12u}) {
        EXPECT_EQ(lzmaDecompressToString(out, block.data(), length), kInputEof) << length;
        EXPECT_EQ(out, "untouched");
    }
}

// A size field of 0xFFFFFFFF bytes in a 13-byte block: a text that large cannot be had. The
// decoder's memory error comes back and nothing is thrown.
TEST(LzmaResource, HugeSizeGivesTheMemoryError) {
    const unsigned char block[] = {0x5d, 0x00, 0x00, 0x01, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00};
    KString out("untouched");
    int result = -1;
    EXPECT_NO_THROW(result = lzmaDecompressToString(out, block, sizeof block));
    EXPECT_EQ(result, kMemory);
    EXPECT_EQ(out, "untouched");
    // The allocator still serves the next block.
    EXPECT_EQ(decode(out, blockOf(sampleText(300, 8))), kOk);
    EXPECT_EQ(std::string(out), sampleText(300, 8));
}

}  // namespace
}  // namespace com::kest::quor::base
