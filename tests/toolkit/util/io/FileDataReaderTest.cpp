#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/SmdWriter.h"
#include "support/SparseFile.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/compression/NumberCompressorV2.h"
#include "toolkit/util/io/FileDataReader.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace jio = tolv::base::java::io;
using com::kest::map::tarnel::util::DataBuffer;
using com::kest::map::tarnel::util::DataBufferPtr;
using com::kest::map::tarnel::util::compression::NumberCompressorV2;
using com::kest::map::tarnel::util::io::DataReaderPtr;
using com::kest::map::tarnel::util::io::FileDataReader;
using com::kest::map::tarnel::util::io::FileDataReaderPtr;
using velmo::test::failureOf;

class FileDataReaderTest : public ::testing::Test {
protected:
    FileDataReaderPtr open(const velmo::test::SmdWriter& w) {
        const std::string path = dir.file("map.smd");
        w.writeTo(path);
        return FileDataReaderPtr(new FileDataReader(jio::FilePtr(new jio::File(lang::String::fromUTF8(path.c_str())))));
    }
    velmo::test::TemporaryDirectory dir;
};

TEST_F(FileDataReaderTest, TypedReadsBigEndianAndPositions) {
    velmo::test::SmdWriter w;
    w.i32be(0x04030201).raw({0xFF, 0xFF, 0xFE}).doubleLE(1.0).i32be(-2);
    const FileDataReaderPtr r = open(w);
    EXPECT_EQ(r->length(), 19);
    EXPECT_EQ(r->readInt(), 0x04030201);
    EXPECT_EQ(r->readByte(), 255);
    EXPECT_EQ(r->readShort(), 65534);
    EXPECT_EQ(r->getPosition(), 7);
    r->seek(15);
    EXPECT_EQ(r->readInt(), -2);
    EXPECT_EQ(r->length(), 19);
    EXPECT_EQ(r->getPosition(), 19);
    EXPECT_TRUE(r->getFile()->getName()->equals("map.smd"));
}

TEST_F(FileDataReaderTest, TypedReadsAtTheEndOfTheFileFail) {
    velmo::test::SmdWriter w;
    w.raw({1, 2, 3});
    const FileDataReaderPtr r = open(w);
    const std::function<void()> reads[] = {[&] { r->readInt(); }, [&] { r->readLong(); },
                                           [&] { r->readDouble(); }, [&] { r->readFloat(); }};
    for (const auto& read : reads) {
        r->seek(0);
        EXPECT_EQ(failureOf<jio::IOExceptionPtr>(read), "unexpected EOF");
    }
    r->seek(3);
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { r->readByte(); }), "unexpected EOF");
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { r->readShort(); }), "unexpected EOF");
    // A number without its ending byte ends at the end of the file instead of looping.
    velmo::test::SmdWriter open80;
    open80.raw({0x81, 0x80, 0x80});
    const FileDataReaderPtr v = open(open80);
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { NumberCompressorV2::readInt(DataReaderPtr(v)); }), "unexpected EOF");
}

TEST_F(FileDataReaderTest, BlockReadsStopAtTheEnd) {
    velmo::test::SmdWriter w;
    w.raw({1, 2, 3, 4, 5, 6});
    const FileDataReaderPtr r = open(w);
    lang::ByteArrayPtr buf(new lang::ByteArray(10));
    r->seek(2);
    EXPECT_EQ(r->read(buf, 1, 9), 4);
    EXPECT_EQ(buf->data[1], 3);
    EXPECT_EQ(buf->data[4], 6);
    EXPECT_EQ(r->read(buf, 0, 5), 0);
    // The buffer keeps its size when the file has fewer bytes than asked.
    DataBufferPtr b(new DataBuffer());
    r->seek(0);
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { b->readFrom(DataReaderPtr(r), 10); }), "unexpected EOF");
    EXPECT_EQ(b->getSize(), 0);
    b->readFrom(DataReaderPtr(r), 6);
    EXPECT_EQ(b->getSize(), 6);
    EXPECT_EQ(b->data->data[5], 6);
}

TEST_F(FileDataReaderTest, EveryOperationFailsAfterClose) {
    velmo::test::SmdWriter w;
    w.raw({1, 2, 3, 4});
    const FileDataReaderPtr r = open(w);
    r->close();
    lang::ByteArrayPtr buf(new lang::ByteArray(4));
    const std::function<void()> calls[] = {
        [&] { r->seek(0); }, [&] { r->getPosition(); }, [&] { r->length(); },  [&] { r->read(buf, 0, 4); },
        [&] { r->readByte(); }, [&] { r->readInt(); }, [&] { r->readDouble(); },
    };
    for (const auto& call : calls) EXPECT_EQ(failureOf<jio::IOExceptionPtr>(call), "invalid file descriptor");
    r->close();
}

TEST_F(FileDataReaderTest, CopiesMoveOneFilePointer) {
    velmo::test::SmdWriter w;
    w.raw({10, 11, 12, 13});
    const FileDataReaderPtr a = open(w);
    const FileDataReaderPtr b(new FileDataReader(*a));
    EXPECT_EQ(a->readByte(), 10);
    EXPECT_EQ(b->readByte(), 11);
    EXPECT_EQ(a->getPosition(), 2);
    b->seek(3);
    EXPECT_EQ(a->readByte(), 13);
    EXPECT_EQ(b->file.get(), a->file.get());
    EXPECT_EQ(b->access.get(), a->access.get());
}

