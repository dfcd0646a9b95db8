#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/Saturate.h"
#include "engine/base/RoadTypeTable.h"
#include "engine/guidance/ManoeuvreEntry.h"

namespace com::kest::quor::guidance {

namespace {

constexpr std::int32_t kPositions = 16;

double threshold(std::int32_t i) { return 168.75 - 22.5 * i; }

// Positions 0 ... 15 of the code with the angle of the arm placed there.
struct Slot {
    char letter = '-';
    double angle = 0.0;
    bool taken = false;
};

struct Placement {
    std::array<Slot, kPositions> slots{};

    Slot& operator[](std::int32_t i) { return slots[static_cast<std::size_t>(i)]; }
    bool taken(std::int32_t i) { return (*this)[i].taken; }
    void move(std::int32_t from, std::int32_t to) { (*this)[to] = (*this)[from]; }

    // The position the arm ends at; -1 when none is free.
    std::int32_t place(double a) {
        std::int32_t p = directionSector(a);
        if (!taken(p)) return p;
        const double other = (*this)[p].angle;
        const bool up = a <= other ? !(std::fabs(other) >= 180.0 && a >= 0.0) : false;
        if (up) {
            if (p == 0) p = kPositions;
            while (p < kPositions && taken(p)) ++p;
            if (p < kPositions) return p;
            std::int32_t h = kPositions - 1;
            while (h >= 1 && taken(h)) --h;
            if (h < 1) return -1;
            for (std::int32_t k = h + 1; k < kPositions; ++k) move(k, k - 1);
            return kPositions - 1;
        }
        while (p >= 1 && taken(p)) --p;
        if (p >= 1) return p;
        std::int32_t l = 1;
        while (l < kPositions && taken(l)) ++l;
        if (l >= kPositions) return -1;
        for (std::int32_t k = l - 1; k >= 1; --k) move(k, k + 1);
        return 1;
    }
};

}  // namespace

std::int32_t directionSector(double angle) {
    for (std::int32_t i = 0; i < kPositions; ++i) {
        if (angle > threshold(i)) return i;
    }
    return 0;
}

double sectorBoundaryDistance(double angle) {
    if (angle >= 180.0) return 0.0;
    for (std::int32_t i = 0; i < kPositions; ++i) {
        if (angle > threshold(i) - 11.25) return std::fabs(angle - threshold(i));
    }
    return 0.0;
}

const com::kest::base::KString& ManoeuvreEntry::junctionCode() {
    if (!junctionCodeText.empty()) return junctionCodeText;
    com::kest::base::KString code(18, '-');
    Placement placement;
    // Arms nearest to a sector boundary are placed first; equal keys keep the angle order.
    com::kest::base::KVector<std::pair<std::int64_t, std::size_t>> order;
    order.reserve(arms.size());
    for (std::size_t i = 0; i < arms.size(); ++i) {
        const std::int32_t hundredths = com::kest::base::saturatingCast<std::int32_t>(std::trunc(100.0 * sectorBoundaryDistance(arms[i].angle)));
        order.emplace_back(static_cast<std::int64_t>(i) + 256 * static_cast<std::int64_t>(hundredths), i);
    }
    std::sort(order.begin(), order.end());
    const base::RoadTypeTable& classes = base::RoadTypeTable::instance();
    for (const auto& [key, i] : order) {
        const JunctionArm& arm = arms[i];
        const std::int32_t p = placement.place(arm.angle);
        if (p < 0) continue;
        const char letter = classes.letterOf(arm.typeCode);
        placement[p] = {letter == 0 || (p > 0 && arm.onewayAgainst) ? 'X' : letter, arm.angle, true};
    }
    for (std::int32_t p = 0; p < kPositions; ++p) {
        if (placement.taken(p)) code[static_cast<std::size_t>(p)] = placement[p].letter;
    }
    code[16] = kind >= 9 ? '9' : (kind < -1 ? '-' : "-0123456789"[static_cast<std::size_t>(kind + 1)]);
    static constexpr char kHex[] = "0123456789abcdef";
    if (!arms.empty()) {
        const double leaving = leavingArm >= 0 && static_cast<std::size_t>(leavingArm) < arms.size()
                                   ? arms[static_cast<std::size_t>(leavingArm)].angle
                                   : 0.0;
        std::int32_t best = 0;
        if (std::fabs(leaving) <= 170.0) {
            double least = 0.0;
            bool found = false;
            for (std::int32_t p = 0; p < kPositions; ++p) {
                if (!placement.taken(p)) continue;
                const double d = std::fabs(placement[p].angle - leaving);
                if (!found || d < least) {
                    least = d;
                    best = p;
                    found = true;
                }
            }
        }
        code[17] = kHex[static_cast<std::size_t>(best)];
    } else {
        code[17] = turn >= 180.0 ? '0' : '8';
    }
    junctionCodeText = code;
    return junctionCodeText;
}

}  // namespace com::kest::quor::guidance
