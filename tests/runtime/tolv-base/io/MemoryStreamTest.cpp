#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/StreamDoubles.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/FilterOutputStream.h"
#include "tolv/base/java/io/PushbackInputStream.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::String;
using velmo::test::RecordingOutputStream;
using velmo::test::ScriptedInputStream;

namespace {
// Sees the storage of the stream.
class InspectedOutputStream : public io::ByteArrayOutputStream {
public:
    std::int32_t capacity() const { return buf->length; }
};

ByteArrayPtr bytes(std::initializer_list<std::int8_t> values) { return ByteArrayPtr(new ByteArray(values)); }

std::string messageOf(const io::IOExceptionPtr& e) { return e->getMessage()->toUTF8(); }
}  // namespace

TEST(MemoryStreamTest, ByteArrayInputReadsAndSkips) {
    io::ByteArrayInputStreamPtr in(new io::ByteArrayInputStream(bytes({0x41, -128, -1})));
    const ByteArrayPtr b(new ByteArray(4));
    EXPECT_EQ(in->read(b, 0, 0), 0);
    EXPECT_EQ(in->read(), 65);
    EXPECT_EQ(in->read(), 128);
    EXPECT_EQ(in->read(), 255);
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->read(b, 0, 0), -1);
    EXPECT_EQ(in->read(b, 0, 4), -1);

    io::ByteArrayInputStreamPtr s(new io::ByteArrayInputStream(bytes({1, 2, 3, 4})));
    EXPECT_TRUE(s->markSupported());
    EXPECT_EQ(s->skip(2), 2);
    EXPECT_EQ(s->skip(-5), 0);
    EXPECT_EQ(s->available(), 2);
    EXPECT_EQ(s->skip(10), 2);
    EXPECT_EQ(s->skip(std::int64_t{1} << 62), 0);
    s->reset();
    EXPECT_EQ(s->read(), 1);
    s->mark(0);
    EXPECT_EQ(s->read(), 2);
    EXPECT_EQ(s->read(), 3);
    s->reset();
    EXPECT_EQ(s->read(b, 1, 3), 3);
    EXPECT_EQ(b->data[1], 2);
    EXPECT_EQ(b->data[3], 4);
    EXPECT_THROW(io::InputStreamPtr(new io::ByteArrayInputStream(ByteArrayPtr())), lang::NullPointerExceptionPtr);
}

TEST(MemoryStreamTest, ByteArrayOutputGrowth) {
    InspectedOutputStream* single = new InspectedOutputStream();
    io::ByteArrayOutputStreamPtr keepSingle(single);
    EXPECT_EQ(single->capacity(), 32);
    for (int i = 0; i < 32; ++i) single->write(i);
    EXPECT_EQ(single->capacity(), 32);
    single->write(32);
    EXPECT_EQ(single->capacity(), 64);
    EXPECT_EQ(single->size(), 33);

    InspectedOutputStream* block = new InspectedOutputStream();
    io::ByteArrayOutputStreamPtr keepBlock(block);
    block->write(ByteArrayPtr(new ByteArray(100)), 0, 100);
    EXPECT_EQ(block->capacity(), 100);
    block->write(7);
    EXPECT_EQ(block->capacity(), 200);
}

TEST(MemoryStreamTest, ByteArrayOutputContents) {
    io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
    out->write(bytes({-61, -92}));  // C3 A4
    EXPECT_EQ(std::u16string(out->toString()->units()), u"\u00E4");
    EXPECT_EQ(std::u16string(out->toString(String::fromUTF8("ISO8859_1"))->units()), u"\u00C3\u00A4");
    EXPECT_THROW(out->toString(0), const char*);

    auto* target = new RecordingOutputStream();
    io::OutputStreamPtr keep(target);
    out->writeTo(keep);
    EXPECT_EQ(target->log, (std::vector<std::string>{"block \xC3\xA4"}));
    EXPECT_THROW(out->writeTo(io::OutputStreamPtr()), lang::NullPointerExceptionPtr);

    const ByteArrayPtr copy = out->toByteArray();
    ASSERT_EQ(copy->length, 2);
    EXPECT_EQ(copy->data[1], -92);
    out->close();
    out->write(0x41);
    EXPECT_EQ(out->size(), 3);
    out->reset();
    EXPECT_EQ(out->size(), 0);
    EXPECT_EQ(out->toByteArray()->length, 0);
}

