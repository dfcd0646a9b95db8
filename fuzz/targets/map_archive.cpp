// The local-header walk over a ".quor" map archive, as the database's archive add runs it: every
// member it stands on must have consistent offsets within the archive's bounds, the headers must
// follow one another, and the walk must end with one of its status codes. Then the archive added
// to a fresh database as a host adds it: the maps it opens searched for every kind of element
// (names and points of the results read) and one route across their box, stepped, walked and
// described as RouteRun.h tells.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/ArchiveWalker.h"
#include "engine/access/Database.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/InputFile.h"
#include "fuzz/MapBlocks.h"
#include "fuzz/RoadMapSeeds.h"
#include "fuzz/RouteRun.h"
#include "support/ZipArchiveWriter.h"

namespace {

using com::kest::quor::access::ArchiveFile;
using com::kest::quor::access::ArchiveWalker;

const std::string& inputPath() { return velmo::fuzz::inputPath("input.quor"); }

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "archive walk: %s\n", what);
        std::abort();
    }
}

bool knownStatus(std::int32_t s) {
    switch (s) {
        case ArchiveWalker::kRunning:
        case ArchiveWalker::kCannotOpen:
        case ArchiveWalker::kSignatureCut:
        case ArchiveWalker::kMethodCut:
        case ArchiveWalker::kCompressedSizeCut:
        case ArchiveWalker::kUncompressedSizeCut:
        case ArchiveWalker::kStoredSizesDiffer:
        case ArchiveWalker::kNameLengthCut:
        case ArchiveWalker::kExtraLengthCut:
        case ArchiveWalker::kNameCut:
        case ArchiveWalker::kSeekFailed: return true;
        default: return false;
    }
}

constexpr int kResultsRead = 256;

// Every kind of element search over the database's maps, the first results read.
void searchEverything(QUOR_Database* db) {
    QUOR_Filter* filter = QUOR_filterNew();
    QUOR_Point* point = QUOR_pointNew();
    for (const char* kind : {"QUOR_SEARCH_POINT", "QUOR_SEARCH_POLYLINE", "QUOR_SEARCH_MULTI_POLYLINE", "QUOR_SEARCH_POLYGON"}) {
        QUOR_Search* search = QUOR_searchNew(db, QUOR_constantGet(kind));
        check(search != nullptr, "a search on the database");
        int read = 0;
        for (bool on = QUOR_searchBegin(search, filter); on && read < kResultsRead; on = QUOR_searchNext(search)) {
            check(QUOR_searchGetTypeCode(search) != nullptr, "a result's type code");
            QUOR_searchGetPoint(search, point);
            const int names = QUOR_searchGetNameSize(search);
            for (int i = 0; i < names; ++i) {
                check(QUOR_searchGetNameType(search, i) != nullptr && QUOR_searchGetNameValue(search, i) != nullptr,
                      "a result's names");
            }
            ++read;
        }
        QUOR_searchStop(search);
        QUOR_searchFree(search);
    }
    QUOR_pointFree(point);
    QUOR_filterFree(filter);
}

