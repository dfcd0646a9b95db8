#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/DataBufferBytes.h"
#include "support/Failures.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/io/DataReader.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace jio = tolv::base::java::io;
using com::kest::map::tarnel::util::DataBuffer;
using com::kest::map::tarnel::util::DataBufferPtr;
using com::kest::map::tarnel::util::io::DataReader;
using com::kest::map::tarnel::util::io::DataReaderPtr;
using velmo::test::bufferOf;
using velmo::test::MemoryReader;
using velmo::test::MemoryReaderPtr;
using velmo::test::failureOf;

std::vector<std::uint8_t> bytesOf(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string eof() { return "unexpected EOF"; }

TEST(DataBufferTest, GrowsByDoublingKeepingTheValidBytes) {
    DataBufferPtr b(new DataBuffer());
    EXPECT_EQ(b->capacity(), 16);
    for (int i = 0; i < 17; ++i) b->writeByte(i);
    EXPECT_EQ(b->capacity(), 32);
    EXPECT_EQ(b->getSize(), 17);

    DataBufferPtr c = bufferOf({1, 2, 3});
    c->ensureSize(100);
    EXPECT_EQ(c->capacity(), 128);
    EXPECT_EQ(c->getSize(), 100);
    EXPECT_EQ(c->data->data[0], 1);
    EXPECT_EQ(c->data->data[2], 3);
}

TEST(DataBufferTest, CapacityZeroGrowsToSixteenOrTheRequest) {
    struct Case {
        std::int32_t request;
        std::int32_t capacity;
    };
    for (const Case c : {Case{1, 16}, Case{16, 16}, Case{17, 17}, Case{40, 40}}) {
        SCOPED_TRACE(c.request);
        DataBufferPtr b(new DataBuffer(0));
        b->reserve(c.request);
        EXPECT_EQ(b->capacity(), c.capacity);
        DataBufferPtr e(new DataBuffer(0));
        e->ensureSize(c.request);
        EXPECT_EQ(e->capacity(), c.capacity);
    }
    // An empty trimmed buffer grows again: by writing.
    DataBufferPtr t(new DataBuffer());
    t->trim();
    EXPECT_EQ(t->capacity(), 0);
    t->writeByte(7);
    EXPECT_EQ(t->capacity(), 16);
    EXPECT_EQ(t->getSize(), 1);
}

TEST(DataBufferTest, GrowthStopsAtTheIntLimit) {
    // A write at position 2^31 - 1 would need 2^31 bytes.
    DataBufferPtr b(new DataBuffer(0));
    b->position = 2147483647;
    b->size = 0;
    EXPECT_EQ(failureOf<lang::OutOfMemoryErrorPtr>([&] { b->writeByte(1); }), "<no message>");
    EXPECT_EQ(b->getSize(), 0);
    EXPECT_EQ(b->capacity(), 0);
    EXPECT_EQ(b->position, 2147483647);
}

TEST(DataBufferTest, SetSizeShrinksKeepingBytesAndRefusesNegative) {
    DataBufferPtr b = bufferOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    b->setSize(3);
    EXPECT_EQ(b->getSize(), 3);
    EXPECT_EQ(b->capacity(), 16);
    b->setSize(10);
    EXPECT_EQ(b->getSize(), 10);
    EXPECT_EQ(b->data->data[9], 9);
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { b->setSize(-1); }), "negative size");
    EXPECT_EQ(b->getSize(), 10);
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { DataBuffer d(-1); }), "negative size");
}

TEST(DataBufferTest, TrimWriteInsideAndReserveDropsContent) {
    DataBufferPtr b = bufferOf({1, 2, 3, 4, 5});
    b->trim();
    EXPECT_EQ(b->capacity(), 5);
    DataBufferPtr w = bufferOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    w->position = 2;
    w->write(0x1AB);
    EXPECT_EQ(w->getSize(), 10);
    EXPECT_EQ(w->data->data[2], static_cast<std::int8_t>(0xAB));
    EXPECT_EQ(w->position, 3);
    DataBufferPtr r = bufferOf({9, 9});
    r->reserve(100);
    EXPECT_EQ(r->capacity(), 128);
    EXPECT_EQ(r->getSize(), 2);
    EXPECT_EQ(r->data->data[0], 0);
}

TEST(DataBufferTest, BooleansBytesAndText) {
    DataBufferPtr b = bufferOf({0x02, 0x01, 0xFF});
    EXPECT_FALSE(b->readBoolean());
    EXPECT_TRUE(b->readBoolean());
    EXPECT_EQ(b->readByte(), 255);
    EXPECT_FALSE(b->hasRemaining());
    EXPECT_TRUE(bufferOf({0x53, 0x4D, 0x44})->toString()->equals("SMD"));
    EXPECT_TRUE(DataBufferPtr(new DataBuffer(0))->toString()->equals(""));
    // Only bytes 0 .. size.
    DataBufferPtr t = bufferOf({0x53, 0x4D, 0x44});
    t->setSize(2);
    EXPECT_TRUE(t->toString()->equals("SM"));
}

