#include "engine/base/NameManager.h"

#include "engine/base/BitReader.h"

namespace com::kest::quor::base {

bool NameManager::build(std::uint32_t startBit, bool, std::uint32_t, std::uint16_t mapIndex) {
    startBit_ = startBit;
    mapIndex_ = mapIndex;
    reader_.setPosition(startBit);
    const std::uint32_t count = reader_.readUInt32();
    const std::uint32_t indexSize = reader_.readUInt32();
    const std::uint32_t dataSize = reader_.readUInt32();
    const std::uint64_t afterFields = std::uint64_t{startBit} + 96;
    // A section cut off by the end of the map's data.
    if (afterFields > reader_.source().sizeInBits()) return false;
    if (count != 0) return false;
    tableCount_ = 0;
    indexRegionSize_ = indexSize;
    dataRegionSize_ = dataSize;
    const std::uint64_t end = afterFields + 8 * (std::uint64_t{indexSize} + dataSize);
    if (end > 0xFFFFFFFFu) return false;
    reader_.setPosition(static_cast<std::uint32_t>(end));
    return true;
}

std::uint32_t NameManager::indexWidth(std::uint32_t) const { return 0; }

}  // namespace com::kest::quor::base
