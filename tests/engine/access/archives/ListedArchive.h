#pragma once
// The ordinary archive that list_archive.py lists with Python's zipfile: stored map members with and
// without extra fields, a deflated map member, a text member and a central directory. Its bytes
// must not change without listing it again.
#include <vector>

#include "support/MapImageWriter.h"
#include "support/ZipArchiveWriter.h"

namespace archivetest {

namespace ts = velmo::testsupport;

inline std::vector<unsigned char> listedMap(const char* anchor) {
    return ts::MapImage::standard({{"BB.AnchorX", anchor}, {"Public.Note", "listed"}}).build();
}

inline ts::ZipArchive listedArchive() {
    ts::ZipArchive zip;
    zip.add(ts::ZipMember::stored("first.kvdf", listedMap("1")));
    ts::ZipMember second = ts::ZipMember::stored("maps/second.kvdf", listedMap("2"));
    second.extra = {0xCA, 0xFE, 0x04, 0x00, 'a', 'b', 'c', 'd'};
    zip.add(second);
    zip.add(ts::ZipMember::deflated("packed.kvdf", listedMap("3")));
    const char note[] = "not a map\n";
    zip.add(ts::ZipMember::stored("readme.txt", std::vector<unsigned char>(note, note + sizeof note - 1)));
    ts::ZipMember third = ts::ZipMember::stored("third.kvdf", listedMap("4"));
    third.extra = {0x01, 0x99, 0x00, 0x00};
    zip.add(third);
    return zip;
}

}  // namespace archivetest
