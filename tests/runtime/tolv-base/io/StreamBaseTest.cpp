#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/StreamDoubles.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/FilterInputStream.h"
#include "tolv/base/java/io/FilterOutputStream.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/io/PushbackInputStream.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::String;
using velmo::test::ByteRecordingOutputStream;
using velmo::test::ScriptedInputStream;

namespace {
std::vector<std::uint8_t> bytesOf(const ByteArrayPtr& b, std::int32_t from, std::int32_t n) {
    std::vector<std::uint8_t> out;
    for (std::int32_t i = from; i < from + n; ++i) out.push_back(static_cast<std::uint8_t>(b->data[i]));
    return out;
}
}  // namespace

TEST(StreamBaseTest, ArrayReadThroughSingleByteReads) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::int64_t failAfter;
        std::int32_t off, len, result;
        std::int64_t reads;
    };
    const Case cases[] = {
        {{1, 2, 3}, -1, 0, 0, 0, 0},
        {{1, 2, 3}, -1, 0, -3, 0, 0},
        {{}, -1, 0, 10, -1, 1},
        {{1, 2, 3}, -1, 0, 10, 3, 4},
        {{1, 2, 3}, -1, 2, 2, 2, 2},
        {{1, 2, 3, 4, 5}, 2, 0, 10, 2, 3},  // the failure after two bytes ends the read
        {{0x80, 0xFF}, -1, 0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        ScriptedInputStream* raw = new ScriptedInputStream(c.bytes, c.failAfter);
        io::InputStreamPtr in(raw);
        ByteArrayPtr b(new ByteArray(12));
        EXPECT_EQ(in->read(b, c.off, c.len), c.result);
        EXPECT_EQ(raw->reads, c.reads);
        if (c.result > 0) {
            EXPECT_EQ(bytesOf(b, c.off, c.result),
                      std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.begin() + c.result));
        }
    }
    // A failure at the first byte reaches the caller.
    io::InputStreamPtr failing(new ScriptedInputStream({1}, 0));
    EXPECT_THROW(failing->read(ByteArrayPtr(new ByteArray(4)), 0, 4), io::IOExceptionPtr);
    io::InputStreamPtr whole(new ScriptedInputStream({7, 8}));
    EXPECT_EQ(whole->read(ByteArrayPtr(new ByteArray(5))), 2);
}

TEST(StreamBaseTest, SkipReadsAndCounts) {
    struct Case {
        std::int64_t size, n, result;
    };
    const Case cases[] = {
        {3, 0, 0},     {3, -4, 0},   {3, 5, 3},     {0, 5, -1},
        {20000, 20000, 20000},       {20000, std::int64_t{1} << 40, 20000},
        {20000, 8193, 8193},
    };
    for (const Case& c : cases) {
        io::InputStreamPtr in(ScriptedInputStream::counting(c.size));
        EXPECT_EQ(in->skip(c.n), c.result) << c.size << " " << c.n;
    }
    io::InputStreamPtr in(ScriptedInputStream::counting(3));
    EXPECT_EQ(in->skip(5), 3);
    EXPECT_EQ(in->skip(5), -1);
    // The byte after a skip is the next one.
    io::InputStreamPtr counted(ScriptedInputStream::counting(300));
    EXPECT_EQ(counted->skip(257), 257);
    EXPECT_EQ(counted->read(), 1);
}

TEST(StreamBaseTest, NoMarkSupportInTheBase) {
    io::InputStreamPtr in(new ScriptedInputStream({1}));
    EXPECT_FALSE(in->markSupported());
    EXPECT_EQ(in->available(), 0);
    in->mark(10);
    try {
        in->reset();
        FAIL() << "reset did not throw";
    } catch (const io::IOExceptionPtr& e) {
        EXPECT_TRUE(e->getMessage()->equals("mark/reset not supported"));
    }
}

TEST(StreamBaseTest, ArrayWriteThroughSingleByteWrites) {
    ByteRecordingOutputStream* raw = new ByteRecordingOutputStream();
    io::OutputStreamPtr out(raw);
    ByteArrayPtr b(new ByteArray{10, 20, 30, static_cast<std::int8_t>(0xFF), -128, 7});
    out->write(b, 2, 3);
    EXPECT_EQ(raw->values, (std::vector<std::int32_t>{30, -1, -128}));
    out->write(b, 0, 0);
    out->write(b, 1, -2);
    EXPECT_EQ(raw->values.size(), 3u);
    out->write(b);
    EXPECT_EQ(raw->values.size(), 9u);
    out->flush();
    out->close();
}