TEST_F(FileDataReaderTest, MissingFileFailsAsTheRandomAccessFile) {
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] {
                  FileDataReader r(jio::FilePtr(new jio::File(lang::String::fromUTF8(dir.file("none.smd").c_str()))));
              }),
              "");
}

TEST_F(FileDataReaderTest, AFileBeyondTheIntRangeIsRefused) {
    const std::string path = dir.file("huge.smd");
    if (!velmo::test::writeSparseFile(path, std::int64_t{1} << 31, 0, 1)) GTEST_SKIP() << "no sparse files here";
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] {
                  FileDataReader r(jio::FilePtr(new jio::File(lang::String::fromUTF8(path.c_str()))));
              }),
              "file too large");
    // One byte less is still a map file.
    ASSERT_TRUE(velmo::test::writeSparseFile(path, 2147483647, 2147483646, 7));
    FileDataReader r(jio::FilePtr(new jio::File(lang::String::fromUTF8(path.c_str()))));
    EXPECT_EQ(r.length(), 2147483647);
    r.seek(2147483646);
    EXPECT_EQ(r.readByte(), 7);
    EXPECT_EQ(r.getPosition(), 2147483647);
}

// Seeks and reads of every size in any order, over a file of several read-ahead pages, give the
// bytes of a plain copy of the file, and stop at its end.
TEST_F(FileDataReaderTest, InterleavedSeeksAndReadsMatchThePlainBytes) {
    std::mt19937 random(52);
    velmo::test::SmdWriter w;
    velmo::test::SmdWriter::Bytes plain(70000);
    for (auto& b : plain) b = static_cast<std::uint8_t>(random());
    w.raw(plain);
    const FileDataReaderPtr r = open(w);
    const FileDataReaderPtr copy(new FileDataReader(*r));
    const auto size = static_cast<std::int32_t>(plain.size());
    // Short reads (nodes, blocks), reads across page ends, reads longer than a page.
    std::uniform_int_distribution<std::int32_t> lengths[] = {std::uniform_int_distribution<std::int32_t>(1, 16),
                                                            std::uniform_int_distribution<std::int32_t>(1, 700),
                                                            std::uniform_int_distribution<std::int32_t>(4000, 20000)};
    std::uniform_int_distribution<std::int32_t> positions(0, size + 100);
    std::int32_t expected = 0;
    lang::ByteArrayPtr buf(new lang::ByteArray(20010));
    for (int step = 0; step < 3000; ++step) {
        // Either copy moves the one position.
        FileDataReader& f = step % 3 == 0 ? *copy : *r;
        const int what = static_cast<int>(random() % 4);
        if (what == 0) {
            expected = positions(random);
            f.seek(expected);
        } else if (what == 1 && expected < size) {
            ASSERT_EQ(f.readByte(), plain[static_cast<std::size_t>(expected)]);
            ++expected;
        } else {
            const std::int32_t len = lengths[random() % 3](random);
            const std::int32_t got = f.read(buf, 7, len);
            const std::int32_t want = std::max(0, std::min(len, size - expected));
            ASSERT_EQ(got, want) << "at " << expected << " for " << len;
            for (std::int32_t i = 0; i < got; ++i) {
                ASSERT_EQ(static_cast<std::uint8_t>(buf->data[7 + i]), plain[static_cast<std::size_t>(expected + i)]);
            }
            expected += got;
        }
        ASSERT_EQ(f.getPosition(), expected);
    }
}

// The bytes already read ahead are not served once the file is closed through a copy.
TEST_F(FileDataReaderTest, ACopyFailsOnceTheOtherClosed) {
    velmo::test::SmdWriter w;
    w.raw({1, 2, 3, 4, 5, 6, 7, 8});
    const FileDataReaderPtr a = open(w);
    const FileDataReaderPtr b(new FileDataReader(*a));
    EXPECT_EQ(b->readByte(), 1);
    a->close();
    lang::ByteArrayPtr buf(new lang::ByteArray(4));
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { b->read(buf, 0, 4); }), "invalid file descriptor");
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { b->readByte(); }), "invalid file descriptor");
    EXPECT_NE(failureOf<jio::IOExceptionPtr>([&] { b->seek(0); }), "<no exception>");
    EXPECT_NE(failureOf<jio::IOExceptionPtr>([&] { b->getPosition(); }), "<no exception>");
    EXPECT_EQ(failureOf<jio::IOExceptionPtr>([&] { a->readByte(); }), "invalid file descriptor");
}

// Bad ranges and negative positions fail as the file's own operations do, with nothing read.
TEST_F(FileDataReaderTest, BadRangesAndPositionsFailAsTheFile) {
    velmo::test::SmdWriter w;
    w.raw({1, 2, 3, 4});
    const FileDataReaderPtr r = open(w);
    lang::ByteArrayPtr buf(new lang::ByteArray(4));
    EXPECT_ANY_THROW(r->read(buf, 2, 3));
    EXPECT_ANY_THROW(r->read(buf, -1, 2));
    EXPECT_ANY_THROW(r->read(lang::ByteArrayPtr(), 0, 2));
    EXPECT_EQ(r->read(lang::ByteArrayPtr(), 0, 0), 0);
    EXPECT_NE(failureOf<jio::IOExceptionPtr>([&] { r->seek(-1); }), "<no exception>");
    EXPECT_EQ(r->getPosition(), 0);
    EXPECT_EQ(r->readByte(), 1);
}

}  // namespace
