// The decoder of the library's LZMA-alone resource blocks, over outside bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/LzmaResource.h"
#include "fuzz/FuzzTarget.h"
#include "support/LzmaAloneWriter.h"

VELMO_FUZZ_TARGET(data, size) {
    com::kest::base::KString text("previous contents");
    com::kest::quor::base::lzmaDecompressToString(text, data, static_cast<std::uint32_t>(size));
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::testsupport::writeLzmaAlone;
    // Lower-case words, as the decoder's tests use.
    std::string text;
    std::uint32_t x = 1;
    while (text.size() < 3000) {
        x = x * 1103515245u + 12345u;
        text.push_back((x >> 16) % 7 == 0 ? ' ' : static_cast<char>('a' + (x >> 8) % 26));
    }
    const auto plain = writeLzmaAlone(text.data(), text.size());
    seeds.add(plain);
    seeds.add(writeLzmaAlone(text.data(), text.size(), {true, 0}));
    seeds.add(writeLzmaAlone(text.data(), 100, {false, 0x00010001u}));
    seeds.add(writeLzmaAlone("", 0, {true, 0}));
    // Cut short, inside the header and inside the stream.
    seeds.add(std::vector<unsigned char>(plain.begin(), plain.begin() + 12));
    seeds.add(std::vector<unsigned char>(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plain.size() / 2)));
    // A size field of 0xFFFFFFFF bytes: a text that large cannot be had.
    seeds.add(std::vector<unsigned char>{0x5d, 0x00, 0x00, 0x01, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00});
    // Properties beyond the decoder's range (lc + lp above 12 is refused).
    auto badProperties = plain;
    badProperties[0] = 0xFF;
    seeds.add(badProperties);
}
