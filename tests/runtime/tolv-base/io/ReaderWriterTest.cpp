// The character-stream bases and the stream reader and writer over byte streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/CharStreamDoubles.h"
#include "support/Failures.h"
#include "support/StreamDoubles.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/io/OutputStreamWriter.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/InternalError.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringIndexOutOfBoundsException.h"

using namespace tolv::base::java;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::CharArray;
using lang::CharArrayPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::BlockRecordingOutputStream;
using velmo::test::ChunkedInputStream;
using velmo::test::RecordingWriter;
using velmo::test::ScriptedInputStream;
using velmo::test::ScriptedReader;

namespace {

StringPtr s(const char* text) { return String::fromUTF8(text); }

template <class F>
std::string ioFailure(F&& f) {
    return velmo::test::failureOf<io::IOExceptionPtr>(std::forward<F>(f));
}

std::vector<std::uint8_t> utf8Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// Everything the reader gives through reads of `len` chars.
std::u16string readAll(const io::ReaderPtr& r, std::int32_t len) {
    const CharArrayPtr buffer(new CharArray(len));
    std::u16string text;
    for (std::int32_t n = r->read(buffer, 0, len); n != -1; n = r->read(buffer, 0, len)) {
        text.append(buffer->data, buffer->data + n);
    }
    return text;
}

io::InputStreamReaderPtr readerOver(std::vector<std::vector<std::uint8_t>> blocks, const char* encoding,
                                    ChunkedInputStream** raw = nullptr) {
    ChunkedInputStream* in = new ChunkedInputStream(std::move(blocks));
    if (raw != nullptr) *raw = in;
    return io::InputStreamReaderPtr(new io::InputStreamReader(io::InputStreamPtr(in), s(encoding)));
}

// A writer over a byte array, written with the pieces, closed, and the bytes it made.
std::vector<std::uint8_t> encoded(const char* encoding, const std::vector<std::u16string>& pieces, bool flushBetween) {
    BlockRecordingOutputStream* sink = new BlockRecordingOutputStream();
    const io::OutputStreamPtr out(sink);
    const io::OutputStreamWriterPtr w(new io::OutputStreamWriter(out, s(encoding)));
    for (const std::u16string& piece : pieces) {
        w->write(lang::StringPtr(new String(std::u16string_view(piece))));
        if (flushBetween) w->flush();
    }
    w->close();
    return sink->bytes();
}

}  // namespace

TEST(ReaderWriterTest, ReaderBase) {
    // Only the block read is given: read() and skip go through it.
    ScriptedReader* raw = new ScriptedReader(u"abcdefghijk", 4);
    const io::ReaderPtr r(raw);
    EXPECT_EQ(r->read(), 'a');
    EXPECT_EQ(raw->requests, (std::vector<std::int32_t>{1}));
    raw->requests.clear();
    EXPECT_EQ(r->skip(9), 9);
    EXPECT_EQ(raw->requests, (std::vector<std::int32_t>{9, 5, 1}));
    EXPECT_EQ(r->read(), 'k');
    EXPECT_EQ(r->read(), -1);
    EXPECT_EQ(r->skip(5), 0);
    EXPECT_EQ(r->skip(0), 0);
    EXPECT_EQ(r->skip(-3), 0);

    // Skipping reads 4, 4 and 2 chars in chunks no larger than what is asked.
    ScriptedReader* ten = new ScriptedReader(std::u16string(30, u'x'), 4);
    const io::ReaderPtr t(ten);
    EXPECT_EQ(t->skip(10), 10);
    EXPECT_EQ(ten->requests, (std::vector<std::int32_t>{10, 6, 2}));
    // A very long skip reads chunks of 8192 at most, and stops at the end.
    ScriptedReader* many = new ScriptedReader(std::u16string(20000, u'y'), 100000);
    const io::ReaderPtr m(many);
    EXPECT_EQ(m->skip(std::int64_t{1} << 40), 20000);
    EXPECT_EQ(many->requests.front(), 8192);

    EXPECT_FALSE(r->ready());
    EXPECT_FALSE(r->markSupported());
    EXPECT_EQ(ioFailure([&] { r->mark(10); }), "mark() not supported");
    EXPECT_EQ(ioFailure([&] { r->reset(); }), "reset() not supported");

    struct Bare : io::Reader {};
    const io::ReaderPtr bare(new Bare());
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->read(CharArrayPtr(new CharArray(2)), 0, 2); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->read(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->close(); }));
}

