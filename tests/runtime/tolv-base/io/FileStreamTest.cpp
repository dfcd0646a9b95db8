#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>

#include "support/SparseFile.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/FileDescriptor.h"
#include "tolv/base/java/io/FileInputStream.h"
#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/FileOutputStream.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::TemporaryDirectory;

namespace {
StringPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }
io::FilePtr file(const std::string& path) { return io::FilePtr(new io::File(s(path))); }

std::string messageOf(const io::IOExceptionPtr& e) {
    return e->getMessage().isNull() ? "<none>" : std::string(e->getMessage()->toUTF8());
}

// The message of what the call throws, "<no throw>" when nothing.
template <class F>
std::string ioFailure(F&& f) {
    try {
        f();
    } catch (const io::IOExceptionPtr& e) {
        return messageOf(e);
    }
    return "<no throw>";
}
}  // namespace

TEST(FileStreamTest, NamePrefixes) {
    TemporaryDirectory dir;
    dir.writeFile("data", "D");
    dir.writeFile("file:data", "F");
    const std::string p = dir.file("data");
    struct Case {
        std::string name;
        std::int32_t first;
    };
    const Case cases[] = {
        {p, 'D'},
        {"file://" + p, 'D'},
        {"file:" + p, 'D'},
        {"file://file:" + p, 'D'},
        {"file:" + dir.file("file:data"), 'F'},
    };
    for (const Case& c : cases) {
        io::FileInputStreamPtr in(new io::FileInputStream(s(c.name)));
        EXPECT_EQ(in->read(), c.first) << c.name;
    }
    // "file:file://x" loses only "file:": "file://x" is then opened as it stands.
    const std::string odd = "file:file://" + p;
    EXPECT_EQ(ioFailure([&] { io::FileInputStreamPtr in(new io::FileInputStream(s(odd))); }), odd);
}

TEST(FileStreamTest, OpenFailures) {
    TemporaryDirectory dir;
    const std::string missing = dir.file("missing");
    EXPECT_EQ(ioFailure([&] { io::FileInputStreamPtr in(new io::FileInputStream(s(missing))); }), missing);
    try {
        io::FileInputStreamPtr in(new io::FileInputStream(s(missing)));
    } catch (const io::FileNotFoundExceptionPtr&) {
        SUCCEED();
    }
    EXPECT_EQ(ioFailure([&] { io::FileInputStreamPtr in(new io::FileInputStream(s(dir.path().string()))); }),
              dir.path().string());
    // From a File the message is its canonical path.
    const std::string dotted = dir.path().string() + "/./missing";
    EXPECT_EQ(ioFailure([&] { io::FileInputStreamPtr in(new io::FileInputStream(file(dotted))); }), missing);
    const std::string noDir = dir.file("none/out");
    EXPECT_EQ(ioFailure([&] { io::FileOutputStreamPtr out(new io::FileOutputStream(file(noDir))); }), noDir);
    EXPECT_THROW(io::FileOutputStreamPtr(new io::FileOutputStream(io::FileDescriptorPtr())),
                 lang::NullPointerExceptionPtr);
}

TEST(FileStreamTest, EndCloseAndInvalidDescriptor) {
    TemporaryDirectory dir;
    dir.writeFile("three", "abc");
    io::FileInputStreamPtr in(new io::FileInputStream(file(dir.file("three"))));
    const ByteArrayPtr b(new ByteArray(4));
    EXPECT_EQ(in->read(b, 0, 0), 0);
    EXPECT_EQ(in->read(b, 0, 4), 3);
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->read(b, 0, 4), -1);
    in->close();
    EXPECT_EQ(ioFailure([&] { in->close(); }), "invalid file descriptor");
    EXPECT_EQ(ioFailure([&] { in->read(); }), "invalid file descriptor");
    EXPECT_EQ(ioFailure([&] { in->read(b); }), "invalid file descriptor");
    EXPECT_EQ(ioFailure([&] { in->skip(1); }), "invalid file descriptor");
    EXPECT_EQ(ioFailure([&] { in->available(); }), "invalid file descriptor");
}

TEST(FileStreamTest, SkipAndAvailable) {
    TemporaryDirectory dir;
    dir.writeFile("ten", "0123456789");
    io::FileInputStreamPtr in(new io::FileInputStream(s(dir.file("ten"))));
    EXPECT_EQ(in->available(), 10);
    EXPECT_EQ(in->skip(3), 3);
    EXPECT_EQ(in->read(), '3');
    EXPECT_EQ(in->available(), 6);
    EXPECT_EQ(in->skip(1000), 1000);
    EXPECT_EQ(in->available(), 0);
    EXPECT_EQ(in->read(), -1);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "xy", 2), 2);
    ::close(fds[1]);
    io::FileInputStreamPtr pipe(new io::FileInputStream(s("/dev/fd/" + std::to_string(fds[0]))));
    EXPECT_EQ(pipe->available(), 0);
    EXPECT_EQ(pipe->read(), 'x');
    ::close(fds[0]);
}

