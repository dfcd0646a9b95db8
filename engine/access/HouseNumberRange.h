#pragma once
// The house numbers of one range name on one side of an edge, as the map states them: a range
// "2-8", or a list "2,4,,10" whose empty items continue the sequence up to the next number.
// Range texts come from map files: a malformed one stops the parse and leaves the range invalid
// with the entries read so far, and a range never holds more than kMaxEntries numbers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Containers.h"

namespace com::kest::quor::access {

// Whether the list holds a string of the same length and bytes as text; false for an empty list.
bool containsText(const com::kest::base::KVector<com::kest::base::KString>& list, std::string_view text);

class HouseNumberRange {
public:
    static constexpr std::size_t kMaxEntries = 10000;

    // Why a parse stopped.
    static constexpr const char* kBadCast = "bad cast";
    static constexpr const char* kStepZero = "house number init dif==0";
    static constexpr const char* kStepUp =
        "house number init dif>0 && (last <= second || ((last-first)%dif != 0)";
    static constexpr const char* kStepDown =
        "house number init dif<0 && (last >= second || ((first-last)%(-dif) != 0)";
    static constexpr const char* kTooLong = "house number range too long";

    // The empty range: no entries, no text, not valid.
    HouseNumberRange() = default;
    // The range of the text, its entries in reverse order when reverse is set.
    HouseNumberRange(std::string_view rangeText, bool reverse);

    // Fills the entries from the text; an empty text gives an invalid, empty range. The reason
    // the parse stopped early (the range is then invalid and never reversed), else null.
    const char* parse(bool reverse);

    // Some entry equals the text byte for byte.
    bool contains(std::string_view number) const;
    // i / n x 100 for the first entry i equal to the text, 0 without one.
    double percentOf(std::string_view number) const;
    // i / n x 100, 0 for an index outside the entries.
    double percentOfEntry(std::int64_t i) const;
    // The entry at the fraction of the edge into out and the offset in percent of the fraction's
    // point from the middle of that entry's slot; 1000.0, out untouched, for an empty range.
    double numberAt(double fraction, com::kest::base::KString& out) const;
    // The digits of the text read as one unsigned 32-bit number; false when there are none or
    // they exceed 4294967295.
    static bool numberValue(std::string_view number, std::uint32_t& out);

    com::kest::base::KVector<com::kest::base::KString> entries;
    com::kest::base::KString text;
    bool valid = false;

private:
    const char* parseRange(std::size_t dash);
    const char* parseList();
    // Appends the entry, refusing one beyond kMaxEntries.
    const char* append(std::string_view entry);
    const char* appendNumber(std::int64_t value);
};

}  // namespace com::kest::quor::access
