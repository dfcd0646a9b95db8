#pragma once
// The geocoder's reasoning about the map around a position: settlement classes, reverse geocoding,
// the house number at a position, city, district and postcode, and the house-number and crossing
// results along a street. Static operations only; the tables, filters and searches they keep are
// process-wide and rely on the interface's lock.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/PoiFilter.h"

namespace com::kest::quor::geo {

struct SettlementClass {
    const char* typeCode;  // interned in the type-code pool; null in the default row
    double radius;         // metres; at or beyond it a position is not near
    std::int32_t size;
    std::int32_t slot;  // 4 city, 5 district, 11 none
    com::kest::base::KString name;
};

// The bit length the scoring takes of a settlement size: 1 + the halvings down to at most 1, 0 for
// sizes of 0 and below.
std::int32_t settlementSizeBits(std::int32_t size);

class FuzzySearch {
public:
    using SettlementClasses = com::kest::base::KVector<SettlementClass>;

    FuzzySearch() = delete;

    // ---- Settlement classes
    static const SettlementClasses& settlementClasses();
    static access::PoiFilter& settlementFilter();
    static access::PoiFilter& citySettlementFilter();
    static access::PoiFilter& districtSettlementFilter();
    // By pointer identity, the first row with the code; 0, the default row, 0.0 without one.
    static std::int32_t settlementSize(const char* typeCode);
    static const SettlementClass& settlementClass(const char* typeCode);
    static double settlementRadius(const char* typeCode);
    static double maxSettlementRadius();
};

}  // namespace com::kest::quor::geo
