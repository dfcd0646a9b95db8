// The settlement table, its look-ups, its three filters and the size's bit length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/TypeCode.h"
#include "engine/geo/FuzzySearch.h"

namespace {

using com::kest::quor::base::TypeCode;
using com::kest::quor::geo::FuzzySearch;
using com::kest::quor::geo::SettlementClass;

const char* code(const char* text) { return TypeCode::lookup(true, text); }

TEST(SettlementClasses, MaxRadiusBuildsTheTableAndStaysTheSame) {
    // The first call of the process: nothing has built the table yet.
    EXPECT_EQ(FuzzySearch::maxSettlementRadius(), 20000.0);
    EXPECT_EQ(FuzzySearch::maxSettlementRadius(), 20000.0);
    EXPECT_EQ(FuzzySearch::settlementClasses().size(), 19u);
    // The codes exist although no map defines them.
    EXPECT_NE(TypeCode::lookup(false, "71010930"), nullptr);
}

TEST(SettlementClasses, LookUpsByTypeCode) {
    struct Case {
        const char* typeCode;  // null: the null code
        double radius;
        std::int32_t size;
        std::int32_t slot;
        const char* name;
    };
    // The rows as the table lists them; a code that is no class gets the default row.
    const std::vector<Case> cases = {
        {"71010810", 20000.0, 10000000, 4, "Metropole"},
        {"71010883", 10000.0, 10000, 4, "Bezirkshauptstadt"},
        {"71010884", 10000.0, 50000, 4, "Landkreishauptstadt"},
        {"71010860", 4000.0, 2000, 4, "Dorf"},
        {"71010870", 3000.0, 1000, 4, "kleines Dorf"},
        {"71010890", 5000.0, 500, 5, "Vorort"},
        {"71010925", 10000.0, 10000, 4, "Stadtzentrum"},
        {"71010930", 5000.0, 1000, 5, "Stadtbezirk"},
        {"31011040", 0.0, 0, 11, ""},
        {nullptr, 0.0, 0, 11, ""},
    };
    for (const Case& c : cases) {
        const char* tc = c.typeCode == nullptr ? nullptr : code(c.typeCode);
        const std::string label = c.typeCode == nullptr ? "null" : c.typeCode;
        const SettlementClass& row = FuzzySearch::settlementClass(tc);
        EXPECT_EQ(row.radius, c.radius) << label;
        EXPECT_EQ(row.size, c.size) << label;
        EXPECT_EQ(row.slot, c.slot) << label;
        EXPECT_EQ(std::string(row.name), c.name) << label;
        EXPECT_EQ(row.typeCode, c.slot == 11 ? nullptr : tc) << label;
        EXPECT_EQ(FuzzySearch::settlementRadius(tc), c.radius) << label;
        EXPECT_EQ(FuzzySearch::settlementSize(tc), c.size) << label;
    }
    // The default row is no table row.
    const SettlementClass& none = FuzzySearch::settlementClass(nullptr);
    for (const SettlementClass& row : FuzzySearch::settlementClasses()) EXPECT_NE(&row, &none);
}

TEST(SettlementClasses, FiltersTakeTheirRowsInTableOrder) {
    const std::vector<std::string> all = {"71010810", "71010881", "71010820", "71010882", "71010883", "71010884", "71010830",
                                          "71010885", "71010840", "71010850", "71010860", "71010870", "71010890", "71010900",
                                          "71010910", "71010920", "71010925", "71010926", "71010930"};
    const std::vector<std::string> city = {"71010810", "71010881", "71010820", "71010882", "71010883", "71010884", "71010830",
                                           "71010885", "71010840", "71010850", "71010860", "71010870", "71010925"};
    const std::vector<std::string> district = {"71010890", "71010900", "71010910", "71010920", "71010926", "71010930"};
    struct Case {
        com::kest::quor::access::PoiFilter* filter;
        const std::vector<std::string>* codes;
        const char* absent;
    };
    for (const Case& c : {Case{&FuzzySearch::settlementFilter(), &all, "31011040"},
                          Case{&FuzzySearch::citySettlementFilter(), &city, "71010890"},
                          Case{&FuzzySearch::districtSettlementFilter(), &district, "71010925"}}) {
        ASSERT_EQ(c.filter->typeCodes.size(), c.codes->size());
        for (std::size_t i = 0; i < c.codes->size(); ++i) {
            EXPECT_EQ(c.filter->typeCodes[i].typeCode, code((*c.codes)[i].c_str())) << i;
            EXPECT_EQ(c.filter->typeCodes[i].minimumSize, 0u) << i;
        }
        EXPECT_FALSE(c.filter->hasTypeCode(code(c.absent))) << c.absent;
    }
    // The same objects on every call.
    EXPECT_EQ(&FuzzySearch::citySettlementFilter(), &FuzzySearch::citySettlementFilter());
}

TEST(SettlementClasses, SizeBitLength) {
    struct Case {
        std::int32_t size;
        std::int32_t bits;
    };
    // 1 + the halvings down to at most 1: 2^23 <= 10000000 < 2^24, 2^9 <= 1000 < 2^10.
    for (const Case& c : {Case{10000000, 24}, Case{1000, 10}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3},
                          Case{-5, 0}}) {
        EXPECT_EQ(com::kest::quor::geo::settlementSizeBits(c.size), c.bits) << c.size;
    }
}

}  // namespace
