#include "engine/access/TileStep.h"

namespace com::kest::quor::access {

std::uint32_t tileStep(std::uint32_t level) {
    if (level == 0) return 0xFFFFFFFFu;
    if (level > 32) return 0;
    return static_cast<std::uint32_t>(std::uint64_t{1} << (32 - level));
}

std::uint32_t tileStepX(const Position& position, std::uint32_t level) { return position.x + tileStep(level); }

std::uint32_t tileStepY(const Position& position, std::uint32_t level) {
    // In 64 bits: a test on the halves misses a sum of exactly 2^32 from two odd terms.
    const std::uint64_t sum = std::uint64_t{position.y} + tileStep(level);
    return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(sum);
}

Position tileStep(const Position& position, std::uint32_t level) {
    return {tileStepX(position, level), tileStepY(position, level)};
}

}  // namespace com::kest::quor::access
