#pragma once
// x and y of a point side by side in one vector of two doubles (a compiler vector type, lowered
// to plain code where the target has none), so that one instruction moves, tests or picks both
// coordinates. Every operation works on each half alone, exactly as the same operation on one
// double would: results stay those of the scalar formulas, bit for bit.
#include <bit>
#include <cstdint>

namespace com::kest::map::tarnel::geo::alg {

using Pair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));

inline Pair pairOf(const double* x, const double* y, std::int32_t i) { return Pair{x[i], y[i]}; }

// m ? a : b, half by half.
inline Pair choose(PairMask m, Pair a, Pair b) {
    return std::bit_cast<Pair>((std::bit_cast<PairMask>(a) & m) | (std::bit_cast<PairMask>(b) & ~m));
}

// The halves' magnitudes: clearing the sign bit is fabs, NaN included.
inline Pair magnitude(Pair a) { return std::bit_cast<Pair>(std::bit_cast<PairMask>(a) & PairMask{INT64_MAX, INT64_MAX}); }

// The halves exchanged.
inline Pair swapped(Pair a) { return Pair{a[1], a[0]}; }
inline PairMask swapped(PairMask a) { return PairMask{a[1], a[0]}; }

}  // namespace com::kest::map::tarnel::geo::alg
