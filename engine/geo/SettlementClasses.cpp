#include "engine/base/TypeCode.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/FuzzySearch.h"

namespace com::kest::quor::geo {

namespace {

struct Row {
    const char* name;
    const char* typeCode;
    double radius;
    std::int32_t size;
    std::int32_t slot;
};

// The order is that of every loop over the table, so it decides ties.
constexpr Row kRows[] = {
    {"Metropole", "71010810", 20000.0, 10000000, kSlotCity},
    {"Bundeshauptstadt", "71010881", 20000.0, 5000000, kSlotCity},
    {"grosse Stadt", "71010820", 20000.0, 1000000, kSlotCity},
    {"Landeshauptstadt", "71010882", 20000.0, 500000, kSlotCity},
    {"Bezirkshauptstadt", "71010883", 10000.0, 10000, kSlotCity},
    {"Landkreishauptstadt", "71010884", 10000.0, 50000, kSlotCity},
    {"Stadt", "71010830", 10000.0, 100000, kSlotCity},
    {"Gemeindehauptstadt", "71010885", 5000.0, 5000, kSlotCity},
    {"kleine Stadt", "71010840", 10000.0, 10000, kSlotCity},
    {"grosses Dorf", "71010850", 4000.0, 4000, kSlotCity},
    {"Dorf", "71010860", 4000.0, 2000, kSlotCity},
    {"kleines Dorf", "71010870", 3000.0, 1000, kSlotCity},
    {"Vorort", "71010890", 5000.0, 500, kSlotDistrict},
    {"Ortsteil", "71010900", 5000.0, 400, kSlotDistrict},
    {"Bezirk", "71010910", 5000.0, 400, kSlotDistrict},
    {"Stadtteil", "71010920", 5000.0, 300, kSlotDistrict},
    {"Stadtzentrum", "71010925", 10000.0, 10000, kSlotCity},
    {"Stadtteilzentrum", "71010926", 5000.0, 1000, kSlotDistrict},
    {"Stadtbezirk", "71010930", 5000.0, 1000, kSlotDistrict},
};

const SettlementClass& defaultRow() {
    static const SettlementClass row{nullptr, 0.0, 0, 11, com::kest::base::KString()};
    return row;
}

// The codes of the rows of the slot (any slot for -1), each with no minimum size, in table order.
bool fillFilter(access::PoiFilter& filter, std::int32_t slot) {
    for (const SettlementClass& c : FuzzySearch::settlementClasses()) {
        if (slot < 0 || c.slot == slot) filter.addTypeCode(c.typeCode, 0.0);
    }
    return true;
}

}  // namespace

std::int32_t settlementSizeBits(std::int64_t size) {
    if (size <= 0) return 0;
    std::int32_t bits = 1;
    for (std::int64_t s = size; s > 1; s >>= 1) ++bits;
    return bits;
}

const FuzzySearch::SettlementClasses& FuzzySearch::settlementClasses() {
    static const SettlementClasses table = [] {
        SettlementClasses rows;
        for (const Row& r : kRows) {
            rows.push_back(SettlementClass{base::TypeCode::lookup(true, r.typeCode), r.radius, r.size, r.slot,
                                           com::kest::base::KString(r.name)});
        }
        return rows;
    }();
    return table;
}

access::PoiFilter& FuzzySearch::settlementFilter() {
    static access::PoiFilter filter;
    static const bool filled = fillFilter(filter, -1);
    (void)filled;
    return filter;
}

access::PoiFilter& FuzzySearch::citySettlementFilter() {
    static access::PoiFilter filter;
    static const bool filled = fillFilter(filter, kSlotCity);
    (void)filled;
    return filter;
}

access::PoiFilter& FuzzySearch::districtSettlementFilter() {
    static access::PoiFilter filter;
    static const bool filled = fillFilter(filter, kSlotDistrict);
    (void)filled;
    return filter;
}

const SettlementClass& FuzzySearch::settlementClass(const char* typeCode) {
    for (const SettlementClass& c : settlementClasses()) {
        if (c.typeCode == typeCode) return c;
    }
    return defaultRow();
}

std::int32_t FuzzySearch::settlementSize(const char* typeCode) { return settlementClass(typeCode).size; }

double FuzzySearch::settlementRadius(const char* typeCode) { return settlementClass(typeCode).radius; }

double FuzzySearch::maxSettlementRadius() {
    static double cached = -1.0;
    if (cached < 0.0) {
        double best = -1.0;
        for (const SettlementClass& c : settlementClasses()) {
            if (c.radius > best) best = c.radius;
        }
        cached = best;
    }
    return cached;
}

}  // namespace com::kest::quor::geo
