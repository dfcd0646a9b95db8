// Character streams shared by threads: each operation runs under its lock, and a buffered writer
// shares one monitor with the stream writer below it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestRunnable.h"
#include "support/WaitFor.h"
#include "tolv/base/java/io/BufferedReader.h"
#include "tolv/base/java/io/BufferedWriter.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/io/OutputStreamWriter.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"

using namespace tolv::base::java;
using lang::String;
using lang::Thread;
using lang::ThreadPtr;
using velmo::test::TestRunnable;

namespace {

constexpr int kThreads = 4;
constexpr int kLines = 2000;

template <class Body>
void onThreads(Body body) {
    velmo::test::onThreads(kThreads, body);
}

std::string line(int t, int i) { return "thread " + std::to_string(t) + " line " + std::to_string(i) + " \xE2\x82\xAC"; }

}  // namespace

TEST(CharStreamConcurrency, WritersNeverSplitAnotherThreadsText) {
    const io::ByteArrayOutputStreamPtr bytes(new io::ByteArrayOutputStream());
    const io::WriterPtr encoder(new io::OutputStreamWriter(io::OutputStreamPtr(bytes), String::fromUTF8("UTF8")));
    const io::BufferedWriterPtr buffered(new io::BufferedWriter(encoder, 100));
    onThreads([&](int t) {
        // The small buffer hands on pieces often, each under the one monitor.
        for (int i = 0; i < kLines; ++i) buffered->write(String::fromUTF8((line(t, i) + "\n").c_str()));
    });
    buffered->close();
    std::istringstream in(std::string(bytes->toString()->toUTF8()));
    std::multiset<std::string> seen;
    for (std::string text; std::getline(in, text);) seen.insert(text);
    std::multiset<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLines; ++i) expected.insert(line(t, i));
    }
    EXPECT_TRUE(seen == expected) << seen.size();
}

TEST(CharStreamConcurrency, BufferedWriterWaitsForTheStreamWritersMonitor) {
    const io::ByteArrayOutputStreamPtr bytes(new io::ByteArrayOutputStream());
    const io::OutputStreamWriterPtr encoder(new io::OutputStreamWriter(io::OutputStreamPtr(bytes), String::fromUTF8("UTF8")));
    const io::BufferedWriterPtr buffered(new io::BufferedWriter(io::WriterPtr(encoder), 16));
    std::atomic<bool> written{false};
    ThreadPtr writer;
    {
        // Code that synchronizes on the stream writer excludes the buffered writer's writes.
        lang::MonitorGuard guard(encoder);
        writer = new Thread(TestRunnable::make([&] {
                                buffered->write(String::fromUTF8("x"));
                                written = true;
                            }),
                            String::fromUTF8("writer"));
        writer->start();
        EXPECT_FALSE(velmo::test::waitFor([&] { return written.load(); }, std::chrono::milliseconds(200)));
    }
    EXPECT_TRUE(velmo::test::waitFor([&] { return written.load(); }));
    writer->join();
}

TEST(CharStreamConcurrency, ReadersTakeEachLineOnce) {
    std::string text;
    for (int i = 0; i < kThreads * kLines; ++i) text += line(0, i) + (i % 3 == 0 ? "\r\n" : "\n");
    const lang::ByteArrayPtr data(new lang::ByteArray(static_cast<std::int32_t>(text.size()), text.data()));
    const io::BufferedReaderPtr reader(new io::BufferedReader(
        io::ReaderPtr(new io::InputStreamReader(io::InputStreamPtr(new io::ByteArrayInputStream(data))))));
    std::vector<std::vector<std::string>> lines(kThreads);
    onThreads([&](int t) {
        for (lang::StringPtr l = reader->readLine(); !l.isNull(); l = reader->readLine()) lines[static_cast<std::size_t>(t)].emplace_back(l->toUTF8());
    });
    std::multiset<std::string> seen;
    for (const auto& part : lines) seen.insert(part.begin(), part.end());
    std::multiset<std::string> expected;
    for (int i = 0; i < kThreads * kLines; ++i) expected.insert(line(0, i));
    EXPECT_TRUE(seen == expected) << seen.size();
}
