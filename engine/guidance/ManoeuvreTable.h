#pragma once
// Classifying a junction code by a vehicle's ordered table of manoeuvre patterns.
#include <cstdint>
#include <string_view>

namespace com::kest::quor::guidance {

// One vehicle's rows in table order; static read-only data.
struct ManoeuvreTable {
    std::uint32_t rowCount;
    const char (*patterns)[20];  // 19 pattern characters and a terminating zero
    const char (*codes)[7];      // up to 6 characters, empty for rows without a code
    const std::int16_t* templates;  // 0 no instruction, -n the mirror image of template n
};

struct ManoeuvreMatch {
    const char* pattern = nullptr;  // null when nothing matched
    const char* code = nullptr;
    std::int16_t pairNumber = 0;
    std::int16_t templateNumber = 0;

    // The one match of nothing.
    static const ManoeuvreMatch& empty();
};

extern const ManoeuvreTable carManoeuvreTable;
extern const ManoeuvreTable bicycleManoeuvreTable;
extern const ManoeuvreTable feetManoeuvreTable;

// Compares up to the end of the shorter of the two.
bool matchManoeuvrePattern(std::string_view pattern, std::string_view junctionCode);

// The first row that matches; the empty match for no table, no row or a code of fewer than 18
// characters.
ManoeuvreMatch findManoeuvre(const ManoeuvreTable* table, std::string_view junctionCode);

}  // namespace com::kest::quor::guidance
