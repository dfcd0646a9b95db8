#pragma once
// The one order of two-word records (positions, pairs of words): the first word, then the second,
// both unsigned.
#include <cstdint>
#include <utility>

#include "engine/access/Position.h"

namespace com::kest::quor::routing {

struct WordPairLess {
    static bool less(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1) {
        return a0 < b0 || (a0 == b0 && a1 < b1);
    }
    bool operator()(const access::Position& a, const access::Position& b) const { return less(a.x, a.y, b.x, b.y); }
    bool operator()(const std::pair<std::uint32_t, std::uint32_t>& a,
                    const std::pair<std::uint32_t, std::uint32_t>& b) const {
        return less(a.first, a.second, b.first, b.second);
    }
};

}  // namespace com::kest::quor::routing
