#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "debug/Debug.h"
#include "debug/PrintStreamLogWriter.h"
#include "debug/TOLVLogWriter.h"
#include "support/CapturingLogWriter.h"
#include "support/Failures.h"
#include "support/LogLineLayout.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace {

using com::kest::debug::Debug;
using com::kest::debug::LogWriterPtr;
using com::kest::debug::PrintStreamLogWriter;
using com::kest::debug::PrintStreamLogWriterPtr;
using com::kest::debug::TOLVLogWriter;
namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;
using velmo::test::elapsedFigure;
using velmo::test::logLine;

// A writer on a memory stream, installed as Debug's.
struct MemoryLog {
    io::ByteArrayOutputStreamPtr bytes{new io::ByteArrayOutputStream()};
    PrintStreamLogWriterPtr writer{new PrintStreamLogWriter(io::PrintStreamPtr(new io::PrintStream(bytes)))};

    MemoryLog() { Debug::setLogWriter(LogWriterPtr(writer.get())); }
    std::string text() const { return bytes->toString()->toUTF8(); }
};

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

// The Part's own example, written out by hand: the builder the other tests compare with agrees.
TEST(DebugTest, LineBuilderMatchesTheWrittenOutExample) {
    const std::string example = "      1234ms|          |        warning| x\n";
    EXPECT_EQ(example.size(), 43u);
    EXPECT_EQ(logLine(1234, "warning", "x"), example);
    EXPECT_EQ(logLine(-1, "", "m"), "        -1ms|          |               | m\n");
}

// The figure must lie between elapsedTime() before and after the call; the whole line is then
// the one the layout rule gives for that figure.
TEST(DebugTest, LineLayoutForFourDigitElevenDigitAndNegativeFigures) {
    struct Case {
        std::int64_t shiftBack;
        std::int64_t low, high;  // where the figure must lie, whatever the test's own delays
    };
    const Case cases[] = {{1234, 1234, 9999}, {10000000000LL, 10000000000LL, 10000999999LL}, {-1000, -1000, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shiftBack);
        MemoryLog log;
        Debug::startTime = Debug::startTime - c.shiftBack;
        const std::int64_t before = Debug::elapsedTime();
        Debug::warning(text("x"));
        const std::int64_t after = Debug::elapsedTime();
        const std::string line = log.text();
        const std::int64_t figure = elapsedFigure(line);
        EXPECT_GE(figure, before);
        EXPECT_LE(figure, after);
        EXPECT_GE(figure, c.low);
        EXPECT_LE(figure, c.high);
        EXPECT_EQ(line, logLine(figure, "warning", "x"));
        Debug::startTime = Debug::startTime + c.shiftBack;
    }
}

TEST(DebugTest, LinesEndInLineFeedAndCarryTheirLevelName) {
    MemoryLog log;
    Debug::error(text("first"));
    Debug::info(text("second"));
    const std::string all = log.text();
    const std::size_t cut = all.find('\n') + 1;
    const std::string first = all.substr(0, cut);
    const std::string second = all.substr(cut);
    EXPECT_EQ(first, logLine(elapsedFigure(first), "error", "first"));
    EXPECT_EQ(second, logLine(elapsedFigure(second), "info", "second"));
}

TEST(DebugTest, LevelNames) {
    const struct {
        std::int32_t level;
        const char* name;
    } cases[] = {{0, ""},        {1, "error"}, {2, "warning"}, {3, "info"}, {4, "debug"},
                 {5, "verbose"}, {7, "all"},   {10, "all"},    {-1, "all"}, {INT32_MIN, "all"}};
    for (const auto& c : cases) EXPECT_TRUE(Debug::getLevelName(c.level)->equals(c.name)) << c.level;
}

// Which of error, warning and info pass at each level: a call passes when the level is at least
// its own (1, 2, 3). The switches play no part.
TEST(DebugTest, LevelGate) {
    const struct {
        std::int32_t level;
        bool error, warning, info;
    } cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, true, false},
        {3, true, true, true},    {10, true, true, true},
    };
    Debug::errorEnabled = false;
    Debug::warningEnabled = false;
    Debug::infoEnabled = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const auto writer = velmo::test::CapturingLogWriter::install();
        Debug::level = c.level;
        Debug::error(text("e"));
        Debug::warning(text("w"));
        Debug::info(text("i"));
        std::vector<std::string> expected;
        if (c.error) expected.push_back("e");
        if (c.warning) expected.push_back("w");
        if (c.info) expected.push_back("i");
        EXPECT_EQ(writer->messages(), expected);
    }
}

TEST(DebugTest, StartValues) {
    EXPECT_EQ(Debug::level, 10);
    EXPECT_TRUE(Debug::errorEnabled);
    EXPECT_TRUE(Debug::warningEnabled);
    EXPECT_TRUE(Debug::infoEnabled);
    // The first call fixes the start time: 0, or -1 when the clock moved on between its readings.
    const std::int64_t first = Debug::elapsedTime();
    EXPECT_TRUE(first == 0 || first == -1) << first;
}