// The maps of the archive as a host adds them.
void openArchive() {
    using namespace com::kest::quor;
    velmo::fuzz::forgetCachedBlocks();
    velmo::fuzz::forgetDecodedTiles();
    access::Database* db = capi::createDatabase(1 << 20);
    check(db != nullptr, "a database");
    // Whatever the walk's status, the members before its end are open.
    db->addArchive(inputPath().c_str());
    QUOR_Database* handle = capi::databaseHandle(db);
    searchEverything(handle);
    const std::uint8_t head[velmo::fuzz::kRouteHead] = {0x00, 0x40, 0x00, 0x80, 0xFF, 0xBF, 0x00, 0x80, 0, 1, 3, 20};
    velmo::fuzz::routeAcross(handle, access::Database::getBoundingBox(db), head);
    capi::freeDatabase(db);
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    velmo::fuzz::writeInput(inputPath(), data, size);
    ArchiveFile archive(inputPath().c_str());
    check(archive.isOpen() ? archive.size() == size : size == 0, "the size taken at opening");
    ArchiveWalker walker(archive);
    // The walker stands on a member with its offset already moved on to the next header.
    std::uint64_t expected = 0;
    std::size_t members = 0;
    while (walker.holdsMember()) {
        const std::uint64_t fixed = ArchiveWalker::kLocalHeaderSize + walker.nameLength();
        check(walker.dataOffset() == expected + fixed + walker.extraLength(), "headers must follow one another");
        check(expected + fixed <= size, "a header or name beyond the end");
        check(walker.signature() == ArchiveWalker::kLocalHeaderSignature, "a member under another signature");
        check(walker.name().size() == walker.nameLength(), "the name's length");
        check(walker.nextHeaderOffset() == walker.dataOffset() + walker.compressedSize(), "the next header's offset");
        check(walker.headerOffset() == walker.nextHeaderOffset(), "the walk's offset");
        check(walker.method() != 0 || walker.compressedSize() == walker.uncompressedSize(),
              "a stored member whose sizes differ");
        // Every member takes at least its fixed header: the walk cannot outnumber the bytes.
        check(++members <= size / ArchiveWalker::kLocalHeaderSize, "more members than headers fit");
        expected = walker.nextHeaderOffset();
        walker.next();
    }
    check(knownStatus(walker.status()), "an unknown status");
    check(walker.status() != ArchiveWalker::kCannotOpen || size == 0, "-1 for an archive that has bytes");
    openArchive();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    namespace ts = velmo::testsupport;
    const std::vector<unsigned char> map(300, 0x5A);
    ts::ZipMember withExtra = ts::ZipMember::stored("b.kvdf", map);
    withExtra.extra = {0x55, 0x54, 0x05, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05};
    ts::ZipArchive ordinary;
    ordinary.add(ts::ZipMember::stored("a.kvdf", map))
        .add(withExtra)
        .add(ts::ZipMember::deflated("c.kvdf", map))
        .add(ts::ZipMember::stored("notes.txt", {'h', 'i'}));
    const std::vector<unsigned char> image = ordinary.build();
    seeds.add(image);
    // Every field of the second header cut into.
    for (auto field : {ts::LocalHeaderField::method, ts::LocalHeaderField::compressedSize,
                       ts::LocalHeaderField::nameLength, ts::LocalHeaderField::name, ts::LocalHeaderField::extra}) {
        seeds.add(ordinary.cutInside(image, 1, field));
    }
    ts::ZipArchive bare;
    bare.add(ts::ZipMember::stored("x.kvdf", map)).withoutCentralDirectory();
    seeds.add(bare.build());
    // Sizes that lie, a stored member whose sizes differ, a zero byte in a name.
    ts::ZipMember beyond = ts::ZipMember::stored("far.kvdf", map);
    beyond.compressedSize = 0xFFFFFFFFu;
    beyond.uncompressedSize = 0xFFFFFFFFu;
    ts::ZipMember differ = ts::ZipMember::stored("d.kvdf", map);
    differ.uncompressedSize = 7;
    ts::ZipArchive lying;
    lying.add(ts::ZipMember::stored(std::string("z\0.kvdf", 7), map)).add(beyond).add(differ);
    seeds.add(lying.build());
    seeds.add(std::vector<unsigned char>{});
    // Archives of real road maps: one, and two beside a text member.
    const std::vector<std::string> maps = velmo::fuzz::roadMapSeeds();
    auto bytes = [](const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); };
    ts::ZipArchive town;
    town.add(ts::ZipMember::stored("town.kvdf", bytes(maps[0])));
    seeds.add(town.build());
    ts::ZipArchive two;
    two.add(ts::ZipMember::stored("grid.kvdf", bytes(maps[1]))).add(ts::ZipMember::stored("readme.txt", {'x'}));
    two.add(ts::ZipMember::stored("features.kvdf", bytes(maps.back())));
    seeds.add(two.build());
}
