#pragma once
// One regular expression over TRE, matched exactly or approximately, optionally on folded text.
// The approximate parameters come from an options suffix of the pattern, "<...>" at its end.
//
// TRE sees every byte as one wide character (bytes from 0x80 on in a private-use block), and runs
// under the "C" locale, so matching is byte-wise and the same under every process locale. Patterns
// come from maps and hosts: each passes checkPattern (RegexPatternCheck.h) before TRE compiles it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/UnicodeFolding.h"

namespace com::kest::quor::base {

// TRE's records, laid out as in tre.h (checked where TRE is called). tre.h itself stays out of this
// header: its regex_t clashes with the C library's <regex.h>.
struct CompiledExpression {
    std::size_t subExpressionCount;
    void* value;
};

// In TRE's order; the block is handed to TRE as it is.
struct ApproximateParameters {
    std::int32_t costInsert;
    std::int32_t costDelete;
    std::int32_t costSubstitute;
    std::int32_t maxCost;
    std::int32_t maxInsert;
    std::int32_t maxDelete;
    std::int32_t maxSubstitute;
    std::int32_t maxErrors;
};

struct ApproximateResult {
    std::size_t subMatchCount;
    void* subMatches;
    std::int32_t cost;
    std::int32_t insertions;
    std::int32_t deletions;
    std::int32_t substitutions;
};

class RegexMatcher {
public:
    // The value of an approximate parameter that is not set (no limit).
    static constexpr std::int32_t unset = 2147483647;
    // An options number too large for 32 bits saturates here: the largest cost, which is not unset.
    static constexpr std::int32_t largest = unset - 1;

    RegexMatcher();
    ~RegexMatcher();
    RegexMatcher(const RegexMatcher&) = delete;
    RegexMatcher& operator=(const RegexMatcher&) = delete;

    // Reads the options suffix into the parameters and flags; returns the length of the pattern
    // part (the whole text when there is no valid suffix).
    std::uint32_t parseOptions(std::string_view pattern);
    // Compiles the pattern part, folded when the options ask for own folding ('p').
    bool compile(std::string_view pattern, std::uint32_t variant);
    // The same, with own folding decided by the caller.
    bool compileText(std::string_view pattern, bool ownFolding, std::uint32_t variant);
    // -1: no match (or nothing compiled); else 0 for an exact match or the approximate match's cost.
    std::int32_t match(const char* text, std::uint32_t length);
    std::int32_t match(std::string_view text);

    // Approximate matching with the given edit costs from now on, the other parameters kept.
    void forceApproximate(std::int32_t insertCost, std::int32_t deleteCost, std::int32_t substituteCost);

    const ApproximateParameters& parameters() const { return parameters_; }
    const ApproximateResult& matchResult() const { return result_; }
    std::uint32_t variant() const { return variant_; }
    std::uint32_t compileFlags() const { return compileFlags_; }
    bool exact() const { return exact_; }
    bool ownFolding() const { return ownFolding_; }
    bool compiled() const { return compiled_; }
    access::FoldScratch& scratch() { return scratch_; }

private:
    bool compileWith(std::string_view pattern, bool ownFolding, std::uint32_t variant, bool callerFolding);
    // Approximate matching of an expression larger than TRE's approximate matcher handles.
    bool tooLargeForApproximate() const;
    void release();
    // The wide copy of n bytes, in a buffer that only grows.
    const wchar_t* widen(const unsigned char* bytes, std::size_t n);

    CompiledExpression expression_{};
    ApproximateParameters parameters_{};
    ApproximateResult result_{};
    std::uint32_t variant_ = 0;
    std::uint32_t compileFlags_ = 0;
    std::uint32_t positions_ = 0;  // of the held expression
    bool exact_ = true;
    bool ownFolding_ = false;
    bool compiled_ = false;
    access::FoldScratch scratch_;
    com::kest::base::KVector<wchar_t> wide_;
};

// Folds a pattern for own-folding matching: bracket expressions and the bytes . $ + ? * ^ | ]
// are copied, everything else folded code point by code point (so blanks and parentheses vanish).
// The buffer holds 3 bytes per source byte; returns the folded length.
std::uint32_t foldPatternBytes(const char* text, std::uint32_t length, unsigned char* buffer,
                               std::uint32_t variant);

// The process-wide matcher, made on first use and destroyed at exit. Its scratch is also the
// engine's folding scratch.
RegexMatcher& globalRegexMatcher();

// Compiles pattern on the global matcher (which keeps it) and matches the whole text.
std::int32_t regexMatch(std::string_view pattern, std::string_view text, std::uint32_t variant);

}  // namespace com::kest::quor::base
