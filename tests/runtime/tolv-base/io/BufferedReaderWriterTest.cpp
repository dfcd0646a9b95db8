// The buffered reader and writer over character streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/CharStreamDoubles.h"
#include "support/Failures.h"
#include "tolv/base/java/io/BufferedReader.h"
#include "tolv/base/java/io/BufferedWriter.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringIndexOutOfBoundsException.h"

using namespace tolv::base::java;
using lang::CharArray;
using lang::CharArrayPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::RecordingWriter;
using velmo::test::ScriptedReader;

namespace {

StringPtr s(const char* text) { return String::fromUTF8(text); }
StringPtr s16(const std::u16string& text) { return StringPtr(new String(std::u16string_view(text))); }

using velmo::test::failureOf;

io::BufferedReaderPtr bufferedOver(const std::u16string& text, std::int32_t piece, ScriptedReader** raw = nullptr) {
    ScriptedReader* in = new ScriptedReader(text, piece);
    if (raw != nullptr) *raw = in;
    return io::BufferedReaderPtr(new io::BufferedReader(io::ReaderPtr(in)));
}

// Chars 'A' + i % 26.
std::u16string letters(std::size_t n) {
    std::u16string text(n, u' ');
    for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char16_t>(u'A' + i % 26);
    return text;
}

std::u16string readChars(const io::BufferedReaderPtr& r, std::int32_t n) {
    std::u16string text;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t c = r->read();
        if (c == -1) break;
        text.push_back(static_cast<char16_t>(c));
    }
    return text;
}

}  // namespace

