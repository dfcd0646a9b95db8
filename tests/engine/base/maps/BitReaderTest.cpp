#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/base/BitReader.h"
#include "support/BitWriter.h"
#include "support/MapImageWriter.h"

namespace {

using com::kest::quor::base::BitReader;
namespace ts = velmo::testsupport;

class BitReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 rng(11);
        bytes_.resize(40000);
        for (auto& b : bytes_) b = static_cast<unsigned char>(rng());
        path_ = dir_.file("random.kvdf");
        ts::writeMapFile(path_, bytes_);
        reader_ = std::make_unique<BitReader>(path_.c_str(), 0, bytes_.size());
        reader_->reopen();
    }
    std::uint64_t expected(std::uint64_t bit, unsigned n) const {
        return ts::referenceBits(bytes_.data(), bytes_.size(), bit, n);
    }

    ts::TempDir dir_;
    std::string path_;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<BitReader> reader_;
};

TEST_F(BitReaderTest, ReadBitsEveryWidthAndOffset) {
    // Starts in the middle of a block and where a field crosses the first block boundary.
    for (std::uint32_t byte : {100u, 1019u, 1020u, 1021u, 1022u, 1023u, 30000u}) {
        for (std::uint32_t o = 0; o < 8; ++o) {
            for (std::uint32_t n = 0; n <= 32; ++n) {
                const std::uint32_t at = byte * 8 + o;
                reader_->setPosition(at);
                ASSERT_EQ(reader_->readBits(n), expected(at, n)) << "byte " << byte << " o " << o << " n " << n;
                ASSERT_EQ(reader_->position(), at + n);
            }
        }
    }
}

TEST_F(BitReaderTest, EdgeWidths) {
    reader_->setPosition(8 * 50 + 1);
    const std::uint32_t w = (std::uint32_t{bytes_[50]} << 24) | (std::uint32_t{bytes_[51]} << 16) |
                            (std::uint32_t{bytes_[52]} << 8) | bytes_[53];
    EXPECT_EQ(reader_->readBits(32), ((w & 0x7FFFFFFFu) << 1) | (bytes_[54] >> 7u));
    reader_->setPosition(8 * 60 + 7);
    EXPECT_EQ(reader_->readBits(1), bytes_[60] & 1u);
    EXPECT_EQ(reader_->position(), 8u * 61);
    EXPECT_EQ(reader_->readBit(), bytes_[61] >> 7u);

    // A corrupt width above 32: the field's low 32 bits, and the full advance.
    reader_->setPosition(8 * 70 + 3);
    EXPECT_EQ(reader_->readBits(40), expected(8 * 70 + 3, 40) & 0xFFFFFFFFu);
    EXPECT_EQ(reader_->position(), 8u * 70 + 3 + 40);
    reader_->setPosition(8 * 70);
    reader_->readBits(0xFFFFFFFFu);
    EXPECT_EQ(reader_->position(), 8u * 70 - 1);
}

TEST_F(BitReaderTest, ByteReadsIgnoreTheBitOffset) {
    reader_->setPosition(8 * 200 + 5);
    EXPECT_EQ(reader_->readByte(), bytes_[200]);
    EXPECT_EQ(reader_->position(), 8u * 201 + 5);
    reader_->setPosition(8 * 1023 + 3);
    EXPECT_EQ(reader_->readUInt16(), (std::uint32_t{bytes_[1023]} << 8) | bytes_[1024]);
    reader_->setPosition(8 * 300 + 1);
    EXPECT_EQ(reader_->readUInt32(), expected(8 * 300, 32));
    reader_->setPosition(8 * 400 + 6);
    EXPECT_EQ(reader_->readInt32(), std::uint32_t{bytes_[400]} | (std::uint32_t{bytes_[401]} << 8) |
                                        (std::uint32_t{bytes_[402]} << 16) | (std::uint32_t{bytes_[403]} << 24));
    EXPECT_EQ(reader_->position(), 8u * 404 + 6);
}

TEST_F(BitReaderTest, ReadBytesCopiesMasksAndCounts) {
    for (const auto& [start, n] : {std::pair<std::uint32_t, std::uint32_t>{8 * 10 + 3, 21}, {8 * 1020 + 5, 64},
                                   {8 * 7, 16}, {8 * 500 + 1, 40000 * 2}, {8 * 33 + 7, 1}}) {
        std::vector<unsigned char> buffer(n / 8 + 2, 0xFF);
        reader_->setPosition(start);
        const std::uint32_t ones = reader_->readBytes(buffer.data(), n);
        std::uint32_t expectedOnes = 0;
        for (std::uint32_t i = 0; i < n / 8; ++i) {
            ASSERT_EQ(buffer[i], expected(start + 8 * i, 8)) << "start " << start << " byte " << i;
        }
        const std::uint32_t rest = n % 8;
        EXPECT_EQ(buffer[n / 8], rest == 0 ? 0u : expected(start + n - rest, rest) << (8 - rest));
        for (std::uint32_t i = 0; i < n; ++i) expectedOnes += static_cast<std::uint32_t>(expected(start + i, 1));
        EXPECT_EQ(ones, expectedOnes);
        EXPECT_EQ(reader_->position(), start + n);
    }
}

TEST_F(BitReaderTest, ReadStringAcrossBlocks) {
    reader_->setPosition(8 * 1000);
    const char* text = reader_->readString(2000);
    EXPECT_EQ(std::memcmp(text, bytes_.data() + 1000, 2000), 0);
    EXPECT_EQ(text[2000], 0);
    EXPECT_EQ(reader_->position(), 8u * 3000);
    com::kest::base::KString s;
    reader_->setPosition(8 * 5000);
    reader_->readStringInto(1500, s);
    EXPECT_EQ(s, com::kest::base::KString(reinterpret_cast<const char*>(bytes_.data()) + 5000, 1500));
    reader_->readStringInto(10, s);
    EXPECT_EQ(s, com::kest::base::KString(reinterpret_cast<const char*>(bytes_.data()) + 6500, 10));
}

TEST_F(BitReaderTest, ReopenBelowTheLimitIsRefused) {
    reader_->setPosition(5);
    EXPECT_TRUE(reader_->isOpen());
    try {
        reader_->reopen();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unnecessary try of reopening bitreader!");
    }
    // A closed file is reopened by the next read, also at bit 0.
    reader_->close();
    reader_->setPosition(0);
    EXPECT_EQ(reader_->readBits(8), bytes_[0]);
    EXPECT_TRUE(reader_->isOpen());
    EXPECT_EQ(reader_->openLimit(), 0xFFFFFFFFu);
}

}  // namespace
