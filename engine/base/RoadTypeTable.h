#pragma once
// The fixed ranking of road classes: one letter per road type code, A (motorway) ranking highest.
#include <array>

#include "base/Containers.h"

namespace com::kest::quor::base {

class RoadTypeTable {
public:
    static const RoadTypeTable& instance();

    // Null for a letter outside the table, negative character codes included.
    const char* typeCodeOf(char letter) const;
    // 0 for a code outside the table.
    char letterOf(const char* typeCode) const;
    // True when q's class is one that p ranks below; false when either is null or p is no road type.
    bool ranksBelow(const char* p, const char* q) const;

private:
    RoadTypeTable();

    std::array<const char*, 128> codes_{};
    // The code's letter, then the letters of every class ranking above it.
    com::kest::base::KMap<const char*, com::kest::base::KString, std::less<const char*>> ranks_;
};

}  // namespace com::kest::quor::base
