// The buffered input stream, the modified UTF-8 decoder and the typed-data interfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/MemoryDataInput.h"
#include "support/StreamDoubles.h"
#include "tolv/base/java/io/BufferedInputStream.h"
#include "tolv/base/java/io/DataInput.h"
#include "tolv/base/java/io/DataInputStream.h"
#include "tolv/base/java/io/DataOutput.h"
#include "tolv/base/java/io/EOFException.h"
#include "tolv/base/java/io/UTFDataFormatException.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::String;
using velmo::test::ChunkedInputStream;
using velmo::test::MemoryDataInput;
using velmo::test::MemoryDataInputPtr;

namespace {

// n bytes of the values i & 0xFF, at most `chunk` per array read, never any reported available.
class CountingSource : public io::InputStream {
public:
    CountingSource(std::int32_t n, std::int32_t chunk) : n_(n), chunk_(chunk) {}
    std::int32_t read() override { return next_ < n_ ? (next_++ & 0xFF) : -1; }
    std::int32_t read(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) override {
        if (len == 0) return 0;
        if (next_ >= n_) return -1;
        const std::int32_t k = std::min({len, chunk_, n_ - next_});
        for (std::int32_t i = 0; i < k; ++i) b->data[off + i] = static_cast<std::int8_t>(next_++);
        return k;
    }
    using io::InputStream::read;

private:
    std::int32_t n_, chunk_, next_ = 0;
};

// Runs the steps ("r" single byte reads, "m" mark, "x" reset, a number an array read of that
// length) and describes the outcomes as Java's BufferedInputStream trace does.
std::string trace(const io::BufferedInputStreamPtr& s, const std::vector<std::string>& steps) {
    std::string out;
    for (const std::string& step : steps) {
        if (step == "x") {
            try {
                s->reset();
                out += "reset ok; ";
            } catch (const io::IOExceptionPtr& e) {
                out += std::string("reset ") + e->getMessage()->toUTF8() + "; ";
            }
        } else if (step == "next") {
            out += "next " + std::to_string(s->read()) + "; ";
        } else if (step[0] == 'm') {
            s->mark(std::stoi(step.substr(1)));
        } else if (step[0] == 's') {
            for (int i = std::stoi(step.substr(1)); i > 0; --i) s->read();
        } else {
            const std::int32_t len = std::stoi(step);
            const ByteArrayPtr b(new ByteArray(len));
            const std::int32_t r = s->read(b, 0, len);
            out += "read " + step + " -> " + std::to_string(r);
            if (r > 0) {
                out += " first " + std::to_string(static_cast<std::uint8_t>(b->data[0])) + " last " +
                       std::to_string(static_cast<std::uint8_t>(b->data[r - 1]));
            }
            out += "; ";
        }
    }
    return out;
}

io::BufferedInputStreamPtr buffered(std::int32_t n, std::int32_t chunk) {
    return io::BufferedInputStreamPtr(new io::BufferedInputStream(io::InputStreamPtr(new CountingSource(n, chunk))));
}

}  // namespace