TEST(BufferedReaderWriterTest, LinesAndTheirTerminators) {
    // Expected lines from java.io.BufferedReader.readLine over the same text, printed by
    // tools/ReaderWriterOracle.java under OpenJDK 17.
    struct LineCase {
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    const LineCase kLineCases[] = {
        {u"a\nb\rc\r\nd", {u"a", u"b", u"c", u"d"}},
        {u"\n\r\n\r", {u"", u"", u""}},
        {u"one\n\ntwo\n", {u"one", u"", u"two"}},
        {u"", {}},
        {u"ab\r\ncd\r\nef", {u"ab", u"cd", u"ef"}},
        {u"x\r", {u"x"}},
        {u"x\r\r\ny", {u"x", u"", u"y"}},
        {u"\r\n", {u""}},
        {u"\n\n", {u"", u""}},
        {u"a\n\rb", {u"a", u"", u"b"}},
        {u"\r\r", {u"", u""}},
        {u"last", {u"last"}},
        {u"\u00E4\u20AC\r\n\xD83D\xDE00\n", {u"\u00E4\u20AC", u"\xD83D\xDE00"}},
        {std::u16string(10000, u'q') + std::u16string(u"\nz"), {std::u16string(10000, u'q'), u"z"}},
        {std::u16string(8191, u'a') + std::u16string(u"\r\nb"), {std::u16string(8191, u'a'), u"b"}},
        {std::u16string(8192, u'a') + std::u16string(u"\n\r"), {std::u16string(8192, u'a'), u""}},
    };
    // The source gives everything asked for, or a few chars at a time: a CR and its LF then also
    // arrive in different refills (and with the whole source, the CR at 8191 ends the first refill).
    for (const LineCase& c : kLineCases) {
        for (const std::int32_t piece : {1 << 20, 4096, 3, 2, 1}) {
            const io::BufferedReaderPtr r = bufferedOver(c.text, piece);
            std::vector<std::u16string> lines;
            for (StringPtr line = r->readLine(); !line.isNull(); line = r->readLine()) lines.emplace_back(line->units());
            EXPECT_TRUE(lines == c.lines) << "case of " << c.text.size() << " chars, pieces of " << piece;
            EXPECT_TRUE(r->readLine().isNull());
            EXPECT_EQ(r->read(), -1);
        }
    }
    // The CR that ends a refill is followed by the next line's text, which stays.
    const io::BufferedReaderPtr r = bufferedOver(u"ab\rcd", 3);
    EXPECT_TRUE(r->readLine()->equals("ab"));
    EXPECT_EQ(r->read(), 'c');
}

TEST(BufferedReaderWriterTest, OtherCharsBelowCarriageReturnEndNoLine) {
    // NUL, tab, VT, FF and the other controls below CR, alone at each place of a line of 20 and
    // in runs of 1 to 17, never end a line; only LF and CR do.
    std::vector<std::u16string> expected;
    for (const char16_t c : {u'\u0000', u'\u0001', u'\t', u'\u000B', u'\u000C'}) {
        for (std::size_t at = 0; at < 20; ++at) {
            std::u16string line(20, u'x');
            line[at] = c;
            expected.push_back(line);
        }
        for (std::size_t run = 1; run <= 17; ++run) expected.push_back(std::u16string(run, c) + u"y");
    }
    std::u16string text;
    for (const std::u16string& line : expected) text += line + u"\n";
    for (const std::int32_t piece : {1 << 20, 5}) {
        const io::BufferedReaderPtr r = bufferedOver(text, piece);
        std::vector<std::u16string> lines;
        for (StringPtr line = r->readLine(); !line.isNull(); line = r->readLine()) lines.emplace_back(line->units());
        EXPECT_TRUE(lines == expected) << "pieces of " << piece;
    }
}

TEST(BufferedReaderWriterTest, ReadsThroughTheBuffer) {
    ScriptedReader* raw = nullptr;
    const io::BufferedReaderPtr r = bufferedOver(letters(20000), 100000, &raw);
    // A large read with nothing buffered and no mark goes straight to the source.
    const CharArrayPtr big(new CharArray(10000));
    EXPECT_EQ(r->read(big, 0, 10000), 10000);
    EXPECT_EQ(raw->requests, (std::vector<std::int32_t>{10000}));
    // A small one fills the buffer first.
    const CharArrayPtr small(new CharArray(10));
    EXPECT_EQ(r->read(small, 2, 5), 5);
    EXPECT_EQ(raw->requests.back(), 8192);
    EXPECT_EQ(std::u16string(small->data + 2, small->data + 7), letters(10005).substr(10000));
    // What the buffer holds comes first, even for a large read.
    EXPECT_EQ(r->read(big, 0, 10000), 8187);
    EXPECT_EQ(raw->requests.size(), 2u);
    EXPECT_EQ(r->skip(0), 0);
    EXPECT_EQ(r->skip(-3), 0);
    EXPECT_EQ(raw->requests.size(), 2u);
    EXPECT_EQ(r->skip(1000), 1000);
    EXPECT_EQ(r->skip(5000), 808);
    EXPECT_EQ(r->skip(5), 0);
    EXPECT_EQ(r->read(small, 0, 10), -1);

    EXPECT_THROW(r->read(small, 8, 3), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(r->read(small, 0, -1), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(r->read(CharArrayPtr(), 0, 1), lang::NullPointerExceptionPtr);
    EXPECT_THROW(io::BufferedReader{io::ReaderPtr()}, lang::NullPointerExceptionPtr);

    // ready: buffered chars, else the source's answer.
    ScriptedReader* quiet = nullptr;
    const io::BufferedReaderPtr q = bufferedOver(u"ab", 100, &quiet);
    EXPECT_FALSE(q->ready());
    quiet->readyAnswer = true;
    EXPECT_TRUE(q->ready());
    quiet->readyAnswer = false;
    EXPECT_EQ(q->read(), 'a');
    EXPECT_TRUE(q->ready());
}

TEST(BufferedReaderWriterTest, MarkAndReset) {
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([] { bufferedOver(u"abc", 10)->reset(); }), "Stream not marked");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([] { bufferedOver(u"abc", 10)->mark(-1); }),
              "Read-ahead limit < 0");
    EXPECT_TRUE(bufferedOver(u"", 10)->markSupported());

    // mark(0) survives reads within the buffer and is given up at the next refill.
    const io::BufferedReaderPtr r = bufferedOver(u"abcdef", 4);
    EXPECT_EQ(r->read(), 'a');
    r->mark(0);
    EXPECT_EQ(readChars(r, 3), u"bcd");
    r->reset();
    EXPECT_EQ(readChars(r, 4), u"bcde");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { r->reset(); }), "Mark invalid");
    // A new mark sets it again.
    r->mark(5);
    EXPECT_EQ(r->read(), 'f');
    r->reset();
    EXPECT_EQ(r->read(), 'f');

    // A limit beyond the buffer grows it at the refill; reset returns to the marked char.
    const std::u16string text = letters(30000);
    const io::BufferedReaderPtr g = bufferedOver(text, 100000);
    EXPECT_EQ(readChars(g, 10), text.substr(0, 10));
    g->mark(20000);
    EXPECT_EQ(readChars(g, 15000), text.substr(10, 15000));
    g->reset();
    EXPECT_EQ(readChars(g, 30000), text.substr(10));
    // More than the limit was read past the mark by the last refill.
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { g->reset(); }), "Mark invalid");
}

TEST(BufferedReaderWriterTest, ResetAfterTheEndGivesNoStaleChars) {
    // The source ends exactly when the marked chars have been moved to the front: what stood
    // behind them in the buffer is stale and must not be read after reset.
    struct Case {
        std::size_t length;
        std::int32_t markAt, limit;
    };
    const Case cases[] = {{8192, 100, 8192}, {8192, 100, 10000}, {9000, 3000, 8000}};
    for (const Case& c : cases) {
        const std::u16string text = letters(c.length);
        const io::BufferedReaderPtr r = bufferedOver(text, 8192);
        EXPECT_EQ(readChars(r, c.markAt), text.substr(0, static_cast<std::size_t>(c.markAt)));
        r->mark(c.limit);
        EXPECT_EQ(readChars(r, 100000), text.substr(static_cast<std::size_t>(c.markAt)));
        r->reset();
        const std::u16string again = readChars(r, 100000);
        EXPECT_EQ(again.size(), c.length - static_cast<std::size_t>(c.markAt)) << c.length << " " << c.limit;
        EXPECT_TRUE(again == text.substr(static_cast<std::size_t>(c.markAt))) << c.length << " " << c.limit;
    }
}

