// Every (array, offset, length) operation of the character streams, the buffered and data streams
// and the random access file refuses a range that leaves its array, before it reads, writes or
// stores anything: lengths from map files reach them, and arrays have no bounds checks of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/CharStreamDoubles.h"
#include "support/StreamDoubles.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/BufferedInputStream.h"
#include "tolv/base/java/io/BufferedReader.h"
#include "tolv/base/java/io/BufferedWriter.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/ByteToCharConverter.h"
#include "tolv/base/java/io/CharToByteConverter.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/io/OutputStreamWriter.h"
#include "tolv/base/java/io/RandomAccessFile.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::CharArray;
using lang::CharArrayPtr;
using lang::String;
using velmo::test::RecordingWriter;
using velmo::test::ScriptedReader;
using velmo::test::TemporaryDirectory;

namespace {

constexpr std::int32_t kLength = 8;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

lang::StringPtr s(const char* text) { return String::fromUTF8(text); }

// Arrays of kLength guard values.
ByteArrayPtr guardedBytes() {
    const ByteArrayPtr b(new ByteArray(kLength));
    for (std::int32_t i = 0; i < kLength; ++i) b->data[i] = '#';
    return b;
}
CharArrayPtr guardedChars() {
    const CharArrayPtr c(new CharArray(kLength));
    for (std::int32_t i = 0; i < kLength; ++i) c->data[i] = u'#';
    return c;
}

std::string text(const ByteArrayPtr& b) {
    return std::string(reinterpret_cast<const char*>(b->data), static_cast<std::size_t>(b->length));
}
std::string text(const CharArrayPtr& c) { return lang::StringPtr(new String(c, 0, c->length))->toUTF8(); }

// One operation over a fresh object and array: `call` makes it with a range of the array, and
// `observe` describes what can be seen afterwards (the array, and what the stream gave or took).
struct Probe {
    std::function<void(std::int32_t off, std::int32_t len)> call;
    std::function<std::string()> observe;
};

// The converters take (start, end); the ranges whose end is no int are left out for them.
bool endFits(std::int32_t off, std::int32_t len) {
    const std::int64_t end = static_cast<std::int64_t>(off) + len;
    return end >= kMin && end <= kMax;
}

struct Operation {
    const char* name;
    std::function<Probe(const TemporaryDirectory&)> make;
    bool startEnd = false;
};

std::vector<Operation> operations() {
    return {
        {"ByteToCharConverter::convert, input",
         [](const TemporaryDirectory&) {
             const io::ByteToCharConverterPtr c(new io::ByteToCharConverter(s("UTF-8")));
             const ByteArrayPtr in = guardedBytes();
             const CharArrayPtr out = guardedChars();
             return Probe{
                 [=](std::int32_t off, std::int32_t len) { c->convert(in, off, off + len, out, 0, kLength); },
                 [=] {
                     const std::int32_t n = c->convert(in, 0, 2, out, 0, kLength);
                     return text(out) + " " + std::to_string(n) + " " +
                            std::to_string(c->flush(out, 0, kLength));
                 }};
         },
         true},
        {"ByteToCharConverter::convert, output",
         [](const TemporaryDirectory&) {
             const io::ByteToCharConverterPtr c(new io::ByteToCharConverter(s("UTF-8")));
             const ByteArrayPtr in = guardedBytes();
             const CharArrayPtr out = guardedChars();
             return Probe{
                 [=](std::int32_t off, std::int32_t len) { c->convert(in, 0, 2, out, off, off + len); },
                 [=] { return text(out) + " " + std::to_string(c->flush(out, 0, kLength)); }};
         },
         true},
        {"ByteToCharConverter::flush",
         [](const TemporaryDirectory&) {
             const io::ByteToCharConverterPtr c(new io::ByteToCharConverter(s("UTF-8")));
             // A cut-off character waits for the end of the input.
             c->convert(ByteArrayPtr(new ByteArray{-30}), 0, 1, guardedChars(), 0, kLength);
             const CharArrayPtr out = guardedChars();
             return Probe{[=](std::int32_t off, std::int32_t len) { c->flush(out, off, off + len); },
                          [=] { return text(out) + " " + std::to_string(c->flush(out, 0, kLength)); }};
         },
         true},
        {"CharToByteConverter::convert, input",
         [](const TemporaryDirectory&) {
             const io::CharToByteConverterPtr c(new io::CharToByteConverter(s("UTF-8")));
             const CharArrayPtr in = guardedChars();
             const ByteArrayPtr out = guardedBytes();
             return Probe{
                 [=](std::int32_t off, std::int32_t len) { c->convert(in, off, off + len, out, 0, kLength); },
                 [=] { return text(out) + " " + std::to_string(c->convert(in, 0, 2, out, 0, kLength)); }};
         },
         true},
        {"CharToByteConverter::convert, output",
         [](const TemporaryDirectory&) {
             const io::CharToByteConverterPtr c(new io::CharToByteConverter(s("UTF-8")));
             const CharArrayPtr in = guardedChars();
             const ByteArrayPtr out = guardedBytes();
             return Probe{
                 [=](std::int32_t off, std::int32_t len) { c->convert(in, 0, 2, out, off, off + len); },
                 [=] { return text(out) + " " + std::to_string(c->holdsBytes()); }};
         },
         true},
        {"InputStreamReader::read",
         [](const TemporaryDirectory&) {
             const io::InputStreamReaderPtr r(new io::InputStreamReader(
                 io::InputStreamPtr(new io::ByteArrayInputStream(ByteArrayPtr(new ByteArray(3, "abc")))),
                 s("UTF-8")));
             const CharArrayPtr out = guardedChars();
             return Probe{[=](std::int32_t off, std::int32_t len) { r->read(out, off, len); },
                          [=] { return text(out) + " " + std::to_string(r->read()); }};
         }},
        {"BufferedReader::read",
         [](const TemporaryDirectory&) {
             ScriptedReader* raw = new ScriptedReader(u"abc", 10);
             const io::BufferedReaderPtr r(new io::BufferedReader(io::ReaderPtr(raw)));
             const CharArrayPtr out = guardedChars();
             return Probe{[=](std::int32_t off, std::int32_t len) { r->read(out, off, len); },
                          [=] {
                              return text(out) + " " + std::to_string(raw->requests.size()) + " " +
                                     std::to_string(r->read());
                          }};
         }},
        {"OutputStreamWriter::write",
         [](const TemporaryDirectory&) {
             const io::ByteArrayOutputStreamPtr sink(new io::ByteArrayOutputStream());
             const io::OutputStreamWriterPtr w(
                 new io::OutputStreamWriter(io::OutputStreamPtr(sink), s("UTF-8")));
             const CharArrayPtr in = guardedChars();
             return Probe{[=](std::int32_t off, std::int32_t len) { w->write(in, off, len); },
                          [=] {
                              w->close();
                              return text(in) + " " + text(sink->toByteArray());
                          }};
         }},
        {"BufferedWriter::write",
         [](const TemporaryDirectory&) {
             RecordingWriter* raw = new RecordingWriter();
             const io::BufferedWriterPtr w(new io::BufferedWriter(io::WriterPtr(raw), 4));
             const CharArrayPtr in = guardedChars();
             return Probe{[=](std::int32_t off, std::int32_t len) { w->write(in, off, len); },
                          [=] {
                              w->flush();
                              return text(in) + " " + raw->text();
                          }};
         }},
        {"BufferedInputStream::read",
         [](const TemporaryDirectory&) {
             velmo::test::ChunkedInputStream* raw = new velmo::test::ChunkedInputStream({{'a', 'b', 'c'}});
             const io::BufferedInputStreamPtr in(new io::BufferedInputStream(io::InputStreamPtr(raw)));
             const ByteArrayPtr out = guardedBytes();
             return Probe{[=](std::int32_t off, std::int32_t len) { in->read(out, off, len); },
                          [=] {
                              return text(out) + " " + std::to_string(raw->requests.size()) + " " +
                                     std::to_string(in->read());
                          }};
         }},
    };
}

// The random access file's operations over a file of "abcdefghij" opened "rw".
std::vector<Operation> fileOperations() {
    const auto over = [](const TemporaryDirectory& dir, auto&& call) {
        dir.writeFile("data", "abcdefghij");
        const io::RandomAccessFilePtr f(
            new io::RandomAccessFile(io::FilePtr(new io::File(s(dir.file("data").c_str()))), s("rw")));
        const ByteArrayPtr b = guardedBytes();
        return Probe{[=](std::int32_t off, std::int32_t len) { call(f, b, off, len); },
                     [=, &dir] {
                         const std::string seen = text(b) + " at " + std::to_string(f->getFilePointer());
                         f->close();
                         return seen + " " + dir.readFile("data");
                     }};
    };
    using F = const io::RandomAccessFilePtr&;
    using B = const ByteArrayPtr&;
    struct FileCall {
        const char* name;
        void (*call)(F, B, std::int32_t, std::int32_t);
    };
    static constexpr FileCall kCalls[] = {
        {"RandomAccessFile::read",
         [](F f, B b, std::int32_t off, std::int32_t len) { f->read(b, off, len); }},
        {"RandomAccessFile::readInto",
         [](F f, B b, std::int32_t off, std::int32_t len) { f->readInto(b, off, len); }},
        {"RandomAccessFile::readFully",
         [](F f, B b, std::int32_t off, std::int32_t len) { f->readFully(b, off, len); }},
        {"RandomAccessFile::write",
         [](F f, B b, std::int32_t off, std::int32_t len) { f->write(b, off, len); }},
        {"RandomAccessFile::writeFrom",
         [](F f, B b, std::int32_t off, std::int32_t len) { f->writeFrom(b, off, len); }},
    };
    std::vector<Operation> operations;
    for (const FileCall& c : kCalls) {
        operations.push_back({c.name, [=](const TemporaryDirectory& d) { return over(d, c.call); }});
    }
    return operations;
}

}  // namespace

