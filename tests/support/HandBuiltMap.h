#pragma once
// One native map laid out byte by byte, with a bit packer of its own and nothing of the test map
// writer: a second, independent account of the layout the engine reads. It has offset arrays that
// start inside a byte, padding bits and bytes inside the index and data regions, name-feature
// records without an index but with a non-zero entry width, and a name whose text crosses the
// map's first 1024-byte block boundary, the map itself starting at an odd offset of its file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmo::testsupport {

struct HandBuiltTable {
    std::string nameType;
    bool text = true;
    unsigned entryWidth = 0;
    std::vector<std::string> names;                      // text tables, in index order
    std::vector<std::vector<std::uint32_t>> features;    // per name; empty without an index
    bool featureIndex = false;
    // Absolute bit positions of a text table, as the engine is to compute them.
    std::uint64_t offsetArrayBit = 0;
    std::uint64_t offsetArrayEndBit = 0;
    std::uint64_t textBit = 0;
    std::uint64_t textEndBit = 0;
};

struct HandBuiltMap {
    std::vector<unsigned char> bytes;  // the map's own bytes
    std::size_t fileOffset = 0;        // where the map starts in its file (odd)
    std::uint32_t compileTime = 0;
    std::string note;                  // the value of "Public.Note"
    std::vector<HandBuiltTable> tables;
    // The unsigned table: value of name k is scale x k + offset.
    std::uint32_t numericScale = 0;
    std::uint32_t numericOffset = 0;
    std::uint64_t nameSectionBit = 0;
    std::uint64_t headerEndBit = 0;  // the last bit of the name-feature index
    std::size_t crossingName = 0;    // index in table 0 of the name across the block boundary
    std::size_t crossingNameByte = 0;  // its first byte, map-relative
    std::vector<unsigned char> tiles;  // the bytes after the header block

    // The map's file: filler before fileOffset and after the map.
    std::vector<unsigned char> file() const;
};

HandBuiltMap handBuiltMap();

}  // namespace velmo::testsupport
