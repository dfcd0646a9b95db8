#pragma once
// CRC-32 as ZIP archives carry it (reflected polynomial 0xEDB88320, initial and final value all
// ones), table-driven.
#include <cstddef>
#include <cstdint>

namespace velmo::testsupport {

std::uint32_t crc32(const unsigned char* data, std::size_t size);

}  // namespace velmo::testsupport