TEST(BufferedReaderWriterTest, ReaderLifecycle) {
    ScriptedReader* raw = new ScriptedReader(u"abc", 10);
    // Kept here too: closing the buffered reader drops its reference.
    const io::ReaderPtr source(raw);
    const io::BufferedReaderPtr r(new io::BufferedReader(source));
    {
        // Dropping a buffered reader leaves its source open.
        const io::BufferedReaderPtr other(new io::BufferedReader(source));
    }
    EXPECT_EQ(raw->closes, 0);
    r->close();
    EXPECT_EQ(raw->closes, 1);
    r->close();
    EXPECT_EQ(raw->closes, 1);
    EXPECT_TRUE(r->markSupported());
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { r->read(); }), "Stream closed");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { r->readLine(); }), "Stream closed");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { r->ready(); }), "Stream closed");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { r->skip(1); }), "Stream closed");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { r->mark(1); }), "Stream closed");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { r->reset(); }), "Stream closed");
}

TEST(BufferedReaderWriterTest, WriterHandsOnBlocks) {
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([] { io::BufferedWriter(io::WriterPtr(new RecordingWriter()), 0); }),
              "Buffer size <= 0");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([] { io::BufferedWriter(io::WriterPtr(new RecordingWriter()), -8); }),
              "Buffer size <= 0");
    EXPECT_THROW(io::BufferedWriter(io::WriterPtr(), 8), lang::NullPointerExceptionPtr);

    RecordingWriter* raw = new RecordingWriter();
    const io::BufferedWriterPtr w(new io::BufferedWriter(io::WriterPtr(raw), 4));
    w->write('a');
    w->write(s("bcdefghij"), 1, 6);
    EXPECT_EQ(raw->log, (std::vector<std::string>{"write acde"}));
    w->newLine();
    EXPECT_EQ(raw->log, (std::vector<std::string>{"write acde", "write fgh\n"}));
    // An array of at least the buffer's length goes on at once, after the waiting chars.
    w->write('!');
    w->write(CharArrayPtr(new CharArray{u'1', u'2', u'3', u'4', u'5'}), 0, 5);
    EXPECT_EQ(raw->log, (std::vector<std::string>{"write acde", "write fgh\n", "write !", "write 12345"}));
    // A text never goes straight through, however long.
    w->write(s("klmnopqrs"));
    EXPECT_EQ(raw->log.back(), "write opqr");
    w->flush();
    EXPECT_EQ(raw->log.back(), "flush");
    EXPECT_EQ(raw->text(), "acdefgh\n!12345klmnopqrs");
    w->close();
    EXPECT_EQ(raw->log.back(), "close");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { w->write('x'); }), "Stream closed");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { w->newLine(); }), "Stream closed");
    EXPECT_EQ(failureOf<io::IOExceptionPtr>([&] { w->flush(); }), "Stream closed");
    w->close();

    // 10000 chars to a writer of 8192: the waiting chars first, then all 10000 in one call.
    RecordingWriter* bulk = new RecordingWriter();
    const io::BufferedWriterPtr b(new io::BufferedWriter(io::WriterPtr(bulk), 8192));
    b->write(s("xy"));
    const std::u16string many(10000, u'm');
    b->write(s16(many)->toCharArray());
    ASSERT_EQ(bulk->log.size(), 2u);
    EXPECT_EQ(bulk->log[0], "write xy");
    EXPECT_EQ(bulk->log[1], "write " + std::string(10000, 'm'));

    const io::BufferedWriterPtr ranges(new io::BufferedWriter(io::WriterPtr(new RecordingWriter()), 8));
    EXPECT_THROW(ranges->write(CharArrayPtr(new CharArray(3)), 2, 2), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(ranges->write(CharArrayPtr(new CharArray(3)), 0, -1), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(ranges->write(s("abc"), 2, 5), lang::StringIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(ranges->write(s16(u"abc"), 1, -1), lang::StringIndexOutOfBoundsExceptionPtr);
}

TEST(BufferedReaderWriterTest, WriterKeepsCharsItCouldNotHandOn) {
    RecordingWriter* raw = new RecordingWriter();
    const io::WriterPtr sink(raw);
    {
        // Dropped without flush: the waiting chars are lost, the writer below stays open.
        const io::BufferedWriterPtr lost(new io::BufferedWriter(sink, 16));
        lost->write(s("gone"));
    }
    EXPECT_TRUE(raw->log.empty());

    const io::BufferedWriterPtr w(new io::BufferedWriter(sink, 4));
    w->write(s("abc"));
    raw->failing = true;
    EXPECT_THROW(w->flush(), io::IOExceptionPtr);
    EXPECT_THROW(w->write(s("de")), io::IOExceptionPtr);
    raw->failing = false;
    raw->log.clear();
    w->flush();
    EXPECT_EQ(raw->log, (std::vector<std::string>{"write abcd", "flush"}));
}
