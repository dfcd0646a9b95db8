#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::String;

namespace {
std::string contents(const io::ByteArrayOutputStreamPtr& out) {
    const lang::ByteArrayPtr b = out->toByteArray();
    return std::string(reinterpret_cast<const char*>(b->data), static_cast<std::size_t>(b->length));
}
}  // namespace

TEST(PrintStreamTest, LinesOfTwoThreadsArriveWhole) {
    io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
    io::PrintStreamPtr print(new io::PrintStream(out));
    constexpr int kLines = 2000;
    auto writer = [&](const char* text) {
        for (int i = 0; i < kLines; ++i) print->println(String::fromUTF8(text));
    };
    std::thread a(writer, "aaaaaaaaaaaaaaaaaaaaaaaa");
    std::thread b(writer, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    a.join();
    b.join();
    const std::string text = contents(out);
    int as = 0, bs = 0;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        if (line == "aaaaaaaaaaaaaaaaaaaaaaaa") {
            ++as;
        } else if (line == "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb") {
            ++bs;
        } else {
            ADD_FAILURE() << "split line: " << line;
        }
        start = end + 1;
    }
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(as, kLines);
    EXPECT_EQ(bs, kLines);
}

// checkError and setError take no lock: one thread asks for and sets the error flag while another
// prints, closes the stream and goes on printing into the closed stream, which sets the flag.
TEST(PrintStreamTest, ErrorFlagWithoutTheMonitor) {
    const io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
    const io::PrintStreamPtr print(new io::PrintStream(out));
    constexpr int kPrints = 2000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < kPrints; ++i) print->print(String::fromUTF8("x"));
        print->close();
        for (int i = 0; i < kPrints; ++i) print->print(String::fromUTF8("y"));
        done.store(true);
    });
    int asked = 0;
    while (!done.load()) {
        print->checkError();
        if (++asked == 100) print->setError();
    }
    writer.join();
    EXPECT_TRUE(print->checkError());
    EXPECT_EQ(contents(out), std::string(kPrints, 'x'));
}