TEST(StreamBaseTest, ExceptionFamilies) {
    try {
        throw io::FileNotFoundExceptionPtr(new io::FileNotFoundException(String::fromUTF8("x")));
    } catch (const io::IOExceptionPtr& e) {
        EXPECT_TRUE(e->getMessage()->equals("x"));
    }
    bool caughtAsText = false;
    try {
        try {
            io::InputStreamPtr plain(new io::InputStream());
            plain->read();
        } catch (const lang::ExceptionPtr&) {
            FAIL() << "an exception handler caught NOT IMPLEMENTED";
        }
    } catch (const char* text) {
        caughtAsText = std::string(text) == "NOT IMPLEMENTED";
    }
    EXPECT_TRUE(caughtAsText);
    io::OutputStreamPtr plainOut(new io::OutputStream());
    EXPECT_THROW(plainOut->write(1), const char*);
}

// Each operation that takes (array, offset, length) checks the range before anything else: the
// index is the offset when it lies outside the array, else the array's length.
TEST(StreamBaseTest, BadRangesStoreAndWriteNothing) {
    struct Range {
        std::int32_t off, len, index;
    };
    const Range ranges[] = {{-1, 1, -1}, {4, 1, 4}, {9, 1, 9}, {0, 5, 4}, {3, 2, 4}, {1, 0x7FFFFFFF, 4}};

    using Operation = std::function<void(const ByteArrayPtr&, std::int32_t, std::int32_t)>;
    auto* scripted = new ScriptedInputStream({1, 2, 3, 4, 5, 6});
    io::InputStreamPtr base(scripted);
    io::InputStreamPtr memory(new io::ByteArrayInputStream(ByteArrayPtr(new ByteArray{1, 2, 3})));
    io::PushbackInputStreamPtr pushback(new io::PushbackInputStream(io::InputStreamPtr(scripted), 8));
    io::InputStreamPtr filter(new io::FilterInputStream(io::InputStreamPtr(scripted)));
    auto* recorder = new ByteRecordingOutputStream();
    io::OutputStreamPtr outBase(recorder);
    io::OutputStreamPtr outFilter(new io::FilterOutputStream(outBase));
    io::ByteArrayOutputStreamPtr outMemory(new io::ByteArrayOutputStream());
    io::PrintStreamPtr print(new io::PrintStream(outBase));
    const std::pair<const char*, Operation> operations[] = {
        {"InputStream::read", [&](auto& b, auto o, auto l) { base->read(b, o, l); }},
        {"ByteArrayInputStream::read", [&](auto& b, auto o, auto l) { memory->read(b, o, l); }},
        {"PushbackInputStream::read", [&](auto& b, auto o, auto l) { pushback->read(b, o, l); }},
        {"PushbackInputStream::unread", [&](auto& b, auto o, auto l) { pushback->unread(b, o, l); }},
        {"FilterInputStream::read", [&](auto& b, auto o, auto l) { filter->read(b, o, l); }},
        {"OutputStream::write", [&](auto& b, auto o, auto l) { outBase->write(b, o, l); }},
        {"FilterOutputStream::write", [&](auto& b, auto o, auto l) { outFilter->write(b, o, l); }},
        {"ByteArrayOutputStream::write", [&](auto& b, auto o, auto l) { outMemory->write(b, o, l); }},
        {"PrintStream::write", [&](auto& b, auto o, auto l) { print->write(b, o, l); }},
    };
    for (const auto& [name, operation] : operations) {
        for (const Range& r : ranges) {
            ByteArrayPtr b(new ByteArray{9, 9, 9, 9});
            try {
                operation(b, r.off, r.len);
                ADD_FAILURE() << name << " accepted " << r.off << ", " << r.len;
            } catch (const lang::ArrayIndexOutOfBoundsExceptionPtr& e) {
                EXPECT_TRUE(e->getMessage()->equals(
                    (String::fromUTF8("Array index out of range: ") + r.index)->toUTF8()))
                    << name;
            }
            EXPECT_EQ(bytesOf(b, 0, 4), (std::vector<std::uint8_t>{9, 9, 9, 9})) << name;
        }
        EXPECT_THROW(operation(ByteArrayPtr(), 0, 1), lang::NullPointerExceptionPtr) << name;
    }
    EXPECT_EQ(scripted->reads, 0);
    EXPECT_TRUE(recorder->values.empty());
    EXPECT_EQ(outMemory->size(), 0);
    EXPECT_EQ(memory->available(), 3);
    EXPECT_EQ(pushback->available(), 0);
    EXPECT_FALSE(print->checkError());
}