// Expected values from OpenJDK 17: DataInputStream (readInt, readUnsignedShort, readLong,
// readDouble, readFloat) and ByteBuffer.order(LITTLE_ENDIAN) (getInt, getDouble) over each 8-byte
// pattern, printed with Double.toHexString and Float.toHexString.
struct NumberCase {
    const char* bytes;
    std::int32_t beInt;
    std::int32_t beShort;
    std::int64_t beLong;
    double beDouble;
    float beFloat;
    std::int32_t leInt;
    double leDouble;
};
const NumberCase kNumbers[] = {
    {"0403020100000000", 67305985, 1027, 289077004400066560LL, 0x1.30201p-959, 0x1.060402p-119f, 16909060, 0x0.0000001020304p-1022},
    {"000000000000F03F", 0, 0, 61503LL, 0x0.000000000f03fp-1022, 0x0.0p0f, 0, 0x1.0p0},
    {"3FF0000000000000", 1072693248, 16368, 4607182418800017408LL, 0x1.0p0, 0x1.ep0f, 61503, 0x0.000000000f03fp-1022},
    {"FFFE80007FFFFFFF", -98304, 65534, -422210317582337LL, NAN, NAN, 8453887, NAN},
    {"8000000000000000", -2147483647 - 1, 32768, -9223372036854775807LL - 1, -0x0.0p0, -0x0.0p0f, 128, 0x0.000000000008p-1022},
    {"C00921FB54442D18", -1073143301, 49161, -4609115380302729960LL, -0x1.921fb54442d18p1, -0x1.1243f6p1f, -81720896, 0x1.d4454fb2109cp-637},
    {"182D4454FB210940", 405619796, 6189, 1742123762643437888LL, 0x1.d4454fb21094p-637, 0x1.5a88a8p-79f, 1413754136, 0x1.921fb54442d18p1},
    {"0123456789ABCDEF", 19088743, 291, 81985529216486895LL, 0x1.3456789abcdefp-1005, 0x1.468acep-125f, 1732584193, -0x1.dab8967452301p765},
    {"0000807F0000F07F", 32895, 0, 141282949263487LL, 0x0.0807f0000f07fp-1022, 0x0.0100fep-126f, 2139095040, NAN},
    {"7F7FFFFF00000001", 2139095039, 32639, 9187343235540844545LL, 0x1.fffff00000001p1016, 0x1.fffffep127f, -32897, 0x1.00000ffff7f7fp-1007},
};

void expectSameDouble(double actual, double expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual));
    } else {
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(std::signbit(actual), std::signbit(expected));
    }
}

TEST(DataBufferTest, LittleEndianBufferAndBigEndianReaderTables) {
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.bytes);
        const std::vector<std::uint8_t> bytes = bytesOf(c.bytes);
        DataBufferPtr b = bufferOf(bytes);
        EXPECT_EQ(b->readInt(), c.leInt);
        EXPECT_EQ(b->position, 4);
        b->position = 0;
        expectSameDouble(b->readDouble(), c.leDouble);
        EXPECT_EQ(b->position, 8);

        const auto reader = [&] { return MemoryReaderPtr(new MemoryReader(bytes, 8)); };
        EXPECT_EQ(reader()->readInt(), c.beInt);
        EXPECT_EQ(reader()->readShort(), c.beShort);
        EXPECT_EQ(reader()->readLong(), c.beLong);
        expectSameDouble(reader()->readDouble(), c.beDouble);
        const float f = reader()->readFloat();
        if (std::isnan(c.beFloat)) {
            EXPECT_TRUE(std::isnan(f));
        } else {
            EXPECT_EQ(f, c.beFloat);
        }
        EXPECT_EQ(reader()->readByte(), bytes[0]);
    }
}

TEST(DataBufferTest, EveryReadPastSizeFailsWithPositionUnchanged) {
    struct Case {
        const char* name;
        std::int32_t bytes;
        void (*read)(DataBuffer&);
    };
    const Case cases[] = {
        {"readBoolean", 1, [](DataBuffer& b) { b.readBoolean(); }},
        {"readByte", 1, [](DataBuffer& b) { b.readByte(); }},
        {"readInt", 4, [](DataBuffer& b) { b.readInt(); }},
        {"readDouble", 8, [](DataBuffer& b) { b.readDouble(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The array holds more than size: bytes beyond size are not read either.
        DataBufferPtr b = bufferOf(std::vector<std::uint8_t>(16, 1));
        b->setSize(c.bytes + 2);
        b->position = 3;
        EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { c.read(*b); }), eof());
        EXPECT_EQ(b->position, 3);
        b->position = -1;
        EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { c.read(*b); }), eof());
        EXPECT_EQ(b->position, -1);
        b->position = 2;
        EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { c.read(*b); }), "<no exception>");
    }
}

