#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/SparseFile.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/DataInputStream.h"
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
    for (char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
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

TEST(RandomAccessFileTest, TypedRoundTrip) {
    // Expected bytes from java.io.DataOutputStream given the same calls, printed by
    // tools/ReaderWriterOracle.java under OpenJDK 17. Java's writeFloat and writeDouble make every
    // NaN the canonical one; the runtime's bit conversions keep a NaN's bits, so the two rows of
    // NaNs with a payload hold Java's writeInt/writeLong of the raw bits.
    using File = const RandomAccessFilePtr&;
    const std::u16string mixed(u"a\u0000\u07FF\u0800\uFFFF\xD83D\xDE00", 7);
    const float payloadFloat = std::bit_cast<float>(std::uint32_t{0x7FA00001});
    const double payloadDouble = std::bit_cast<double>(std::uint64_t{0xFFF0000000000005});
    struct Case {
        const char* call;
        std::function<void(File)> write;
        std::vector<std::uint8_t> bytes;
        // Reads the value back and tells whether it is the one written; null: compared as bytes.
        std::function<bool(File)> readsBack;
    };
    const Case cases[] = {
        {"writeBoolean(true)", [](File f) { f->writeBoolean(true); }, {0x01}, [](File f) { return f->readBoolean(); }},
        {"writeBoolean(false)", [](File f) { f->writeBoolean(false); }, {0x00}, [](File f) { return !f->readBoolean(); }},
        {"writeByte(0x1FF)", [](File f) { f->writeByte(0x1FF); }, {0xFF}, [](File f) { return f->readByte() == -1; }},
        {"writeByte(-128)", [](File f) { f->writeByte(-128); }, {0x80}, [](File f) { return f->readUnsignedByte() == 128; }},
        {"writeShort(-2)", [](File f) { f->writeShort(-2); }, {0xFF, 0xFE}, [](File f) { return f->readShort() == -2; }},
        {"writeShort(0x12345)", [](File f) { f->writeShort(0x12345); }, {0x23, 0x45},
         [](File f) { return f->readUnsignedShort() == 0x2345; }},
        {"writeChar(0x20AC)", [](File f) { f->writeChar(0x20AC); }, {0x20, 0xAC}, [](File f) { return f->readChar() == u'\u20AC'; }},
        {"writeInt(0x01020304)", [](File f) { f->writeInt(0x01020304); }, {0x01, 0x02, 0x03, 0x04},
         [](File f) { return f->readInt() == 0x01020304; }},
        {"writeInt(INT_MIN)", [](File f) { f->writeInt(std::numeric_limits<std::int32_t>::min()); }, {0x80, 0x00, 0x00, 0x00},
         [](File f) { return f->readInt() == std::numeric_limits<std::int32_t>::min(); }},
        {"writeLong(-2)", [](File f) { f->writeLong(-2); }, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE},
         [](File f) { return f->readLong() == -2; }},
        {"writeLong(0x0102030405060708)", [](File f) { f->writeLong(0x0102030405060708); },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, [](File f) { return f->readLong() == 0x0102030405060708; }},
        {"writeFloat(1.5f)", [](File f) { f->writeFloat(1.5f); }, {0x3F, 0xC0, 0x00, 0x00},
         [](File f) { return f->readFloat() == 1.5f; }},
        {"writeFloat(-0.0f)", [](File f) { f->writeFloat(-0.0f); }, {0x80, 0x00, 0x00, 0x00},
         [](File f) { return std::bit_cast<std::uint32_t>(f->readFloat()) == 0x80000000u; }},
        {"writeFloat(FLT_TRUE_MIN)", [](File f) { f->writeFloat(std::numeric_limits<float>::denorm_min()); },
         {0x00, 0x00, 0x00, 0x01}, [](File f) { return f->readFloat() == std::numeric_limits<float>::denorm_min(); }},
        {"writeFloat(NaN)", [](File f) { f->writeFloat(std::numeric_limits<float>::quiet_NaN()); }, {0x7F, 0xC0, 0x00, 0x00},
         [](File f) { return std::bit_cast<std::uint32_t>(f->readFloat()) == 0x7FC00000u; }},
        {"writeDouble(-2.25)", [](File f) { f->writeDouble(-2.25); }, {0xC0, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         [](File f) { return f->readDouble() == -2.25; }},
        {"writeDouble(NaN)", [](File f) { f->writeDouble(std::numeric_limits<double>::quiet_NaN()); },
         {0x7F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         [](File f) { return std::bit_cast<std::uint64_t>(f->readDouble()) == 0x7FF8000000000000u; }},
        {"writeDouble(-inf)", [](File f) { f->writeDouble(-std::numeric_limits<double>::infinity()); },
         {0xFF, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         [](File f) { return f->readDouble() == -std::numeric_limits<double>::infinity(); }},
        {"writeFloat(NaN 0x7FA00001)", [=](File f) { f->writeFloat(payloadFloat); }, {0x7F, 0xA0, 0x00, 0x01},
         [](File f) { return std::bit_cast<std::uint32_t>(f->readFloat()) == 0x7FA00001u; }},
        {"writeDouble(NaN 0xFFF0000000000005)", [=](File f) { f->writeDouble(payloadDouble); },
         {0xFF, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05},
         [](File f) { return std::bit_cast<std::uint64_t>(f->readDouble()) == 0xFFF0000000000005u; }},
        {"writeBytes(A\\u20AC\\u0141)", [](File f) { f->writeBytes(String::fromWide(u"A\u20AC\u0141")); }, {0x41, 0xAC, 0x41},
         nullptr},
        {"writeChars(A\\u20AC U+1F600)", [](File f) { f->writeChars(String::fromWide(u"A\u20AC\U0001F600")); },
         {0x00, 0x41, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00}, nullptr},
        {"writeUTF(mixed)", [&](File f) { f->writeUTF(StringPtr(new String(std::u16string_view(mixed)))); },
         {0x00, 0x11, 0x61, 0xC0, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80},
         [&](File f) { return std::u16string(f->readUTF()->units()) == mixed; }},
        {"writeUTF()", [](File f) { f->writeUTF(String::fromWide(u"")); }, {0x00, 0x00},
         [](File f) { return f->readUTF()->length() == 0; }},
        {"write(0x141)", [](File f) { f->write(0x141); }, {0x41}, [](File f) { return f->read() == 0x41; }},
        {"write({9, 8, 7}, 1, 2)", [](File f) { f->write(ByteArrayPtr(new ByteArray{9, 8, 7}), 1, 2); }, {0x08, 0x07}, nullptr},
    };
    TemporaryDirectory dir;
    const RandomAccessFilePtr f = open(dir.file("typed"), "rw");
    std::string expected;
    for (const Case& c : cases) {
        const std::int64_t at = f->getFilePointer();
        c.write(f);
        EXPECT_EQ(f->getFilePointer() - at, static_cast<std::int64_t>(c.bytes.size())) << c.call;
        expected.append(c.bytes.begin(), c.bytes.end());
    }
    f->seek(0);
    for (const Case& c : cases) {
        const std::int64_t at = f->getFilePointer();
        if (c.readsBack) {
            EXPECT_TRUE(c.readsBack(f)) << c.call;
        } else {
            EXPECT_EQ(f->skipBytes(static_cast<std::int32_t>(c.bytes.size())), static_cast<std::int32_t>(c.bytes.size()));
        }
        EXPECT_EQ(f->getFilePointer() - at, static_cast<std::int64_t>(c.bytes.size())) << c.call;
    }
    f->close();
    EXPECT_EQ(bytesText(dir.readFile("typed")), bytesText(expected));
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

TEST(RandomAccessFileTest, FullDeviceFailsAtTheLatestAtClose) {
    // The full device takes every write into the C stream's buffer and refuses it when it reaches
    // the device: a small write fails at close, a large one at once.
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    for (const std::int32_t size : {3, 1 << 20}) {
        const RandomAccessFilePtr f = open("/dev/full", "rw");
        std::vector<std::string> failures;
        for (const std::function<void()>& step : std::vector<std::function<void()>>{
                 [&] { f->write(ByteArrayPtr(new ByteArray(size))); }, [&] { f->writeInt(7); }, [&] { f->close(); }}) {
            const std::string failure = ioFailure(step);
            if (failure != "<no exception>") failures.push_back(failure);
        }
        ASSERT_FALSE(failures.empty()) << size;
        for (const std::string& failure : failures) EXPECT_EQ(failure, "<no message>") << size;
        // Closed all the same.
        EXPECT_EQ(ioFailure([&] { f->close(); }), "<no exception>");
        EXPECT_EQ(ioFailure([&] { f->read(); }), "invalid file descriptor");
    }
}

TEST(RandomAccessFileTest, TypedDataThroughTheInterfaces) {
    TemporaryDirectory dir;
    const RandomAccessFilePtr f = open(dir.file("data"), "rw");
    // The casts checked through the class objects find the sub-objects the compiler finds.
    const lang::ObjectPtr object(f);
    const io::DataOutputPtr out(object);
    const io::DataInputPtr in(object);
    EXPECT_EQ(out.getInterface(), io::DataOutputPtr(f).getInterface());
    EXPECT_EQ(in.getInterface(), io::DataInputPtr(f).getInterface());
    EXPECT_EQ(in.getObject(), f.get());
    const StringPtr text = String::fromWide(u"K\u00E4se \u20AC");
    out->writeUTF(text);
    out->writeInt(-5);
    out->writeUTF(text);
    f->seek(0);
    EXPECT_TRUE(io::DataInputStream::readUTF(in)->equals(text));
    EXPECT_EQ(in->readInt(), -5);
    EXPECT_TRUE(in->readUTF()->equals(text));
    EXPECT_THROW(in->readUTF(), io::EOFExceptionPtr);
}
