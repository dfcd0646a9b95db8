#include <gtest/gtest.h>
#include <utf8.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/DataBufferBytes.h"
#include "support/Failures.h"
#include "support/SmdWriter.h"
#include "tolv/base/java/io/IOException.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/compression/NumberCompressorV2.h"
#include "toolkit/util/holder/CharArrayHolder.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace jio = tolv::base::java::io;
using com::kest::map::tarnel::util::DataBuffer;
using com::kest::map::tarnel::util::DataBufferPtr;
using com::kest::map::tarnel::util::compression::NumberCompressorV2;
using com::kest::map::tarnel::util::holder::CharArrayHolder;
using com::kest::map::tarnel::util::holder::CharArrayHolderPtr;
using velmo::test::bufferOf;
using velmo::test::failureOf;
using Bytes = std::vector<std::uint8_t>;

Bytes contentOf(const DataBufferPtr& b) {
    return Bytes(reinterpret_cast<const std::uint8_t*>(b->data->data),
                 reinterpret_cast<const std::uint8_t*>(b->data->data) + b->getSize());
}

std::u16string unitsOf(const lang::StringPtr& s) { return std::u16string(s->units()); }

struct Coded {
    std::int32_t value;
    Bytes bytes;
};

// The unsigned coding's table, and -1 as the unsigned 0xFFFFFFFF.
const Coded kUnsigned[] = {
    {0, {0x00}},
    {127, {0x7F}},
    {128, {0x81, 0x00}},
    {300, {0x82, 0x2C}},
    {16383, {0xFF, 0x7F}},
    {16384, {0x81, 0x80, 0x00}},
    {2097152, {0x81, 0x80, 0x80, 0x00}},
    {268435456, {0x81, 0x80, 0x80, 0x80, 0x00}},
    {2147483647, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}},
    {-1, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
};

// The zigzag table, with both ends of the covered range.
const Coded kSigned[] = {
    {0, {0x00}},       {-1, {0x01}},       {1, {0x02}},
    {-64, {0x7F}},     {63, {0x7E}},       {64, {0x81, 0x00}},
    {-65, {0x81, 0x01}},
    {-1073741824, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}},
    {1073741823, {0x87, 0xFF, 0xFF, 0xFF, 0x7E}},
};

TEST(NumberCompressorV2Test, UnsignedTableBothWays) {
    for (const Coded& c : kUnsigned) {
        SCOPED_TRACE(c.value);
        DataBufferPtr b(new DataBuffer());
        NumberCompressorV2::writeInt(b, c.value);
        EXPECT_EQ(contentOf(b), c.bytes);
        EXPECT_EQ(velmo::test::SmdWriter::encodeVarint(static_cast<std::uint32_t>(c.value)), c.bytes);
        const DataBufferPtr r = bufferOf(c.bytes);
        EXPECT_EQ(NumberCompressorV2::readInt(r), c.value);
        EXPECT_EQ(r->position, static_cast<std::int32_t>(c.bytes.size()));
    }
}

TEST(NumberCompressorV2Test, SignedTableBothWays) {
    for (const Coded& c : kSigned) {
        SCOPED_TRACE(c.value);
        DataBufferPtr b(new DataBuffer());
        NumberCompressorV2::writeSignedInt(b, c.value);
        EXPECT_EQ(contentOf(b), c.bytes);
        velmo::test::SmdWriter w;
        w.zigzag(c.value);
        EXPECT_EQ(w.bytes(), c.bytes);
        EXPECT_EQ(NumberCompressorV2::readSignedInt(bufferOf(c.bytes)), c.value);
        EXPECT_EQ(NumberCompressorV2::readSignedLong(bufferOf(c.bytes)), c.value);
    }
}