TEST(DebugTest, CallsCarryLevelMessageAndThrowable) {
    const auto writer = velmo::test::CapturingLogWriter::install();
    const lang::ThrowablePtr problem(new lang::Exception(text("bad")));
    Debug::error(text("a"), problem);
    Debug::warning(text("b"), problem);
    Debug::warning(text("c"));
    Debug::info(lang::StringPtr());
    const auto entries = writer->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, 1);
    EXPECT_EQ(entries[0].throwable, problem);
    EXPECT_EQ(entries[1].level, 2);
    EXPECT_EQ(entries[1].throwable, problem);
    EXPECT_EQ(entries[2].level, 2);
    EXPECT_TRUE(entries[2].throwable.isNull());
    EXPECT_EQ(entries[3].level, 3);
    EXPECT_EQ(entries[3].message, "null");
}

TEST(DebugTest, NullWriterSilencesEverything) {
    velmo::test::StdoutCapture capture;
    Debug::setLogWriter(LogWriterPtr());
    Debug::error(text("e"), lang::ThrowablePtr(new lang::Exception()));
    Debug::warning(text("w"));
    Debug::info(text("i"));
    EXPECT_EQ(capture.text(), "");
}

TEST(DebugTest, NullMessagePrintsNull) {
    MemoryLog log;
    Debug::info(lang::StringPtr());
    const std::string line = log.text();
    EXPECT_EQ(line, logLine(elapsedFigure(line), "info", "null"));
}

TEST(DebugTest, WriterExceptionReachesTheCaller) {
    const auto writer = velmo::test::CapturingLogWriter::install();
    writer->throwOnLog("writer broke");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([] { Debug::warning(text("w")); }), "writer broke");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([] { Debug::info(text("i")); }), "writer broke");
}

TEST(DebugTest, DiscardingWriterReachesNoStream) {
    velmo::test::StdoutCapture capture;
    Debug::setLogWriter(LogWriterPtr(new TOLVLogWriter()));
    Debug::error(text("e"), lang::ThrowablePtr(new lang::Exception(text("bad"))));
    Debug::warning(text("w"));
    Debug::info(text("i"));
    EXPECT_EQ(capture.text(), "");
}

// The line, then the throwable's text form as a line of its own on the same stream.
TEST(DebugTest, ErrorWithThrowablePrintsTheStackTraceAfterTheLine) {
    MemoryLog log;
    Debug::error(text("failed"), lang::ThrowablePtr(new lang::Exception(text("disk full"))));
    const std::string all = log.text();
    const std::string line = all.substr(0, all.find('\n') + 1);
    EXPECT_EQ(all, logLine(elapsedFigure(line), "error", "failed") + "tolv.base.java.lang.Exception: disk full\n");
}

// A static library link keeps the first writer: a PrintStreamLogWriter on standard output.
TEST(DebugTest, DefaultWriterPrintsToStandardOutput) {
    velmo::test::StdoutCapture capture;
    Debug::warning(text("to the console"));
    lang::System::out()->flush();
    const std::string out = capture.text();
    EXPECT_EQ(out, logLine(elapsedFigure(out), "warning", "to the console"));
}

// A copy shares the line buffer and the stream; a new stream takes later lines.
TEST(DebugTest, CopiesShareTheStreamAndSetPrintStreamRedirects) {
    MemoryLog log;
    const PrintStreamLogWriterPtr copy(log.writer->clone());
    ASSERT_FALSE(copy.isNull());
    copy->log(2, text("through the copy"), lang::ThrowablePtr());
    const std::string line = log.text();
    EXPECT_EQ(line, logLine(elapsedFigure(line), "warning", "through the copy"));

    const io::ByteArrayOutputStreamPtr other(new io::ByteArrayOutputStream());
    log.writer->setPrintStream(io::PrintStreamPtr(new io::PrintStream(other)));
    Debug::info(text("elsewhere"));
    EXPECT_EQ(log.text(), line);
    const std::string moved = other->toString()->toUTF8();
    EXPECT_EQ(moved, logLine(elapsedFigure(moved), "info", "elsewhere"));
}

TEST(DebugTest, PrintStreamWriterRefusesNullStreams) {
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>(
                  [] { PrintStreamLogWriterPtr w(new PrintStreamLogWriter(io::PrintStreamPtr())); }),
              "<no message>");
    MemoryLog log;
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>(
                  [&] { log.writer->setPrintStream(io::PrintStreamPtr()); }),
              "<no message>");
    Debug::info(text("still here"));
    EXPECT_NE(log.text().find("still here"), std::string::npos);
}

}  // namespace
