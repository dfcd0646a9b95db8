#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "debug/Debug.h"
#include "debug/PrintStreamLogWriter.h"
#include "debug/PrintStreamProfileWriter.h"
#include "debug/Profiler.h"
#include "debug/TOLVLogWriter.h"
#include "support/LogLineLayout.h"
#include "support/RuntimeThreads.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace {

using com::kest::debug::Debug;
using com::kest::debug::LogWriterPtr;
using com::kest::debug::PrintStreamLogWriter;
using com::kest::debug::PrintStreamLogWriterPtr;
namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;
using velmo::test::elapsedFigure;

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

std::vector<std::string> linesOf(const std::string& all) {
    std::vector<std::string> lines;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
}

io::PrintStreamPtr printStreamOn(const io::ByteArrayOutputStreamPtr& bytes) {
    return io::PrintStreamPtr(new io::PrintStream(bytes));
}

// Every tenth line carries a throwable; its stack trace must follow its own line directly.
TEST(LoggingConcurrencyTest, FourThreadsOfFiveHundredLinesStayWhole) {
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    const io::ByteArrayOutputStreamPtr bytes(new io::ByteArrayOutputStream());
    Debug::setLogWriter(LogWriterPtr(new PrintStreamLogWriter(printStreamOn(bytes))));
    velmo::test::onRuntimeThreads(kThreads, [](int t) {
        for (int i = 0; i < kLines; ++i) {
            const std::string message = "thread " + std::to_string(t) + " line " + std::to_string(i);
            if (i % 10 == 0) {
                Debug::error(text(message), lang::ThrowablePtr(new lang::Exception(text("trace of " + message))));
            } else {
                Debug::warning(text(message));
            }
        }
    });
    const std::vector<std::string> lines = linesOf(bytes->toString()->toUTF8());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines + kThreads * kLines / 10));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t at = line.find("| thread ");
        ASSERT_NE(at, std::string::npos) << line;
        const std::string message = line.substr(at + 2, line.size() - at - 3);
        EXPECT_TRUE(seen.insert(message).second) << message;
        if (std::stoi(message.substr(message.rfind(' ') + 1)) % 10 == 0) {
            EXPECT_EQ(line, velmo::test::logLine(elapsedFigure(line), "error", message));
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1], "tolv.base.java.lang.Exception: trace of " + message + "\n");
            ++i;
        } else {
            EXPECT_EQ(line, velmo::test::logLine(elapsedFigure(line), "warning", message));
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

// Writers and streams replaced while others log: each line lands whole in exactly one stream.
TEST(LoggingConcurrencyTest, ReplacingTheWriterWhileOthersLogLosesNoLine) {
    constexpr int kLoggers = 3;
    constexpr int kLines = 400;
    std::vector<io::ByteArrayOutputStreamPtr> streams;
    streams.emplace_back(new io::ByteArrayOutputStream());
    PrintStreamLogWriterPtr current(new PrintStreamLogWriter(printStreamOn(streams.back())));
    Debug::setLogWriter(LogWriterPtr(current.get()));
    std::atomic<int> loggersDone{0};
    velmo::test::onRuntimeThreads(kLoggers + 1, [&](int t) {
        if (t == kLoggers) {
            // Alternately a new writer and a new stream for the current one, until the loggers end.
            for (int round = 0; loggersDone.load() < kLoggers; ++round) {
                streams.emplace_back(new io::ByteArrayOutputStream());
                if (round % 2 == 0) {
                    current = PrintStreamLogWriterPtr(new PrintStreamLogWriter(printStreamOn(streams.back())));
                    Debug::setLogWriter(LogWriterPtr(current.get()));
                } else {
                    current->setPrintStream(printStreamOn(streams.back()));
                }
                std::this_thread::yield();
            }
            return;
        }
        for (int i = 0; i < kLines; ++i) Debug::info(text("logger " + std::to_string(t) + " line " + std::to_string(i)));
        loggersDone.fetch_add(1);
    });
    std::set<std::string> seen;
    for (const io::ByteArrayOutputStreamPtr& s : streams) {
        for (const std::string& line : linesOf(s->toString()->toUTF8())) {
            const std::size_t at = line.find("| logger ");
            ASSERT_NE(at, std::string::npos) << line;
            const std::string message = line.substr(at + 2, line.size() - at - 3);
            EXPECT_EQ(line, velmo::test::logLine(elapsedFigure(line), "info", message));
            EXPECT_TRUE(seen.insert(message).second) << message;
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kLoggers * kLines));
}

// Silencing and restoring the writer races with logging: sanitizer-clean, nothing else to show.
TEST(LoggingConcurrencyTest, SwitchingToTheDiscardingWriterWhileOthersLog) {
    const io::ByteArrayOutputStreamPtr bytes(new io::ByteArrayOutputStream());
    std::atomic<bool> stop{false};
    velmo::test::onRuntimeThreads(3, [&](int t) {
        if (t == 0) {
            for (int round = 0; round < 300; ++round) {
                if (round % 3 == 0) Debug::setLogWriter(LogWriterPtr(new com::kest::debug::TOLVLogWriter()));
                if (round % 3 == 1) Debug::setLogWriter(LogWriterPtr());
                if (round % 3 == 2) Debug::setLogWriter(LogWriterPtr(new PrintStreamLogWriter(printStreamOn(bytes))));
            }
            stop = true;
            return;
        }
        while (!stop) Debug::warning(text("w"));
    });
    for (const std::string& line : linesOf(bytes->toString()->toUTF8())) {
        EXPECT_EQ(line, velmo::test::logLine(elapsedFigure(line), "warning", "w"));
    }
}

TEST(ProfilingConcurrencyTest, RecordsFromFourThreadsStayWhole) {
    using com::kest::debug::Profiler;
    constexpr int kThreads = 4;
    constexpr int kRecords = 300;
    const io::ByteArrayOutputStreamPtr bytes(new io::ByteArrayOutputStream());
    Profiler::profileWriter() =
        com::kest::debug::ProfileWriterPtr(new com::kest::debug::PrintStreamProfileWriter(printStreamOn(bytes)));
    Profiler::enabled = true;
    velmo::test::onRuntimeThreads(kThreads, [](int t) {
        for (int i = 0; i < kRecords; ++i) {
            Profiler::profile(text("category" + std::to_string(t)), i, text("record " + std::to_string(i)));
        }
    });
    const std::vector<std::string> lines = linesOf(bytes->toString()->toUTF8());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kRecords));
    std::set<std::string> seen;
    for (const std::string& line : lines) {
        const std::size_t at = line.find("category");
        ASSERT_NE(at, std::string::npos) << line;
        const std::string category = line.substr(at, 9);
        const std::size_t bar = line.rfind("| ");
        const std::string detail = line.substr(bar + 2, line.size() - bar - 3);
        const std::int64_t millis = std::stoll(detail.substr(detail.find(' ') + 1));
        EXPECT_EQ(line, velmo::test::profileRecord(elapsedFigure(line), millis, category, detail));
        EXPECT_TRUE(seen.insert(category + detail).second) << line;
    }
}

}  // namespace