TEST(NumberCompressorV2Test, ReadsOfLongAndShiftedOutForms) {
    struct Case {
        Bytes bytes;
        std::int32_t asInt;
        std::int32_t asSigned;
        std::int32_t consumed;
    };
    const Case cases[] = {
        // Not minimal.
        {{0x80, 0x00}, 0, 0, 2},
        // Six bytes: the first group shifts out of 32 bits.
        {{0x81, 0x80, 0x80, 0x80, 0x80, 0x00}, 0, 0, 6},
        // 0x80000000: the arithmetic shift makes it negative.
        {{0x88, 0x80, 0x80, 0x80, 0x00}, -2147483647 - 1, -1073741824, 5},
        // 0xFFFFFFFF: -1 shifted is -1, complemented 0.
        {{0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, -1, 0, 5},
    };
    for (const Case& c : cases) {
        const DataBufferPtr a = bufferOf(c.bytes);
        EXPECT_EQ(NumberCompressorV2::readInt(a), c.asInt);
        EXPECT_EQ(a->position, c.consumed);
        EXPECT_EQ(NumberCompressorV2::readSignedInt(bufferOf(c.bytes)), c.asSigned);
    }
}

TEST(NumberCompressorV2Test, SixtyFourBitReadsOfTheWritersNumbers) {
    const std::uint64_t unsignedValues[] = {0, 1, 0xFFFFFFFFull, 0x100000000ull, 9223372036854775807ull,
                                            0xFFFFFFFFFFFFFFFFull};
    for (const std::uint64_t v : unsignedValues) {
        SCOPED_TRACE(v);
        velmo::test::SmdWriter w;
        w.varint64(v).raw({0x2A});
        const DataBufferPtr b = bufferOf(w.bytes());
        EXPECT_EQ(static_cast<std::uint64_t>(NumberCompressorV2::readLong(b)), v);
        EXPECT_EQ(b->readByte(), 0x2A);
    }
    // The decoding undoes the mapping within -2^62 .. 2^62 - 1; beyond, the arithmetic shift of
    // the signed value decides: 2^63 - 1 maps to 2^64 - 2, read as -2, shifted -1; -2^63 maps to
    // 2^64 - 1, read as -1, shifted -1 and complemented 0.
    struct Case {
        std::int64_t written;
        std::int64_t read;
    };
    const Case signedValues[] = {
        {0, 0},
        {-1, -1},
        {1, 1},
        {-4294967296LL, -4294967296LL},
        {4294967295LL, 4294967295LL},
        {4611686018427387903LL, 4611686018427387903LL},
        {-4611686018427387904LL, -4611686018427387904LL},
        {9223372036854775807LL, -1},
        {-9223372036854775807LL - 1, 0},
    };
    for (const Case& c : signedValues) {
        SCOPED_TRACE(c.written);
        velmo::test::SmdWriter w;
        w.zigzag64(c.written);
        EXPECT_EQ(NumberCompressorV2::readSignedLong(bufferOf(w.bytes())), c.read);
    }
    // 2^63 - 1 zigzagged is 2^64 - 2: ten bytes, the first 0x81.
    velmo::test::SmdWriter top;
    top.zigzag64(9223372036854775807LL);
    EXPECT_EQ(top.bytes(), (Bytes{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E}));
}

TEST(NumberCompressorV2Test, TextsThroughBothForms) {
    const Bytes e9{0x02, 0xC3, 0xA9};
    const DataBufferPtr a = bufferOf(e9);
    EXPECT_EQ(unitsOf(NumberCompressorV2::readString(a)), u"\u00E9");
    EXPECT_EQ(a->position, 3);
    const CharArrayHolderPtr holder(new CharArrayHolder());
    holder->value = new lang::CharArray(128);
    const lang::CharArrayPtr original = holder->value;
    const DataBufferPtr b = bufferOf(e9);
    EXPECT_EQ(unitsOf(NumberCompressorV2::readString(b, holder)), u"\u00E9");
    EXPECT_EQ(b->position, 3);
    EXPECT_EQ(holder->value.get(), original.get());

    const DataBufferPtr empty = bufferOf({0x00, 0x41});
    EXPECT_EQ(NumberCompressorV2::readString(empty)->length(), 0);
    EXPECT_EQ(empty->position, 1);
    EXPECT_EQ(NumberCompressorV2::readString(bufferOf({0x00}), holder)->length(), 0);

    const DataBufferPtr skip = bufferOf({0x03, 0x41, 0x42, 0x43, 0x07});
    NumberCompressorV2::skipString(skip);
    EXPECT_EQ(skip->position, 4);
}

TEST(NumberCompressorV2Test, TheHandDecoderOnBytesOutsideTheFormat) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"four-byte sequence", {0x04, 0xF0, 0x9F, 0x98, 0x80}, u"\uF600"},
        {"lone continuation", {0x03, 0x41, 0x80, 0x42}, u"AB"},
        {"lone FF", {0x02, 0xFF, 0x43}, u"C"},
        // A lead byte announcing more than the text holds is skipped; what follows decodes.
        {"cut three-byte at the end", {0x03, 0x41, 0xE2, 0x82}, u"A"},
        {"cut two-byte at the end", {0x02, 0x41, 0xC3}, u"A"},
        {"cut four-byte", {0x03, 0xF0, 0x41, 0x42}, u"AB"},
        // No continuation check inside the text.
        {"unchecked continuation", {0x02, 0xC3, 0x41}, u"\u00C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = c.bytes;
        // Bytes behind the text are never part of it.
        bytes.push_back(0xA9);
        bytes.push_back(0xA9);
        const CharArrayHolderPtr holder(new CharArrayHolder());
        const DataBufferPtr b = bufferOf(bytes);
        EXPECT_EQ(unitsOf(NumberCompressorV2::readString(b, holder)), c.text);
        EXPECT_EQ(b->position, static_cast<std::int32_t>(c.bytes.size()));
        // A holder without an array gets one of the text's byte length.
        EXPECT_EQ(holder->value->length, static_cast<std::int32_t>(c.bytes.size()) - 1);
    }
}