TEST(DataStreamTest, BufferedInputStreamMarksPastTheBuffer) {
    // Expected traces from new BufferedInputStream(in, 2048) over the same source, printed by
    // tools/ReaderWriterOracle.java under OpenJDK 17.
    struct Case {
        std::int32_t n, chunk;
        std::vector<std::string> steps;
        std::string expected;
    };
    const Case cases[] = {
        // A mark inside the buffer: the marked bytes move to the front, then the buffer grows.
        {5000, 5000, {"s10", "m4000", "3000", "3000", "3000", "x", "next", "5000", "5000", "5000", "5000"},
         "read 3000 -> 2038 first 10 last 255; read 3000 -> 10 first 0 last 9; read 3000 -> 1952 first 10 last 169; "
         "reset ok; next 10; read 5000 -> 3999 first 11 last 169; read 5000 -> 990 first 170 last 135; "
         "read 5000 -> -1; read 5000 -> -1; "},
        // A mark older than its limit is given up.
        {5000, 5000, {"m100", "2048", "2048", "100", "x"},
         "read 2048 -> 2048 first 0 last 255; read 2048 -> 2048 first 0 last 255; read 100 -> 100 first 0 last 99; "
         "reset Resetting to invalid mark; "},
        // A mark at the start grows the buffer up to its limit.
        {9000, 5000, {"m5000", "1000", "1100", "3000", "3000", "3000", "x", "next", "6000", "6000", "6000", "6000", "x"},
         "read 1000 -> 1000 first 0 last 231; read 1100 -> 1048 first 232 last 255; read 3000 -> 2048 first 0 last 255; "
         "read 3000 -> 904 first 0 last 135; read 3000 -> 3000 first 136 last 63; reset Resetting to invalid mark; "
         "next 64; read 6000 -> 999 first 65 last 39; read 6000 -> -1; read 6000 -> -1; read 6000 -> -1; "
         "reset Resetting to invalid mark; "},
        // A source that gives 700 bytes at a time.
        {4000, 700, {"1000", "m2000", "1000", "1000", "1000", "1000", "x", "next"},
         "read 1000 -> 700 first 0 last 187; read 1000 -> 700 first 188 last 119; read 1000 -> 648 first 120 last 255; "
         "read 1000 -> 700 first 0 last 187; read 1000 -> 700 first 188 last 119; reset Resetting to invalid mark; "
         "next 120; "},
        // Single reads carry a mark over several refills, the buffer doubling up to the limit.
        {10000, 3000, {"s5", "m6000", "s5000", "x", "next", "s5999", "x", "s1", "x", "next"},
         "reset ok; next 5; reset ok; reset ok; next 5; "},
        // The mark at the front of a full buffer that may not grow: given up, reading goes on.
        {6000, 6000, {"m2048", "s2048", "next", "x", "2048", "next"},
         "next 0; reset Resetting to invalid mark; read 2048 -> 2047 first 1 last 255; next 0; "},
    };
    for (const Case& c : cases) EXPECT_EQ(trace(buffered(c.n, c.chunk), c.steps), c.expected);
}