TEST(MemoryStreamTest, Pushback) {
    io::PushbackInputStreamPtr in(new io::PushbackInputStream(io::InputStreamPtr(new ScriptedInputStream({9, 8})), 6));
    EXPECT_FALSE(in->markSupported());
    for (int i = 0; i < 6; ++i) in->unread(i);
    try {
        in->unread(6);
        FAIL() << "a seventh byte fitted";
    } catch (const io::IOExceptionPtr& e) {
        EXPECT_EQ(messageOf(e), "Push back buffer is full");
    }
    EXPECT_EQ(in->available(), 6);
    for (int i = 5; i >= 0; --i) EXPECT_EQ(in->read(), i);
    EXPECT_EQ(in->read(), 9);

    in->unread(1);
    in->unread(2);
    EXPECT_EQ(in->read(), 2);
    EXPECT_EQ(in->read(), 1);
    in->unread(bytes({'a', 'b', 'c'}));
    EXPECT_EQ(in->read(), 'a');
    EXPECT_EQ(in->read(), 'b');
    // The pushed-back byte, then on into the wrapped stream.
    const ByteArrayPtr b(new ByteArray(10));
    EXPECT_EQ(in->read(b, 0, 10), 2);
    EXPECT_EQ(b->data[0], 'c');
    EXPECT_EQ(b->data[1], 8);
    EXPECT_EQ(in->read(b, 0, 10), -1);
    in->unread(bytes({5, 6}));
    EXPECT_EQ(in->read(b, 0, 10), 2);
    EXPECT_EQ(in->read(b, 0, 0), 0);

    // Too many bytes at once: nothing stored; a negative length stores nothing.
    EXPECT_THROW(in->unread(ByteArrayPtr(new ByteArray(7)), 0, 7), io::IOExceptionPtr);
    in->unread(bytes({1}), 0, -3);
    EXPECT_EQ(in->read(), -1);
}

TEST(MemoryStreamTest, PushbackSizeAndAvailable) {
    for (std::int32_t size : {0, -1}) {
        try {
            io::InputStreamPtr bad(new io::PushbackInputStream(io::InputStreamPtr(new ScriptedInputStream({})), size));
            FAIL() << size;
        } catch (const lang::IllegalArgumentExceptionPtr& e) {
            EXPECT_STREQ(e->getMessage()->toUTF8(), "size <= 0");
        }
    }
    io::PushbackInputStreamPtr in(
        new io::PushbackInputStream(io::InputStreamPtr(new io::ByteArrayInputStream(bytes({1, 2, 3, 4, 5}))), 4));
    in->unread(bytes({7, 7}));
    EXPECT_EQ(in->available(), 7);
    EXPECT_EQ(in->skip(1), 1);  // the wrapped stream's byte, not a pushed-back one
    EXPECT_EQ(in->read(), 7);
}

TEST(MemoryStreamTest, FilterOutputWritesByteByByteAndClosesAfterAFailedFlush) {
    auto* target = new RecordingOutputStream();
    io::OutputStreamPtr keep(target);
    io::FilterOutputStreamPtr out(new io::FilterOutputStream(keep));
    out->write(bytes({1, -1, 3}), 0, 3);
    EXPECT_EQ(target->log, (std::vector<std::string>{"byte 1", "byte -1", "byte 3"}));
    target->failFlush = true;
    out->close();
    EXPECT_EQ(target->log.back(), "close");
    EXPECT_THROW(io::OutputStreamPtr(new io::FilterOutputStream(io::OutputStreamPtr())), lang::NullPointerExceptionPtr);
}