TEST(FileStreamTest, SkipPastFourGibibytes) {
    TemporaryDirectory dir;
    const std::int64_t offset = (std::int64_t{1} << 32) + 5;
    if (!velmo::test::writeSparseFile(dir.file("big"), offset + 1, offset, 0xA7)) {
        GTEST_SKIP() << "the file system refuses sparse files of this size";
    }
    io::FileInputStreamPtr in(new io::FileInputStream(s(dir.file("big"))));
    EXPECT_EQ(in->skip(offset), offset);
    EXPECT_EQ(in->read(), 0xA7);
    EXPECT_EQ(file(dir.file("big"))->length(), offset + 1);
}

TEST(FileStreamTest, RoundTripTruncateAndAppend) {
    TemporaryDirectory dir;
    const ByteArrayPtr all(new ByteArray(256));
    for (std::int32_t i = 0; i < 256; ++i) all->data[i] = static_cast<std::int8_t>(i);
    {
        io::FileOutputStreamPtr out(new io::FileOutputStream(file(dir.file("bytes"))));
        out->write(all, 0, 128);
        for (std::int32_t i = 128; i < 256; ++i) out->write(i);
        out->flush();
        out->close();
        out->close();
    }
    io::FileInputStreamPtr in(new io::FileInputStream(s(dir.file("bytes"))));
    for (std::int32_t i = 0; i < 256; ++i) ASSERT_EQ(in->read(), i);
    EXPECT_EQ(in->read(), -1);

    { io::FileOutputStreamPtr out(new io::FileOutputStream(file(dir.file("bytes")))); }
    EXPECT_EQ(dir.readFile("bytes"), "");

    dir.writeFile("log", "ab");
    io::FileOutputStreamPtr out(new io::FileOutputStream(io::FileDescriptorPtr(new io::FileDescriptor())));
    EXPECT_EQ(ioFailure([&] { out->write(1); }), "<none>");
    out->openAppend(s(dir.file("log")));
    out->write('c');
    out->close();
    EXPECT_EQ(dir.readFile("log"), "abc");
    EXPECT_EQ(ioFailure([&] { out->openAppend(s(dir.file("none/log"))); }), "invalid file descriptor");
}

TEST(FileStreamTest, StandardOutputSurvivesClose) {
    io::FileOutputStreamPtr out(new io::FileOutputStream(io::FileDescriptor::out()));
    out->close();
    EXPECT_TRUE(io::FileDescriptor::out()->valid());
    out->write(ByteArrayPtr(new ByteArray(0)));
    out->close();
    EXPECT_TRUE(io::FileDescriptor::out()->valid());
    EXPECT_NE(std::fputs("", stdout), EOF);
}

TEST(FileStreamTest, FullDeviceFailsInsteadOfHanging) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    const ByteArrayPtr big(new ByteArray(1 << 20));
    io::FileOutputStreamPtr out(new io::FileOutputStream(file("/dev/full")));
    EXPECT_EQ(ioFailure([&] { out->write(big); }), "write failed");

    io::FileOutputStreamPtr small(new io::FileOutputStream(file("/dev/full")));
    small->write(ByteArrayPtr(new ByteArray(3)));
    EXPECT_EQ(ioFailure([&] { small->close(); }), "write failed");
    EXPECT_EQ(ioFailure([&] { small->close(); }), "<no throw>");  // released all the same
}

TEST(FileStreamTest, ClonesShareTheDescriptor) {
    TemporaryDirectory dir;
    dir.writeFile("shared", "xyz");
    io::FileInputStreamPtr first(new io::FileInputStream(s(dir.file("shared"))));
    io::FileInputStreamPtr second(first->clone());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(first->read(), 'x');
    EXPECT_EQ(second->read(), 'y');
    first->close();
    EXPECT_EQ(ioFailure([&] { second->read(); }), "invalid file descriptor");
    EXPECT_EQ(ioFailure([&] { second->close(); }), "invalid file descriptor");
    // Both destructors run here; the stream was closed once.
}

// A stream on standard error held by a static made before the standard output descriptor's own
// static is released after it at exit; releasing it must not touch the destroyed descriptor.
TEST(FileStreamExitTest, StandardStreamReleasedAtExitAfterTheOtherDescriptors) {
    EXPECT_EXIT(
        {
            static const io::FileOutputStreamPtr err(new io::FileOutputStream(io::FileDescriptor::err()));
            err->write('\n');
            static_cast<void>(io::FileDescriptor::out());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