TEST(RangeCheckTest, BadRangesChangeNothing) {
    struct Case {
        std::int32_t off, len;
        std::int32_t index;  // of the ArrayIndexOutOfBoundsException
    };
    // Over arrays of 8: an offset outside the array gives the offset, a length past its end the
    // array's length, a negative length the length.
    const Case cases[] = {
        {-1, 1, -1},  {8, 1, 8},    {kMin, 1, kMin}, {5, 4, 8},       {0, 9, 8},
        {1, kMax, 8}, {7, kMax, 8}, {2, -1, -1},     {0, kMin, kMin}, {9, -3, -3},
    };
    std::vector<Operation> all = operations();
    for (Operation& op : fileOperations()) all.push_back(std::move(op));
    for (const Operation& op : all) {
        TemporaryDirectory untouchedDir;
        const std::string untouched = op.make(untouchedDir).observe();
        for (const Case& c : cases) {
            if (op.startEnd && !endFits(c.off, c.len)) continue;
            TemporaryDirectory dir;
            const Probe probe = op.make(dir);
            std::string failure = "<no exception>";
            try {
                probe.call(c.off, c.len);
            } catch (const lang::ArrayIndexOutOfBoundsExceptionPtr& e) {
                failure = e->getMessage()->toUTF8();
            }
            EXPECT_EQ(failure, "Array index out of range: " + std::to_string(c.index))
                << op.name << " " << c.off << " " << c.len;
            EXPECT_EQ(probe.observe(), untouched) << op.name << " " << c.off << " " << c.len;
        }
    }
}