// Random texts of BMP characters (no surrogates), decoded by both forms and by utfcpp.
TEST(NumberCompressorV2Test, RandomTextsAgreeWithUtfcpp) {
    std::mt19937 random(52);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> range(0, 3);
    const CharArrayHolderPtr holder(new CharArrayHolder());
    holder->value = new lang::CharArray(4);
    for (int t = 0; t < 300; ++t) {
        std::u16string units;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            const int which = range(random);
            const std::uint32_t top = which == 0 ? 0x7F : which == 1 ? 0x7FF : 0xFFFF;
            char16_t c;
            do {
                c = static_cast<char16_t>(std::uniform_int_distribution<std::uint32_t>(1, top)(random));
            } while (c >= 0xD800 && c <= 0xDFFF);
            units.push_back(c);
        }
        const std::string utf8 = utf8::utf16to8(units);
        ASSERT_EQ(utf8::utf8to16(utf8), units);
        velmo::test::SmdWriter w;
        w.string(utf8).string(utf8);
        const DataBufferPtr b = bufferOf(w.bytes());
        EXPECT_EQ(unitsOf(NumberCompressorV2::readString(b)), units);
        EXPECT_EQ(unitsOf(NumberCompressorV2::readString(b, holder)), units);
        EXPECT_EQ(b->position, b->getSize());
    }
}

TEST(NumberCompressorV2Test, EveryTruncationIsUnexpectedEOF) {
    using Read = std::function<void(const DataBufferPtr&)>;
    struct Case {
        const char* name;
        Bytes bytes;
        Read read;
    };
    const CharArrayHolderPtr holder(new CharArrayHolder());
    const Case cases[] = {
        {"readInt", {0x81, 0x80, 0x80}, [](const DataBufferPtr& b) { NumberCompressorV2::readInt(b); }},
        {"readSignedInt", {0x81}, [](const DataBufferPtr& b) { NumberCompressorV2::readSignedInt(b); }},
        {"readLong", {0xFF, 0xFF}, [](const DataBufferPtr& b) { NumberCompressorV2::readLong(b); }},
        {"readSignedLong", {}, [](const DataBufferPtr& b) { NumberCompressorV2::readSignedLong(b); }},
        {"readString length", {0x83}, [](const DataBufferPtr& b) { NumberCompressorV2::readString(b); }},
        {"readString bytes", {0x04, 0x41, 0x42, 0x43}, [](const DataBufferPtr& b) { NumberCompressorV2::readString(b); }},
        {"hand readString bytes", {0x04, 0x41, 0x42, 0x43},
         [&holder](const DataBufferPtr& b) { NumberCompressorV2::readString(b, holder); }},
        {"skipString bytes", {0x02, 0x41}, [](const DataBufferPtr& b) { NumberCompressorV2::skipString(b); }},
        // A length beyond the int range.
        {"skipString huge", {0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x41}, [](const DataBufferPtr& b) { NumberCompressorV2::skipString(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The array goes on past size with bytes that would end the number.
        Bytes bytes{0x55};
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        const DataBufferPtr b = bufferOf(bytes);
        b->position = b->getSize();
        b->writeByte(0x00);
        b->writeByte(0x00);
        b->setSize(static_cast<std::int32_t>(bytes.size()));
        b->position = 1;
        EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { c.read(b); }), "unexpected EOF");
        EXPECT_EQ(b->position, 1);
    }
}

}  // namespace