TEST(DataBufferTest, ReadFromAnotherBuffer) {
    DataBufferPtr src = bufferOf({1, 2, 3, 4, 5, 6});
    src->position = 1;
    DataBufferPtr b(new DataBuffer(2));
    b->readFrom(src, 4);
    EXPECT_EQ(b->getSize(), 4);
    EXPECT_EQ(b->position, 0);
    EXPECT_EQ(b->data->data[0], 2);
    EXPECT_EQ(b->data->data[3], 5);
    EXPECT_EQ(src->position, 5);
    // More than src holds behind its position, or a negative count: nothing changes.
    for (const std::int32_t n : {2, -1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { b->readFrom(src, n); }), eof());
        EXPECT_EQ(b->getSize(), 4);
        EXPECT_EQ(b->data->data[0], 2);
        EXPECT_EQ(src->position, 5);
    }
    // From itself: the bytes move down.
    b->position = 2;
    b->readFrom(b, 2);
    EXPECT_EQ(b->getSize(), 2);
    EXPECT_EQ(b->data->data[0], 4);
    EXPECT_EQ(b->data->data[1], 5);
}

TEST(DataBufferTest, ReadFromAReaderNeverSizesByWhatTheReaderLacks) {
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    MemoryReaderPtr r(new MemoryReader(bytes, 100));
    DataBufferPtr b = bufferOf({42});
    r->seek(4);
    // 10 asked with 6 left, a huge count, a negative one: refused before the buffer changes.
    for (const std::int32_t n : {10, 7, 2147483647, -1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { b->readFrom(DataReaderPtr(r), n); }), eof());
        EXPECT_EQ(b->getSize(), 1);
        EXPECT_EQ(b->capacity(), 16);
        EXPECT_EQ(b->data->data[0], 42);
    }
    b->readFrom(DataReaderPtr(r), 6);
    EXPECT_EQ(b->getSize(), 6);
    EXPECT_EQ(b->position, 0);
    EXPECT_EQ(b->data->data[0], 5);
    EXPECT_EQ(b->data->data[5], 10);
}

TEST(DataBufferTest, CopiesShareBytesUntilOneGrows) {
    DataBufferPtr a = bufferOf({1, 2, 3});
    a->position = 1;
    DataBufferPtr b(new DataBuffer(*a));
    EXPECT_EQ(b->position, 1);
    EXPECT_EQ(b->getSize(), 3);
    b->writeByte(20);
    EXPECT_EQ(a->data->data[1], 20);
    a->position = 0;
    a->writeByte(10);
    EXPECT_EQ(b->data->data[0], 10);
    // The copy operation of the class shares too.
    DataBufferPtr c(lang::ObjectPtr(a->newCopy()));
    c->data->data[2] = 30;
    EXPECT_EQ(a->data->data[2], 30);
    b->ensureSize(17);
    b->data->data[0] = 99;
    EXPECT_EQ(a->data->data[0], 10);
}

TEST(DataBufferTest, ThePoolHandsBackTheLastRecycledAsItWas) {
    DataBufferPtr first = bufferOf({1, 2, 3});
    DataBufferPtr second = bufferOf({4, 5});
    second->position = 1;
    first->recycle();
    second->recycle();
    const DataBufferPtr got = DataBuffer::obtain();
    EXPECT_EQ(got.get(), second.get());
    EXPECT_EQ(got->getSize(), 2);
    EXPECT_EQ(got->position, 1);
    EXPECT_EQ(got->data->data[0], 4);
    EXPECT_EQ(DataBuffer::obtain().get(), first.get());
    const DataBufferPtr fresh = DataBuffer::obtain();
    EXPECT_NE(fresh.get(), first.get());
    EXPECT_EQ(fresh->capacity(), 16);
    EXPECT_EQ(fresh->getSize(), 0);
}

TEST(DataReaderTest, TypedReadsCollectShortReadsAndFailAtTheEnd) {
    // One byte per call: readInt still assembles all four.
    MemoryReaderPtr r(new MemoryReader({0x04, 0x03, 0x02, 0x01, 0xFF, 0xFE, 0x07}, 1));
    EXPECT_EQ(r->readInt(), 0x04030201);
    EXPECT_EQ(r->calls, 4);
    EXPECT_EQ(r->readShort(), 65534);
    // One byte left: every wider read fails, never built from stale scratch bytes.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        r->seek(6);
        const auto reads = std::vector<std::function<void()>>{
            [&] { r->readShort(); }, [&] { r->readInt(); }, [&] { r->readLong(); }, [&] { r->readDouble(); }};
        EXPECT_EQ(failureOf<jio::IOExceptionPtr>(reads[static_cast<std::size_t>(k)]), eof());
    }
    r->seek(7);
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { r->readByte(); }), eof());
}

TEST(DataReaderTest, TheBaseReaderProvidesNoSource) {
    DataReaderPtr r(new DataReader());
    EXPECT_TRUE(velmo::test::notImplemented([&] { r->seek(0); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { r->getPosition(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { r->length(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { r->readByte(); }));
    r->close();
}

}  // namespace
