#pragma once
// A map's name tables. This first form reads the section's table count and region sizes and
// accepts only a section without tables.
#include <cstdint>

namespace com::kest::quor::base {

class BitReader;

class NameManager {
public:
    explicit NameManager(BitReader& reader) : reader_(reader) {}

    // Reads the section at startBit. Succeeds for a table count of 0, leaving the reader past both
    // regions; fails for any table, for fields beyond the map's data and for regions that would
    // reach past 2^32 bits.
    bool build(std::uint32_t startBit, bool nameFeatureIndex, std::uint32_t compileTime, std::uint16_t mapIndex);

    std::uint32_t tableCount() const { return tableCount_; }
    std::uint32_t startBit() const { return startBit_; }
    std::uint32_t indexRegionSize() const { return indexRegionSize_; }
    std::uint32_t dataRegionSize() const { return dataRegionSize_; }
    std::uint16_t mapIndex() const { return mapIndex_; }
    // Bits of a name index into table t; 0 for a table number the map does not have.
    std::uint32_t indexWidth(std::uint32_t table) const;

private:
    BitReader& reader_;
    std::uint32_t startBit_ = 0;
    std::uint32_t tableCount_ = 0;
    std::uint32_t indexRegionSize_ = 0;
    std::uint32_t dataRegionSize_ = 0;
    std::uint16_t mapIndex_ = 0xFFFF;
};

}  // namespace com::kest::quor::base
