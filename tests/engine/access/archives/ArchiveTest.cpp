// ".quor" archives added to a database: which members become maps over which bytes, and how a
// walk over a malformed or cut archive ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveListing.h"
#include "ListedArchive.h"
#include "engine/access/ArchiveWalker.h"
#include "engine/access/Database.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "support/Crc32.h"
#include "support/MapFixture.h"

namespace archivetest {
namespace {

using com::kest::quor::access::ArchiveFile;
using com::kest::quor::access::ArchiveWalker;
using com::kest::quor::access::Database;
using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;
using Field = ts::LocalHeaderField;
using Bytes = std::vector<unsigned char>;

Bytes mapImage(const char* anchor) { return ts::MapImage::standard({{"BB.AnchorX", anchor}}).build(); }

class ArchiveTest : public ts::MapFixture {
protected:
    std::string write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir_.file(name);
        ts::writeBytes(path, bytes);
        return path;
    }
    static Map* member(const std::string& archive, const std::string& name) {
        return MapManager::instance().findByPath((archive + "#" + name).c_str());
    }
    // The member's map, opened over exactly its data bytes.
    static void expectOver(const Map* m, const ts::ZipMemberModel& model, const std::string& archive) {
        ASSERT_NE(m, nullptr) << model.name;
        EXPECT_EQ(m->reader().source().start(), model.dataOffset) << model.name;
        EXPECT_EQ(m->reader().source().end(), model.dataOffset + model.compressedSize) << model.name;
        EXPECT_EQ(std::string(m->reader().source().fileToOpen()), archive) << model.name;
    }
};

TEST_F(ArchiveTest, OnlyStoredMapMembersAreOpened) {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::stored("x.kvdf", mapImage("11")));
    zip.add(ts::ZipMember::stored("y.txt", mapImage("12")));
    const std::string path = write("a.quor", zip.build());
    Database db(0);
    EXPECT_EQ(db.addMap(path.c_str()), 0);
    Map* x = member(path, "x.kvdf");
    expectOver(x, zip.model().members[0], path);
    EXPECT_EQ(x->header().anchorX, 11u);
    EXPECT_EQ(member(path, "y.txt"), nullptr);
    EXPECT_EQ(db.slotCount(), 1u);
    EXPECT_TRUE(db.isMapSelected(x->mapIndex()));
}

TEST_F(ArchiveTest, CompressedMembersAreSteppedOver) {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::deflated("c.kvdf", mapImage("1")));
    zip.add(ts::ZipMember::stored("d.kvdf", mapImage("2")));
    ts::ZipMember lying = ts::ZipMember::deflated("e.kvdf", mapImage("3"));
    lying.uncompressedSize = 5;  // sizes of a compressed member may differ
    zip.add(lying);
    zip.add(ts::ZipMember::stored("f.kvdf", mapImage("4")));
    const std::string path = write("c.quor", zip.build());
    Database db(0);
    EXPECT_EQ(db.addArchive(path.c_str()), 0);
    EXPECT_EQ(member(path, "c.kvdf"), nullptr);
    EXPECT_EQ(member(path, "e.kvdf"), nullptr);
    expectOver(member(path, "d.kvdf"), zip.model().members[1], path);
    expectOver(member(path, "f.kvdf"), zip.model().members[3], path);
}

TEST_F(ArchiveTest, StoredSizesThatDifferEndTheWalk) {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::stored("a.kvdf", mapImage("1")));
    ts::ZipMember bad = ts::ZipMember::stored("b.kvdf", mapImage("2"));
    bad.uncompressedSize = 17;
    zip.add(bad);
    zip.add(ts::ZipMember::stored("c.kvdf", mapImage("3")));
    const std::string path = write("s.quor", zip.build());
    Database db(0);
    EXPECT_EQ(db.addMap(path.c_str()), -7);
    expectOver(member(path, "a.kvdf"), zip.model().members[0], path);
    EXPECT_EQ(member(path, "b.kvdf"), nullptr);
    EXPECT_EQ(member(path, "c.kvdf"), nullptr);
}

TEST_F(ArchiveTest, ArchivesThatCannotBeRead) {
    Database db(0);
    EXPECT_EQ(db.addArchive(dir_.file("none.quor").c_str()), -1);
    EXPECT_EQ(db.addMap(dir_.file("none.quor").c_str()), -1);
    EXPECT_EQ(db.addMap(write("empty.quor", {}).c_str()), -1);
    // Not an archive at all: the first header's signature is another.
    EXPECT_EQ(db.addMap(write("text.quor", Bytes(100, 'x')).c_str()), 0);
    EXPECT_EQ(db.slotCount(), 0u);
    EXPECT_EQ(db.changeCounter(), 0u);
}

