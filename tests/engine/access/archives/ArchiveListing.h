#pragma once
// The listed archive (ListedArchive.h) as Python's zipfile reads it, made once by
// `list_archive.py build` after building write_listed_archive; zipfile's testzip found no bad member.
#include <cstdint>

namespace archivetest {

struct Listed {
    const char* name;
    int method;
    std::uint64_t headerOffset;
    std::uint64_t extraLength;
    std::uint32_t compressedSize;
    std::uint32_t uncompressedSize;
    std::uint32_t crc;
};

inline constexpr Listed kListing[] = {
    {"first.kvdf", 0, 0, 0, 60, 60, 0x3F574E34u},
    {"maps/second.kvdf", 0, 100, 8, 60, 60, 0x72BF4E53u},
    {"packed.kvdf", 8, 214, 0, 65, 60, 0xFF37B3B1u},
    {"readme.txt", 0, 320, 0, 10, 10, 0x050359ECu},
    {"third.kvdf", 0, 370, 4, 60, 60, 0xE96F4E9Du},
};

}  // namespace archivetest
