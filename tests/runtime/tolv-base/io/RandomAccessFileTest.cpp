#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/SparseFile.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/EOFException.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/RandomAccessFile.h"
#include "tolv/base/java/io/UTFDataFormatException.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Properties.h"

using namespace tolv::base::java;
using io::RandomAccessFile;
using io::RandomAccessFilePtr;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::TemporaryDirectory;

namespace {

StringPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }

RandomAccessFilePtr open(const std::string& path, const char* mode) {
    return RandomAccessFilePtr(new RandomAccessFile(io::FilePtr(new io::File(s(path))), s(mode)));
}

// The message of the IOException the call throws: "<no message>" without one, "<no exception>" when nothing.
std::string ioFailure(const std::function<void()>& f) { return velmo::test::failureOf<io::IOExceptionPtr>(f); }

std::string bytesText(const std::string& raw) {
    std::string out;
    for (unsigned char c : raw) {
        static const char kHex[] = "0123456789ABCDEF";
        if (!out.empty()) out += ' ';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

std::size_t openDescriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// n bytes of the values i.
std::string counting(std::size_t n) {
    std::string text(n, '\0');
    for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char>(i);
    return text;
}

}  // namespace

TEST(RandomAccessFileTest, ReadsAtAnyPosition) {
    TemporaryDirectory dir;
    dir.writeFile("data", counting(126));
    const RandomAccessFilePtr f = open(dir.file("data"), "r");
    EXPECT_EQ(f->length(), 126);
    EXPECT_EQ(f->getFilePointer(), 0);
    f->seek(100);
    const ByteArrayPtr b(new ByteArray(20));
    EXPECT_EQ(f->read(b, 0, 16), 16);
    EXPECT_EQ(b->data[0], 100);
    EXPECT_EQ(f->getFilePointer(), 116);
    EXPECT_EQ(f->length(), 126);
    EXPECT_EQ(f->getFilePointer(), 116);
    EXPECT_EQ(f->read(b, 2, 16), 10);
    EXPECT_EQ(b->data[2], 116);
    EXPECT_EQ(f->read(b, 0, 16), -1);
    EXPECT_EQ(f->read(), -1);
    // Past the end is a position too; the reads find the end there.
    f->seek(1000);
    EXPECT_EQ(f->getFilePointer(), 1000);
    EXPECT_EQ(f->read(b), -1);
    f->seek(0);
    EXPECT_EQ(f->read(b, 0, 0), 0);
    EXPECT_EQ(f->read(), 0);
    EXPECT_EQ(f->read(b), 20);
    EXPECT_EQ(b->data[19], 20);

    EXPECT_THROW(f->read(b, 15, 6), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(f->read(b, -1, 2), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(f->read(b, 0, -1), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(f->read(ByteArrayPtr(), 0, 0), lang::NullPointerExceptionPtr);
    EXPECT_THROW(f->readFully(b, 10, 11), lang::ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_EQ(f->getFilePointer(), 21);
}

TEST(RandomAccessFileTest, Opening) {
    TemporaryDirectory dir;
    dir.writeFile("data", "D");
    std::filesystem::create_directory(dir.path() / "folder");
    for (const char* mode : {"R", "rwx", "", "w", "rws", " r"}) {
        try {
            open(dir.file("data"), mode);
            ADD_FAILURE() << "no throw for '" << mode << "'";
        } catch (const lang::IllegalArgumentExceptionPtr& e) {
            EXPECT_TRUE(e->getMessage()->equals("mode must be r or rw")) << mode;
        }
    }
    EXPECT_EQ(ioFailure([&] { open(dir.file("missing"), "r"); }), "");
    EXPECT_EQ(ioFailure([&] { open(dir.file("folder"), "r"); }), "");
    EXPECT_EQ(ioFailure([&] { open(dir.file("folder"), "rw"); }), "");
    EXPECT_EQ(ioFailure([&] { open(dir.file("none/x"), "rw"); }), "");
    EXPECT_THROW(RandomAccessFile(io::FilePtr(), s("r")), lang::NullPointerExceptionPtr);
    EXPECT_THROW(RandomAccessFile(io::FilePtr(new io::File(s(dir.file("data")))), StringPtr()),
                 lang::NullPointerExceptionPtr);
}

TEST(RandomAccessFileTest, RelativeNamesAndFilePrefixes) {
    TemporaryDirectory dir;
    dir.writeFile("data", "D");
    // A relative name goes after "user.dir"; "file://" or "file:" in front of the absolute path
    // are dropped before opening.
    const util::PropertiesPtr& properties = lang::System::getProperties();
    const lang::ObjectPtr before = properties->get(s("user.dir"));
    for (const std::string& prefix : {std::string(), std::string("file:"), std::string("file://")}) {
        properties->put(s("user.dir"), s(prefix + dir.path().string()));
        const RandomAccessFilePtr f = open("data", "r");
        EXPECT_EQ(f->read(), 'D') << prefix;
    }
    properties->put(s("user.dir"), before);
}

TEST(RandomAccessFileTest, TypedReads) {
    TemporaryDirectory dir;
    dir.writeFile("data", std::string("\x00\x00\x01\x02\xFF\xFE\xFF\xFE\x80\x01\x3F\xF0\x00\x00\x00\x00\x00\x00"
                                      "\x3F\x80\x00\x00\x00\x20\xAC",
                                      25));
    const RandomAccessFilePtr f = open(dir.file("data"), "r");
    EXPECT_EQ(f->readInt(), 258);
    EXPECT_EQ(f->readShort(), -2);
    EXPECT_EQ(f->readUnsignedShort(), 65534);
    EXPECT_EQ(f->readByte(), -128);
    EXPECT_TRUE(f->readBoolean());
    EXPECT_EQ(f->readDouble(), 1.0);
    EXPECT_EQ(f->readFloat(), 1.0f);
    EXPECT_FALSE(f->readBoolean());
    EXPECT_EQ(f->readChar(), u'\u20AC');
    EXPECT_THROW(f->readUnsignedByte(), io::EOFExceptionPtr);

    // A fixed-size read takes what is left, then reports the end.
    dir.writeFile("short", std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
    const RandomAccessFilePtr g = open(dir.file("short"), "r");
    EXPECT_EQ(g->readUnsignedByte(), 1);
    EXPECT_THROW(g->readLong(), io::EOFExceptionPtr);
    EXPECT_EQ(g->getFilePointer(), 7);
    g->seek(4);
    EXPECT_THROW(g->readInt(), io::EOFExceptionPtr);
    EXPECT_EQ(g->getFilePointer(), 7);
    g->seek(0);
    const ByteArrayPtr b(new ByteArray(10));
    g->readFully(b, 1, 3);
    EXPECT_EQ(b->data[3], 3);
    g->readFully(b, 0, 0);
    EXPECT_THROW(g->readFully(b, 0, 5), io::EOFExceptionPtr);
    EXPECT_EQ(g->getFilePointer(), 7);
    // skipBytes moves on whatever lies there, also past the end.
    g->seek(1);
    EXPECT_EQ(g->skipBytes(3), 3);
    EXPECT_EQ(g->read(), 5);
    EXPECT_EQ(g->skipBytes(100), 100);
    EXPECT_EQ(g->getFilePointer(), 105);
    EXPECT_EQ(ioFailure([&] { g->skipBytes(-200); }), "<no message>");
    EXPECT_EQ(ioFailure([&] { g->seek(-1); }), "<no message>");
}

TEST(RandomAccessFileTest, Lines) {
    TemporaryDirectory dir;
    dir.writeFile("lines", std::string("one\r\ntwo\n\n\xE4" "end", 14));
    const RandomAccessFilePtr f = open(dir.file("lines"), "r");
    EXPECT_EQ(std::u16string(f->readLine()->units()), u"one\r");
    EXPECT_TRUE(f->readLine()->equals("two"));
    EXPECT_TRUE(f->readLine()->equals(""));
    EXPECT_EQ(std::u16string(f->readLine()->units()), u"\u00E4end");
    EXPECT_TRUE(f->readLine().isNull());
}

TEST(RandomAccessFileTest, TypedWrites) {
    TemporaryDirectory dir;
    const std::string path = dir.file("out");
    {
        const RandomAccessFilePtr f = open(path, "rw");
        f->writeBoolean(true);
        f->writeBoolean(false);
        f->writeByte(0x1FF);
        f->writeShort(-2);
        f->writeChar(0x20AC);
        f->writeInt(0x01020304);
        f->writeLong(-2);
        f->writeFloat(1.0f);
        f->writeDouble(1.0);
        f->writeBytes(String::fromWide(u"A\u20AC"));
        f->writeChars(String::fromWide(u"A\u20AC"));
        f->write(ByteArrayPtr(new ByteArray{9, 8, 7}), 1, 2);
        f->write(0x141);
        f->close();
    }
    EXPECT_EQ(bytesText(dir.readFile("out")),
              "01 00 FF FF FE 20 AC 01 02 03 04 FF FF FF FF FF FF FF FE 3F 80 00 00 3F F0 00 00 00 00 00 00 "
              "41 AC 00 41 20 AC 08 07 41");
}

TEST(RandomAccessFileTest, ModifiedUtf8) {
    TemporaryDirectory dir;
    const std::string path = dir.file("utf");
    const RandomAccessFilePtr f = open(path, "rw");
    f->writeUTF(String::fromWide(u"\u20AC"));
    f->writeUTF(lang::StringPtr(new String(std::u16string_view(u"\0a\u00E4", 3))));
    f->writeUTF(String::fromWide(u""));
    // 21845 three-byte chars are 65535 bytes, one more is too many: nothing is written then.
    const std::u16string most(21845, u'\u20AC');
    f->writeUTF(lang::StringPtr(new String(std::u16string_view(most))));
    const std::int64_t length = f->length();
    EXPECT_THROW(f->writeUTF(lang::StringPtr(new String(std::u16string_view(most + u"a")))), io::UTFDataFormatExceptionPtr);
    EXPECT_THROW(f->writeUTF(lang::StringPtr(new String(std::u16string_view(std::u16string(65536, u'a'))))),
                 io::UTFDataFormatExceptionPtr);
    EXPECT_EQ(f->length(), length);
    EXPECT_EQ(length, 5 + 7 + 2 + 2 + 65535);
    f->seek(0);
    const ByteArrayPtr head(new ByteArray(14));
    f->readFully(head);
    EXPECT_EQ(bytesText(std::string(reinterpret_cast<const char*>(head->data), 14)),
              "00 03 E2 82 AC 00 05 C0 80 61 C3 A4 00 00");
    f->seek(0);
    EXPECT_TRUE(f->readUTF()->equals(String::fromWide(u"\u20AC")));
    EXPECT_EQ(std::u16string(f->readUTF()->units()), std::u16string(u"\0a\u00E4", 3));
    EXPECT_TRUE(f->readUTF()->equals(""));
    EXPECT_EQ(f->readUTF()->length(), 21845);
    EXPECT_THROW(f->readUTF(), io::EOFExceptionPtr);
}

TEST(RandomAccessFileTest, ReadWriteModeKeepsContentAndSwitchesDirection) {
    TemporaryDirectory dir;
    dir.writeFile("data", "abcdef");
    const RandomAccessFilePtr f = open(dir.file("data"), "rw");
    EXPECT_EQ(f->length(), 6);
    EXPECT_EQ(f->read(), 'a');
    // A write straight after a read, and a read straight after a write.
    f->write('X');
    EXPECT_EQ(f->read(), 'c');
    f->write(ByteArrayPtr(new ByteArray(2, "YZ")));
    EXPECT_EQ(f->read(), 'f');
    f->write('!');
    EXPECT_EQ(f->getFilePointer(), 7);
    f->close();
    EXPECT_EQ(dir.readFile("data"), "aXcYZf!");

    // A missing file is made; the read-only mode cannot write.
    const RandomAccessFilePtr made = open(dir.file("made"), "rw");
    EXPECT_EQ(made->length(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("made")));
    const RandomAccessFilePtr readOnly = open(dir.file("data"), "r");
    EXPECT_EQ(ioFailure([&] { readOnly->write('x'); }), "<no message>");
    EXPECT_EQ(ioFailure([&] { readOnly->write(ByteArrayPtr(new ByteArray(3))); }), "<no message>");
    EXPECT_EQ(readOnly->read(), 'a');
}

TEST(RandomAccessFileTest, ClosedFile) {
    TemporaryDirectory dir;
    dir.writeFile("data", "abc");
    const RandomAccessFilePtr f = open(dir.file("data"), "rw");
    const RandomAccessFilePtr copy(f->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->read(), 'a');
    EXPECT_EQ(f->read(), 'b');
    copy->close();
    copy->close();
    // The copy shared the stream: both are closed now.
    for (const RandomAccessFilePtr& g : {f, copy}) {
        EXPECT_EQ(ioFailure([&] { g->read(); }), "invalid file descriptor");
        EXPECT_EQ(ioFailure([&] { g->read(ByteArrayPtr(new ByteArray(2))); }), "invalid file descriptor");
        EXPECT_EQ(ioFailure([&] { g->readInt(); }), "invalid file descriptor");
        EXPECT_EQ(ioFailure([&] { g->write(1); }), "<no message>");
        EXPECT_EQ(ioFailure([&] { g->write(ByteArrayPtr(new ByteArray(2))); }), "<no message>");
        EXPECT_EQ(ioFailure([&] { g->getFilePointer(); }), "<no message>");
        EXPECT_EQ(ioFailure([&] { g->seek(0); }), "<no message>");
        EXPECT_EQ(ioFailure([&] { g->length(); }), "<no message>");
    }
    f->close();
    EXPECT_TRUE(velmo::test::notImplemented([&] { f->setLength(0); }));
}

TEST(RandomAccessFileTest, DroppingTheLastReferenceClosesTheStream) {
    TemporaryDirectory dir;
    dir.writeFile("data", "abc");
    const std::size_t before = openDescriptors();
    {
        const RandomAccessFilePtr f = open(dir.file("data"), "r");
        EXPECT_EQ(openDescriptors(), before + 1);
    }
    EXPECT_EQ(openDescriptors(), before);
    // A copy that shares the stream keeps it open.
    RandomAccessFilePtr copy;
    {
        const RandomAccessFilePtr f = open(dir.file("data"), "r");
        copy = RandomAccessFilePtr(f->clone());
    }
    EXPECT_EQ(openDescriptors(), before + 1);
    EXPECT_EQ(copy->read(), 'a');
    copy = RandomAccessFilePtr();
    EXPECT_EQ(openDescriptors(), before);
}

TEST(RandomAccessFileTest, OffsetsBeyondFourGigabytes) {
    TemporaryDirectory dir;
    const std::string path = dir.file("big");
    const std::int64_t size = (std::int64_t{5} << 30) + 7;
    if (!velmo::test::writeSparseFile(path, size, size - 2, 0x5A)) GTEST_SKIP() << "no sparse files here";
    const RandomAccessFilePtr f = open(path, "r");
    EXPECT_EQ(f->length(), size);
    f->seek(size - 2);
    EXPECT_EQ(f->getFilePointer(), size - 2);
    const ByteArrayPtr b(new ByteArray(8));
    EXPECT_EQ(f->read(b, 0, 8), 2);
    EXPECT_EQ(b->data[0], 0x5A);
    EXPECT_EQ(f->getFilePointer(), size);
    EXPECT_EQ(f->skipBytes(-1), -1);
    EXPECT_EQ(f->getFilePointer(), size - 1);
}
