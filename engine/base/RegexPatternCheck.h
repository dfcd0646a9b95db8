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
// within milliseconds, with 511 it never returns (whatever the text, whenever more than a few
// states are reached). Approximate matching is refused above this, which leaves a margin.
constexpr std::uint32_t maxApproximatePositions = 400;

// Positions of one pattern after expansion. A literal chain of this length compiles in a few
// milliseconds and a few megabytes.
constexpr std::uint32_t maxPatternPositions = 4096;

// The work of compiling one pattern, counted as TRE's set entries, transitions and nodes. TRE needs
// about 150 bytes per unit and its compile time grows faster than the count: at this budget the
// worst shapes measured (chains of optional pieces, repeated alternatives) compile in about 0.1 s
// and 40 MB; ordinary patterns stay far below it.
constexpr std::uint64_t patternWorkBudget = std::uint64_t{1} << 18;

}  // namespace com::kest::quor::base
