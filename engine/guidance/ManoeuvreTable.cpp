#include "engine/guidance/ManoeuvreTable.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/RoadTypeTable.h"

namespace com::kest::quor::guidance {

namespace {

// A character without a road class has no rank and is neither above nor below anything.
bool ranksBelow(char c, char reference) {
    const base::RoadTypeTable& roads = base::RoadTypeTable::instance();
    return roads.ranksBelow(roads.typeCodeOf(c), roads.typeCodeOf(reference));
}

bool matchesAt(unsigned char p, unsigned char c, char reference) {
    switch (p) {
        case '*': return true;
        case '?': return c != '-';
        case '!': return c == '-' || c == 'X';
        case '=': return c == static_cast<unsigned char>(reference);
        case '<': return ranksBelow(static_cast<char>(c), reference);
        case '>': return ranksBelow(reference, static_cast<char>(c));
        case 'x': return c == 'X';
        default: return c == p;
    }
}

// Compares up to the end of the shorter of the two; a table row's pattern also ends at its zero.
bool matchesUpTo(const char* pattern, std::size_t size, bool endsAtZero, std::string_view junctionCode) {
    if (junctionCode.empty()) return true;
    const char reference = junctionCode[0];
    const std::size_t n = std::min(size, junctionCode.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (endsAtZero && pattern[i] == '\0') break;
        if (!matchesAt(static_cast<unsigned char>(pattern[i]), static_cast<unsigned char>(junctionCode[i]), reference)) {
            return false;
        }
    }
    return true;
}

}  // namespace

const ManoeuvreMatch& ManoeuvreMatch::empty() {
    static const ManoeuvreMatch none;
    return none;
}

bool matchManoeuvrePattern(std::string_view pattern, std::string_view junctionCode) {
    return matchesUpTo(pattern.data(), pattern.size(), false, junctionCode);
}

ManoeuvreMatch findManoeuvre(const ManoeuvreTable* table, std::string_view junctionCode) {
    if (table == nullptr || junctionCode.size() < 18) return ManoeuvreMatch::empty();
    for (std::uint32_t row = 0; row < table->rowCount; ++row) {
        const char* pattern = table->patterns[row];
        if (!matchesUpTo(pattern, sizeof table->patterns[row], true, junctionCode)) continue;
        auto pair = static_cast<std::int16_t>(row / 2);
        return ManoeuvreMatch{pattern, table->codes[row], row % 2 == 0 ? pair : static_cast<std::int16_t>(-pair),
                              table->templates[row]};
    }
    return ManoeuvreMatch::empty();
}

}  // namespace com::kest::quor::guidance