TEST(DataStreamTest, BufferedInputStreamReadsAndSkips) {
    ChunkedInputStream* raw = new ChunkedInputStream({{0x01, 0x80, 0xFF, 0x7F}, std::vector<std::uint8_t>(5000, 9)});
    const io::BufferedInputStreamPtr s(new io::BufferedInputStream(io::InputStreamPtr(raw)));
    EXPECT_TRUE(s->markSupported());
    EXPECT_EQ(s->read(), 0x01);
    EXPECT_EQ(raw->requests, (std::vector<std::int32_t>{2048}));
    // Bytes 128 to 255 come out positive.
    EXPECT_EQ(s->read(), 0x80);
    EXPECT_EQ(s->read(), 0xFF);
    raw->availableAnswer = 10;
    EXPECT_EQ(s->available(), 11);
    EXPECT_EQ(s->skip(-5), 0);
    EXPECT_EQ(s->skip(0), 0);
    // The buffered byte counts, and the stream is asked to skip the rest.
    EXPECT_EQ(s->skip(10), 10);
    EXPECT_EQ(raw->skips, (std::vector<std::int64_t>{9}));
    // A large read with nothing buffered and no mark goes straight to the stream.
    const ByteArrayPtr b(new ByteArray(4096));
    EXPECT_EQ(s->read(b, 0, 4096), 4096);
    EXPECT_EQ(raw->requests.back(), 4096);
    EXPECT_EQ(b->data[4095], 9);

    EXPECT_THROW(s->read(b, 4000, 200), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(s->read(b, 0, -1), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(s->read(ByteArrayPtr(), 0, 0), lang::NullPointerExceptionPtr);
    EXPECT_THROW(io::BufferedInputStream{io::InputStreamPtr()}, lang::NullPointerExceptionPtr);
    EXPECT_EQ(velmo::test::failureOf<io::IOExceptionPtr>([&] { s->reset(); }), "Resetting to invalid mark");
}

TEST(DataStreamTest, BufferedInputStreamSkipAtTheEnd) {
    // Four bytes buffered and the stream at its end: its -1 adds nothing.
    ChunkedInputStream* raw = new ChunkedInputStream({{1, 2, 3, 4, 5}});
    const io::BufferedInputStreamPtr s(new io::BufferedInputStream(io::InputStreamPtr(raw)));
    EXPECT_EQ(s->read(), 1);
    EXPECT_EQ(s->skip(10), 4);
    EXPECT_EQ(raw->skips, (std::vector<std::int64_t>{6}));
    // Nothing buffered: the stream's own answer.
    EXPECT_EQ(s->skip(10), -1);
    EXPECT_EQ(s->read(), -1);
}

TEST(DataStreamTest, ReadUtf) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::u16string text;  // when no exception
        const char* failure;  // "utf", "eof" or nullptr
        std::size_t used;
    };
    const Case cases[] = {
        {{0x00, 0x03, 0x61, 0xC3, 0xA4}, u"a\u00E4", nullptr, 5},
        {{0x00, 0x02, 0xC0, 0x80}, std::u16string(1, u'\0'), nullptr, 4},
        {{0x00, 0x00, 0x41}, u"", nullptr, 2},
        {{0x00, 0x03, 0xE2, 0x82, 0xAC}, u"\u20AC", nullptr, 5},
        {{0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, u"\U0001F600", nullptr, 8},
        // The count is tested before a further byte is read.
        {{0x00, 0x01, 0xC3, 0xA4}, u"", "utf", 3},
        {{0x00, 0x02, 0xE2, 0x82}, u"", "utf", 3},
        // Both further bytes of a three-byte form are read before either is tested.
        {{0x00, 0x03, 0xE2, 0x41, 0x41}, u"", "utf", 5},
        {{0x00, 0x03, 0xE2, 0x82, 0x41}, u"", "utf", 5},
        {{0x00, 0x02, 0xC3, 0x41}, u"", "utf", 4},
        {{0x00, 0x01, 0x80}, u"", "utf", 3},
        {{0x00, 0x01, 0xF0}, u"", "utf", 3},
        {{0x00, 0x01, 0xF8}, u"", "utf", 3},
        {{0x00, 0x05, 0x61, 0x62}, u"", "eof", 4},
        {{0x00}, u"", "eof", 1},
    };
    for (const Case& c : cases) {
        MemoryDataInput* raw = new MemoryDataInput(c.bytes);
        const MemoryDataInputPtr in(raw);
        std::string outcome = "text";
        try {
            const lang::StringPtr text = io::DataInputStream::readUTF(io::DataInputPtr(in));
            EXPECT_EQ(std::u16string(text->units()), c.text);
        } catch (const io::UTFDataFormatExceptionPtr& e) {
            outcome = "utf";
            EXPECT_TRUE(e->getMessage().isNull());
        } catch (const io::EOFExceptionPtr&) {
            outcome = "eof";
        }
        EXPECT_EQ(outcome, c.failure == nullptr ? "text" : c.failure) << c.bytes.size();
        EXPECT_EQ(raw->used, c.used) << c.bytes.size();
    }
    EXPECT_THROW(io::DataInputStream::readUTF(io::DataInputPtr()), lang::NullPointerExceptionPtr);
}

namespace {
// Implements both interfaces and provides nothing.
TOLV_DECLARE_PTR(BareData, lang::ObjectPtr);
class BareData : public lang::Extends<BareData, lang::Object, io::DataOutput, io::DataInput> {
    TOLV_CLASS(BareData, "velmo.test.BareData", None)
};
}  // namespace

TEST(DataStreamTest, InterfaceEntriesAreNotImplemented) {
    const BareDataPtr bare(new BareData());
    const io::DataInputPtr in(bare);
    const io::DataOutputPtr out(bare);
    const ByteArrayPtr b(new ByteArray(2));
    const lang::StringPtr text = String::fromUTF8("x");
    const std::vector<std::function<void()>> calls = {
        [&] { in->readFully(b, 0, 1); }, [&] { in->readFully(b); },      [&] { in->skipBytes(1); },
        [&] { in->readBoolean(); },      [&] { in->readByte(); },        [&] { in->readUnsignedByte(); },
        [&] { in->readShort(); },        [&] { in->readUnsignedShort(); }, [&] { in->readChar(); },
        [&] { in->readInt(); },          [&] { in->readLong(); },        [&] { in->readFloat(); },
        [&] { in->readDouble(); },       [&] { in->readLine(); },        [&] { in->readUTF(); },
        [&] { out->write(b, 0, 1); },    [&] { out->write(b); },         [&] { out->write(1); },
        [&] { out->writeBoolean(true); }, [&] { out->writeByte(1); },    [&] { out->writeShort(1); },
        [&] { out->writeChar(1); },      [&] { out->writeInt(1); },      [&] { out->writeLong(1); },
        [&] { out->writeFloat(1); },     [&] { out->writeDouble(1); },   [&] { out->writeBytes(text); },
        [&] { out->writeChars(text); },  [&] { out->writeUTF(text); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_TRUE(velmo::test::notImplemented(calls[i])) << i;
}