// One cut per field of the second local header; the first member stays open in every row.
TEST_F(ArchiveTest, CutsInsideTheSecondHeader) {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::stored("first.kvdf", mapImage("1")));
    ts::ZipMember second = ts::ZipMember::stored("second.kvdf", mapImage("2"));
    second.extra = {1, 2, 3, 4, 5, 6};
    zip.add(second);
    zip.withoutCentralDirectory();
    const Bytes image = zip.build();
    struct Row {
        const char* where;
        Bytes bytes;
        std::int32_t status;
    };
    const std::uint64_t start = zip.model().members[1].headerOffset;
    std::vector<Row> rows = {
        {"at the header's start", ts::cutAt(image, start), 0},
        {"signature", zip.cutInside(image, 1, Field::signature), -2},
        {"version", zip.cutInside(image, 1, Field::version), -4},
        {"flags", zip.cutInside(image, 1, Field::flags), -4},
        {"method", zip.cutInside(image, 1, Field::method), -4},
        {"time", zip.cutInside(image, 1, Field::time), -5},
        {"date", zip.cutInside(image, 1, Field::date), -5},
        {"crc", zip.cutInside(image, 1, Field::crc), -5},
        {"compressed size", zip.cutInside(image, 1, Field::compressedSize), -5},
        {"uncompressed size", zip.cutInside(image, 1, Field::uncompressedSize), -6},
        {"name length", zip.cutInside(image, 1, Field::nameLength), -8},
        {"extra length", zip.cutInside(image, 1, Field::extraLength), -9},
        {"name", zip.cutInside(image, 1, Field::name), -10},
        {"extra field", zip.cutInside(image, 1, Field::extra), 0},
        {"data", zip.cutInside(image, 1, Field::data), 0},
        {"one byte short", ts::cutAt(image, image.size() - 1), 0},
        {"whole", image, 0},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const std::string path = write("cut" + std::to_string(i) + ".quor", r.bytes);
        Database db(0);
        EXPECT_EQ(db.addMap(path.c_str()), r.status) << r.where;
        expectOver(member(path, "first.kvdf"), zip.model().members[0], path);
        const bool whole = i + 1 == rows.size();
        EXPECT_EQ(member(path, "second.kvdf") != nullptr, whole) << r.where;
        db.closeAllMaps();
    }
}

TEST_F(ArchiveTest, MembersOutsideTheArchiveOrWithZeroBytesAreSkipped) {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::stored("a.kvdf", mapImage("1")));
    ts::ZipMember zero = ts::ZipMember::stored(std::string("b\0c.kvdf", 8), mapImage("2"));
    zip.add(zero);
    zip.add(ts::ZipMember::stored("d.kvdf", mapImage("3")));
    ts::ZipMember past = ts::ZipMember::stored("e.kvdf", mapImage("4"));
    const auto size = static_cast<std::uint32_t>(past.data.size());
    past.compressedSize = size + 1000;  // runs past the end: the walk then ends there
    past.uncompressedSize = size + 1000;
    zip.add(past);
    const std::string path = write("skip.quor", zip.withoutCentralDirectory().build());
    Database db(0);
    EXPECT_EQ(db.addArchive(path.c_str()), 0);
    expectOver(member(path, "a.kvdf"), zip.model().members[0], path);
    EXPECT_EQ(member(path, "b"), nullptr);
    EXPECT_EQ(MapManager::instance().findByPath((path + "#b").c_str()), nullptr);
    expectOver(member(path, "d.kvdf"), zip.model().members[2], path);
    EXPECT_EQ(member(path, "e.kvdf"), nullptr);
    EXPECT_EQ(db.slotCount(), 2u);

    ts::ZipArchive huge;
    huge.add(ts::ZipMember::stored("a.kvdf", mapImage("1")));
    ts::ZipMember all = ts::ZipMember::stored("f.kvdf", mapImage("5"));
    all.compressedSize = 0xFFFFFFFFu;
    all.uncompressedSize = 0xFFFFFFFFu;
    huge.add(all);
    huge.add(ts::ZipMember::stored("g.kvdf", mapImage("6")));
    const std::string hugePath = write("huge.quor", huge.build());
    EXPECT_EQ(db.addArchive(hugePath.c_str()), 0);
    expectOver(member(hugePath, "a.kvdf"), huge.model().members[0], hugePath);
    EXPECT_EQ(member(hugePath, "f.kvdf"), nullptr);
    EXPECT_EQ(member(hugePath, "g.kvdf"), nullptr);
}