TEST(ReaderWriterTest, WriterBase) {
    RecordingWriter* raw = new RecordingWriter();
    const io::WriterPtr w(raw);
    w->write(s("abcdef"), 2, 3);
    w->write(0x10041);
    w->write(s("xy"));
    w->write(CharArrayPtr(new CharArray{u'p', u'q'}));
    w->write(s("abc"), 1, 0);
    EXPECT_EQ(raw->log, (std::vector<std::string>{"write cde", "write A", "write xy", "write pq", "write "}));
    // Ranges of a text are String's own checks, made before anything is allocated.
    EXPECT_THROW(w->write(s("abc"), 2, 2), lang::StringIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(w->write(s("abc"), -1, 1), lang::StringIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(w->write(s("abc"), 1, -1), lang::StringIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(w->write(s("abc"), 1, 2147483647), lang::StringIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(w->write(StringPtr(), 0, 0), lang::NullPointerExceptionPtr);
    EXPECT_EQ(raw->log.size(), 5u);

    struct Bare : io::Writer {};
    const io::WriterPtr bare(new Bare());
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->write(s("a")); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->flush(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { bare->close(); }));
    EXPECT_THROW(io::Writer{lang::ObjectPtr()}, lang::NullPointerExceptionPtr);
}

TEST(ReaderWriterTest, WriterThatLocksOnItselfIsReleased) {
    BlockRecordingOutputStream* sink = new BlockRecordingOutputStream();
    const io::OutputStreamPtr out(sink);
    {
        const io::OutputStreamWriterPtr w(new io::OutputStreamWriter(out, s("UTF8")));
        w->write(s("abc"));
        EXPECT_EQ(out->referenceCount(), 2);
    }
    // Gone with its last reference: nothing written, the stream not closed.
    EXPECT_EQ(out->referenceCount(), 1);
    EXPECT_TRUE(sink->blocks.empty());
    EXPECT_EQ(sink->closes, 0);

    // A copy locks on the writer it was copied from, and keeps it alive.
    io::WriterPtr copy;
    {
        const io::OutputStreamWriterPtr w(new io::OutputStreamWriter(out, s("UTF8")));
        copy = io::WriterPtr(w->clone());
        EXPECT_EQ(w->referenceCount(), 2);
    }
    ASSERT_FALSE(copy.isNull());
    copy->write(s("z"));
    copy->flush();
    EXPECT_EQ(sink->bytes(), utf8Bytes("z"));
}

TEST(ReaderWriterTest, InputStreamReaderBlocksOfTheSource) {
    // 10000 ASCII bytes from a source that never reports bytes available.
    std::vector<std::uint8_t> ascii(10000);
    for (std::size_t i = 0; i < ascii.size(); ++i) ascii[i] = static_cast<std::uint8_t>(i % 128);
    ScriptedInputStream* raw = new ScriptedInputStream(ascii);
    const io::InputStreamReaderPtr r(new io::InputStreamReader(io::InputStreamPtr(raw)));
    const CharArrayPtr buffer(new CharArray(20000));
    EXPECT_EQ(r->read(buffer, 0, 20000), 8192);
    EXPECT_EQ(buffer->data[200], 200 % 128);
    EXPECT_EQ(r->read(buffer, 0, 20000), 1808);
    EXPECT_EQ(buffer->data[0], 8192 % 128);
    EXPECT_EQ(r->read(buffer, 0, 20000), -1);
    const std::int64_t reads = raw->reads;
    EXPECT_EQ(r->read(buffer, 0, 20000), -1);
    EXPECT_EQ(r->read(), -1);
    EXPECT_EQ(raw->reads, reads);

    // Once chars are there to give, the source is asked no more unless it has bytes ready.
    ChunkedInputStream* chunked = nullptr;
    const io::InputStreamReaderPtr c = readerOver({utf8Bytes("ab"), utf8Bytes("cd")}, "UTF-8", &chunked);
    EXPECT_EQ(c->read(buffer, 0, 10), 2);
    EXPECT_EQ(chunked->requests, (std::vector<std::int32_t>{8192}));
    chunked->availableAnswer = 2;
    EXPECT_EQ(c->read(buffer, 0, 10), 2);
    EXPECT_EQ(buffer->data[1], u'd');
    EXPECT_EQ(c->read(buffer, 0, 10), -1);
}

TEST(ReaderWriterTest, InputStreamReaderReads) {
    const CharArrayPtr buffer(new CharArray(8));
    // A zero-length read gives 0 and consumes nothing.
    const io::InputStreamReaderPtr r = readerOver({utf8Bytes("xyz")}, "UTF-8");
    EXPECT_EQ(r->read(), 'x');
    EXPECT_EQ(r->read(buffer, 3, 0), 0);
    buffer->data[5] = u'#';
    EXPECT_EQ(r->read(buffer, 4, 1), 1);
    EXPECT_EQ(buffer->data[4], u'y');
    EXPECT_EQ(buffer->data[5], u'#');
    EXPECT_EQ(readAll(r, 8), u"z");

    // A character whose bytes straddle two refills, and one cut off by the end of the stream.
    std::vector<std::uint8_t> first(8191, 'a');
    first.push_back(0xE2);
    const io::InputStreamReaderPtr split = readerOver({first, {0x82, 0xAC, 'b', 0xC3}}, "UTF-8");
    EXPECT_EQ(readAll(split, 5000), std::u16string(8191, u'a') + u"\u20ACb\uFFFD");

    // read() walks a character outside the first plane unit by unit; ready while a unit waits.
    const io::InputStreamReaderPtr emoji = readerOver({{0xF0, 0x9F, 0x98, 0x80}}, "UTF-8");
    EXPECT_EQ(emoji->read(), 0xD83D);
    EXPECT_TRUE(emoji->ready());
    EXPECT_EQ(emoji->read(), 0xDE00);
    EXPECT_FALSE(emoji->ready());
    EXPECT_EQ(emoji->read(), -1);

    // A name given is honoured; ill-formed bytes give U+FFFD and reading goes on.
    EXPECT_EQ(readAll(readerOver({{0xE4, 0x41}}, "ISO8859_1"), 8), u"\u00E4A");
    EXPECT_EQ(readAll(readerOver({{0x41, 0xFF, 0x42}}, "UTF8"), 8), u"A\uFFFDB");
    EXPECT_EQ(readAll(readerOver({{0xFE, 0xFF, 0x00}, {0x41}}, "UTF-16"), 8), u"A");

    const CharArrayPtr small(new CharArray(3));
    EXPECT_THROW(r->read(small, 2, 2), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(r->read(small, 0, -1), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(r->read(CharArrayPtr(), 0, 0), lang::NullPointerExceptionPtr);
    EXPECT_THROW(io::InputStreamReader{io::InputStreamPtr()}, lang::NullPointerExceptionPtr);
    EXPECT_THROW(io::InputStreamReader(io::InputStreamPtr(new ScriptedInputStream({})), StringPtr()),
                 lang::NullPointerExceptionPtr);
}

TEST(ReaderWriterTest, CharactersStraddleTheRefill) {
    // The source gives 8192 bytes per refill; the character after `ascii` letters is cut by it.
    struct Case {
        std::size_t ascii;
        std::vector<std::uint8_t> tail;
        std::u16string expected;  // after the letters
    };
    const Case cases[] = {
        {8191, {0xC3, 0xA4, 'b'}, u"\u00E4b"},
        {8190, {0xF0, 0x9F, 0x98, 0x80, 'b'}, u"\xD83D\xDE00" u"b"},
        {8191, {0xF0, 0x9F, 0x98, 0x80}, u"\xD83D\xDE00"},
        {8189, {0xF0, 0x9F, 0x98, 0x80}, u"\xD83D\xDE00"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.ascii, 'a');
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        const std::u16string expected = std::u16string(c.ascii, u'a') + c.expected;
        // Reads of 8191 chars end with a high surrogate when the pair comes right after 8190 letters.
        for (const std::int32_t len : {5000, 8191, 8192}) {
            const io::InputStreamReaderPtr r(new io::InputStreamReader(io::InputStreamPtr(new ScriptedInputStream(bytes)), s("UTF8")));
            EXPECT_TRUE(readAll(r, len) == expected) << c.ascii << " letters, reads of " << len;
        }
        const io::InputStreamReaderPtr single(new io::InputStreamReader(io::InputStreamPtr(new ScriptedInputStream(bytes)), s("UTF8")));
        std::u16string text;
        for (std::int32_t unit = single->read(); unit != -1; unit = single->read()) text.push_back(static_cast<char16_t>(unit));
        EXPECT_TRUE(text == expected) << c.ascii << " letters, read()";
    }
}

TEST(ReaderWriterTest, InputStreamReaderLifecycle) {
    ChunkedInputStream* raw = new ChunkedInputStream({utf8Bytes("abc")});
    // Kept here too: closing the reader drops its reference.
    const io::InputStreamPtr source(raw);
    const io::InputStreamReaderPtr r(new io::InputStreamReader(source, s("UTF-16LE")));
    EXPECT_TRUE(r->getEncoding()->equals("UTF-16LE"));
    EXPECT_TRUE(io::InputStreamReaderPtr(new io::InputStreamReader(io::InputStreamPtr(new ScriptedInputStream({}))))
                    ->getEncoding()
                    ->equals("UTF-8"));
    EXPECT_TRUE(readerOver({}, "UTF8")->getEncoding()->equals("UTF8"));
    EXPECT_TRUE(readerOver({}, "NO-SUCH-ENCODING")->getEncoding()->equals("NO-SUCH-ENCODING"));
    EXPECT_FALSE(r->markSupported());
    EXPECT_EQ(ioFailure([&] { r->mark(1); }), "mark() not supported");
    EXPECT_EQ(ioFailure([&] { r->reset(); }), "reset() not supported");
    EXPECT_FALSE(r->ready());
    raw->availableAnswer = 3;
    EXPECT_TRUE(r->ready());

    r->close();
    EXPECT_EQ(raw->closes, 1);
    EXPECT_TRUE(r->getEncoding().isNull());
    EXPECT_EQ(ioFailure([&] { r->ready(); }), "Stream closed");
    EXPECT_EQ(ioFailure([&] { r->read(); }), "Stream closed");
    EXPECT_EQ(ioFailure([&] { r->read(CharArrayPtr(new CharArray(2))); }), "Stream closed");
    r->close();
    EXPECT_EQ(raw->closes, 1);

    // The report of a converter that left bytes behind.
    try {
        readerOver({}, "UTF-8")->reportMalfunction();
        FAIL() << "no throw";
    } catch (const lang::InternalErrorPtr& e) {
        EXPECT_TRUE(e->getMessage()->equals("Converter malfunction (enc?) -- please submit a bug report via (null)"));
    }
}

TEST(ReaderWriterTest, OutputStreamWriterBlocks) {
    BlockRecordingOutputStream* sink = new BlockRecordingOutputStream();
    const io::OutputStreamPtr out(sink);
    const io::OutputStreamWriterPtr w(new io::OutputStreamWriter(out, s("UTF8")));
    w->write(s("abc"));
    EXPECT_TRUE(sink->blocks.empty());
    w->flush();
    EXPECT_EQ(sink->blocks, (std::vector<std::vector<std::uint8_t>>{utf8Bytes("abc")}));
    EXPECT_EQ(sink->flushes, 1);

    // 5000 chars wait; 4000 more send one whole block and leave 808.
    sink->blocks.clear();
    w->write(CharArrayPtr(new CharArray(5000)), 0, 5000);
    EXPECT_TRUE(sink->blocks.empty());
    w->write(CharArrayPtr(new CharArray(4000)));
    ASSERT_EQ(sink->blocks.size(), 1u);
    EXPECT_EQ(sink->blocks[0].size(), 8192u);
    w->flush();
    ASSERT_EQ(sink->blocks.size(), 2u);
    EXPECT_EQ(sink->blocks[1].size(), 808u);

    // Characters of three bytes are split at the block's end: the stream still sees whole blocks.
    sink->blocks.clear();
    const std::u16string euros(3000, u'\u20AC');
    w->write(StringPtr(new String(std::u16string_view(euros))));
    ASSERT_EQ(sink->blocks.size(), 1u);
    EXPECT_EQ(sink->blocks[0].size(), 8192u);
    w->close();
    std::string expected;
    for (int i = 0; i < 3000; ++i) expected += "\xE2\x82\xAC";
    EXPECT_EQ(sink->bytes(), utf8Bytes(expected));
    EXPECT_EQ(sink->closes, 1);
    EXPECT_EQ(sink->flushes, 3);
}

TEST(ReaderWriterTest, OutputStreamWriterLifecycle) {
    BlockRecordingOutputStream* sink = new BlockRecordingOutputStream();
    const io::OutputStreamPtr out(sink);
    const io::OutputStreamWriterPtr w(new io::OutputStreamWriter(out, s("UTF8")));
    EXPECT_TRUE(w->getEncoding()->equals("UTF8"));
    w->write('Q');
    w->close();
    EXPECT_EQ(sink->bytes(), utf8Bytes("Q"));
    EXPECT_EQ(sink->closes, 1);
    EXPECT_TRUE(w->getEncoding().isNull());
    EXPECT_EQ(ioFailure([&] { w->write('x'); }), "Stream closed");
    EXPECT_EQ(ioFailure([&] { w->write(s("x")); }), "Stream closed");
    EXPECT_EQ(ioFailure([&] { w->flush(); }), "Stream closed");
    w->close();
    EXPECT_EQ(sink->closes, 1);

    const io::OutputStreamWriterPtr ranges(new io::OutputStreamWriter(out, s("UTF8")));
    EXPECT_THROW(ranges->write(CharArrayPtr(new CharArray(3)), 1, 3), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(ranges->write(CharArrayPtr(new CharArray(3)), 0, -2), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(io::OutputStreamWriter(io::OutputStreamPtr(), s("UTF8")), lang::NullPointerExceptionPtr);
    EXPECT_THROW(io::OutputStreamWriter(out, StringPtr()), lang::NullPointerExceptionPtr);
}

TEST(ReaderWriterTest, HighSurrogateWaitsOverFlush) {
    BlockRecordingOutputStream* sink = new BlockRecordingOutputStream();
    // Kept here too: closing the writer drops its reference.
    const io::OutputStreamPtr out(sink);
    const io::OutputStreamWriterPtr w(new io::OutputStreamWriter(out, s("UTF-8")));
    const auto write = [&](const std::u16string& text) { w->write(StringPtr(new String(std::u16string_view(text)))); };
    write(u"a\xD83D");
    w->flush();
    EXPECT_EQ(sink->bytes(), utf8Bytes("a"));
    // Its low surrogate completes it in the next write.
    write(u"\xDE00");
    w->flush();
    EXPECT_EQ(sink->bytes(), utf8Bytes("a\xF0\x9F\x98\x80"));
    // One that never gets its partner is written as '?' at close.
    write(u"\xD83D");
    w->flush();
    w->flush();
    EXPECT_EQ(sink->bytes(), utf8Bytes("a\xF0\x9F\x98\x80"));
    w->close();
    EXPECT_EQ(sink->bytes(), utf8Bytes("a\xF0\x9F\x98\x80?"));
}

TEST(ReaderWriterTest, EncodingTable) {
    struct EncoderCase {
        const char* encoding;
        std::vector<std::u16string> writes;
        bool flushBetween;
        std::vector<std::uint8_t> expected;
    };
    // Expected bytes from java.io.OutputStreamWriter given the same writes (flushed between them
    // where marked) and closed, printed by tools/ReaderWriterOracle.java under OpenJDK 17.
    const EncoderCase kEncoderCases[] = {
        {"ISO-8859-1", {u"a\u4E2Db"}, false, {0x61, 0x3F, 0x62}},
        {"ISO-8859-1", {u"a\xD83D\xDE00" u"b"}, false, {0x61, 0x3F, 0x62}},
        {"ISO-8859-1", {u"a\xD83D", u"\xDE00" u"b"}, false, {0x61, 0x3F, 0x62}},
        {"ISO8859_1", {u"a\xD83D", u"\xDE00" u"b"}, true, {0x61, 0x3F, 0x62}},
        {"ISO-8859-1", {u"\u20AC"}, false, {0x3F}},
        {"US-ASCII", {u"a\u00E4\xDC00" u"b"}, false, {0x61, 0x3F, 0x3F, 0x62}},
        {"UTF-8", {u"a\xDC00" u"b"}, false, {0x61, 0x3F, 0x62}},
        {"UTF-8", {u"a\xD800" u"b"}, false, {0x61, 0x3F, 0x62}},
        {"UTF-8", {u"a\xD83D", u"\xDE00"}, false, {0x61, 0xF0, 0x9F, 0x98, 0x80}},
        {"UTF8", {u"a\xD83D", u"\xDE00"}, true, {0x61, 0xF0, 0x9F, 0x98, 0x80}},
        {"UTF-8", {u"a\xD83D", u"b"}, false, {0x61, 0x3F, 0x62}},
        {"UTF-8", {u"a\xD83D"}, false, {0x61, 0x3F}},
        {"UTF-8", {u"\xD83D\xD83D\xDE00"}, false, {0x3F, 0xF0, 0x9F, 0x98, 0x80}},
        {"UTF-8", {std::u16string(u"\u0000\u007F\u0080\u07FF\u0800\uFFFF", 6)}, false,
         {0x00, 0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}},
        {"UTF-16", {u"A", u"B"}, false, {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42}},
        {"UTF-16", {u"A", u"B"}, true, {0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42}},
        {"UTF-16", {}, false, {}},
        {"UTF-16BE", {u"A\xD83D\xDE00"}, false, {0x00, 0x41, 0xD8, 0x3D, 0xDE, 0x00}},
        {"UTF-16LE", {u"A"}, false, {0x41, 0x00}},
        {"UTF-32", {u"A"}, false, {0x00, 0x00, 0x00, 0x41}},
        {"UTF-32", {u"A\xD83D\xDE00"}, false, {0x00, 0x00, 0x00, 0x41, 0x00, 0x01, 0xF6, 0x00}},
        {"UTF-32LE", {u"A"}, false, {0x41, 0x00, 0x00, 0x00}},
        {"ISO-2022-JP", {u"\u3042"}, false, {0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42}},
        {"ISO-2022-JP", {u"\u3042", u"a"}, true, {0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42, 0x61}},
        {"Cp1252", {u"\u20AC\u0178"}, false, {0x80, 0x9F}},
        {"SJIS", {u"\uFF71\u3042"}, false, {0xB1, 0x82, 0xA0}},
        // The runtime's own names: one iconv does not know writes UTF-8, "WCHAR_T" the runtime's chars.
        {"NO-SUCH-ENCODING", {u"\u00E4"}, false, {0xC3, 0xA4}},
        {"WCHAR_T", {u"A\u20AC"}, false, {0x41, 0x00, 0xAC, 0x20}},
    };
    for (const EncoderCase& c : kEncoderCases) {
        EXPECT_EQ(encoded(c.encoding, c.writes, c.flushBetween), c.expected) << c.encoding << " " << c.writes.size();
    }
}
