#pragma once
// The check every pattern passes before TRE compiles it. Patterns come from map files and hosts,
// and TRE 0.8.0 has faults of its own: it expands bounded repetitions into copies (nested ones
// multiply, and its automaton grows with the square of the positions that can follow each other),
// a ')' after an escaped backslash sends its parser into an endless allocation, a character class
// cut off after its closing ':' makes it read past the pattern, and its approximate matcher never
// returns once the automaton has 511 positions. The check follows TRE's extended syntax and lets
// through only what TRE handles soundly, within a fixed budget.
#include <cstdint>
#include <string_view>

namespace com::kest::quor::base {

struct PatternCheck {
    bool accepted = false;
    // TRE's automaton positions (character matchers after expansion of the repetitions).
    std::uint32_t positions = 0;
};

// The pattern as TRE sees it, one wide character per byte, under TRE's compile flags. Only the
// extended syntax without sub-matches is accepted; that is all the matcher asks for.
PatternCheck checkPattern(std::wstring_view pattern, std::uint32_t compileFlags);

// Measured on Debian's TRE 0.8.0: approximate matching of an automaton with 510 positions returns
// within milliseconds; with 511 or more it never returns for ordinary texts (an empty text or a
// small maximum cost still return). Approximate matching is refused above this, leaving a margin.
constexpr std::uint32_t maxApproximatePositions = 400;

// Positions of one pattern after expansion: 4096 take TRE about 7 MB and 20 ms.
constexpr std::uint32_t maxPatternPositions = 4096;

// The work of compiling one pattern, counted as TRE's set entries, transitions and nodes. TRE needs
// 66 to 90 bytes per unit (measured over chains of optional pieces, looped alternatives, long
// brackets and nested repetitions): at this budget under 24 MB and 50 ms. Ordinary patterns stay far
// below it; 300 place names as alternatives of one pattern come close.
constexpr std::uint64_t patternWorkBudget = std::uint64_t{1} << 18;

}  // namespace com::kest::quor::base