TEST_F(ArchiveTest, TheLastMemberMayEndTheFile) {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::stored("a.kvdf", mapImage("1")));
    zip.add(ts::ZipMember::stored("b.kvdf", mapImage("2")));
    const Bytes image = zip.withoutCentralDirectory().build();
    ASSERT_EQ(zip.model().members[1].dataOffset + zip.model().members[1].dataBytes, image.size());
    const std::string path = write("open.quor", image);
    Database db(0);
    EXPECT_EQ(db.addArchive(path.c_str()), 0);
    expectOver(member(path, "a.kvdf"), zip.model().members[0], path);
    expectOver(member(path, "b.kvdf"), zip.model().members[1], path);
}

TEST_F(ArchiveTest, ArchivesUnderAFolderWithHash) {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::stored("m.kvdf", mapImage("7")));
    std::filesystem::create_directories(dir_.file("dir#1"));
    const std::string path = write("dir#1/a.quor", zip.build());
    Database db(0);
    EXPECT_EQ(db.addMap(path.c_str()), 0);
    Map* m = member(path, "m.kvdf");
    expectOver(m, zip.model().members[0], path);
    EXPECT_EQ(m->header().anchorX, 7u);
    EXPECT_EQ(std::string(m->reader().source().path()), path + "#m.kvdf");
}

TEST_F(ArchiveTest, WalkerFields) {
    ts::ZipArchive zip;
    ts::ZipMember a = ts::ZipMember::stored("a.kvdf", mapImage("1"));
    a.extra = {9, 9, 2, 0, 1, 2};
    zip.add(a);
    zip.add(ts::ZipMember::deflated("b.txt", Bytes(70000, 'b')));
    const std::string path = write("w.quor", zip.build());
    ArchiveFile file(path.c_str());
    EXPECT_EQ(file.size(), zip.model().size);
    ArchiveWalker w(file);
    ASSERT_TRUE(w.holdsMember());
    const ts::ZipMemberModel& m0 = zip.model().members[0];
    EXPECT_EQ(w.name(), "a.kvdf");
    EXPECT_EQ(w.method(), 0);
    EXPECT_EQ(w.crc32(), m0.crc);
    EXPECT_EQ(w.compressedSize(), m0.compressedSize);
    EXPECT_EQ(w.uncompressedSize(), m0.uncompressedSize);
    EXPECT_EQ(w.nameLength(), 6);
    EXPECT_EQ(w.extraLength(), 6);
    EXPECT_EQ(w.dataOffset(), m0.dataOffset);
    EXPECT_EQ(w.nextHeaderOffset(), zip.model().members[1].headerOffset);
    w.next();
    ASSERT_TRUE(w.holdsMember());
    EXPECT_EQ(w.name(), "b.txt");
    EXPECT_EQ(w.method(), 8);
    EXPECT_EQ(w.uncompressedSize(), 70000u);
    // Two stored deflate blocks: 70000 bytes and 2 x 5 bytes of block headers.
    EXPECT_EQ(w.compressedSize(), 70010u);
    w.next();
    // The central directory ends the walk.
    EXPECT_FALSE(w.holdsMember());
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(w.status(), 0);
    EXPECT_EQ(w.signature(), 0x02014B50u);
}

TEST_F(ArchiveTest, TheListedArchiveAsPythonsZipfileReadsIt) {
    ts::ZipArchive zip = listedArchive();
    const Bytes image = zip.build();
    const std::string path = write("listed.quor", image);
    Database db(0);
    EXPECT_EQ(db.addMap(path.c_str()), 0);
    std::size_t opened = 0;
    for (const Listed& l : kListing) {
        const std::string name = l.name;
        Map* m = member(path, name);
        const bool storedMap = l.method == 0 && name.size() > 5 && name.substr(name.size() - 5) == ".kvdf";
        ASSERT_EQ(m != nullptr, storedMap) << name;
        if (!storedMap) continue;
        ++opened;
        const std::uint64_t start = l.headerOffset + 30 + name.size() + l.extraLength;
        EXPECT_EQ(m->reader().source().start(), start) << name;
        ASSERT_EQ(m->reader().source().end(), start + l.compressedSize) << name;
        EXPECT_EQ(l.compressedSize, l.uncompressedSize) << name;
        EXPECT_EQ(ts::crc32(image.data() + start, l.compressedSize), l.crc) << name;
    }
    EXPECT_EQ(opened, 3u);
    EXPECT_EQ(db.slotCount(), 3u);
}

}  // namespace
}  // namespace archivetest
