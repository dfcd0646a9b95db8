// The house-number and crossing levels on Ahornweg (map C, three elements end to end): features
// near it, its ranges, and the roads sharing its nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/geo/FenwoSearch.h"
#include "FenwoFixture.h"

namespace {

namespace ts = velmo::testsupport;
namespace geo = com::kest::quor::geo;
using com::kest::quor::access::Position;
using Names = std::vector<std::string>;

const std::string kQuerstrasseSharp = "Querstra\xC3\x9F" "e";

class FenwoStreetDetailLevels : public ts::FenwoFixture {
protected:
    bool withMapC() const override { return true; }
    void SetUp() override {
        FenwoFixture::SetUp();
        street = streetContext("Ahornweg", cityContext("Einsiedel"));
    }
    std::string street;
};

TEST_F(FenwoStreetDetailLevels, HouseNumbersFromFeaturesThenRanges) {
    struct Case {
        const char* query;
        const char* shown;  // null: no result
        double east;        // where it lies, metres on the plan
        double north;
    };
    const std::vector<Case> cases = {
        // The point's "12A" folds like the query; the result shows the map's text.
        {"12a", "12A", 170100, 4015},
        {"12A", "12A", 170100, 4015},
        // The building without street name whose nearest road is Ahornweg; the one nearer to
        // Birkenweg is not the street's.
        {"30", "30", 170260, 4030},
        {"32", nullptr, 0, 0},
        // Only in the third element's right list, entry 2 of 4: 50 % of AH3-AH4.
        {"24", "24", 170500, 4000},
        // The second's right list holds "12b", entry 2 of 3: 66.7 % of AH2-AH3; the folded query
        // finds it, and never the first's "12C".
        {"12b", "12b", 170200 + 200.0 * 2 / 3, 4000},
        {"12B", "12b", 170200 + 200.0 * 2 / 3, 4000},
        {"12C", nullptr, 0, 0},
        {"99", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const Results r = run(std::string(c.query) + " [output=housenumber]" + street);
        if (c.shown == nullptr) {
            EXPECT_TRUE(r.empty());
            continue;
        }
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(slot(r[0], geo::kSlotHouseNumber), c.shown);
        EXPECT_EQ(slot(r[0], geo::kSlotStreet), "Ahornweg");
        // The building is placed at a point of its own 20 m square.
        EXPECT_LT(metresTo(r[0].position, c.east, c.north), std::string(c.query) == "30" ? 15.0 : 1.0);
        EXPECT_TRUE(r[0].extraFields.empty());
    }
    // Two points of "40": the first the search meets, one result only.
    const Results forty = run("40 [output=housenumber]" + street);
    ASSERT_EQ(forty.size(), 1u);
    EXPECT_TRUE(forty[0].position == node("ahorn40west") || forty[0].position == node("ahorn40east"));
    EXPECT_TRUE(run("12a [output=housenumber]").empty());
}

TEST_F(FenwoStreetDetailLevels, CrossingsAtSharedNodes) {
    struct Case {
        const char* query;
        Names crossings;  // "Querstr" for either spelling
        std::int32_t maxNum;
    };
    const std::vector<Case> cases = {
        // Querstraße and Querstrasse fold alike: one of them. Stegweg shares no node.
        {"[output=crossing]", {"Hauptpfad", "Querstr"}, 10},
        {"[output=crossing]", {"Hauptpfad"}, 1},
        {"haupt [output=crossing]", {"Hauptpfad"}, 10},
        {"Hauptpfad Nord [output=crossing]", {"Hauptpfad"}, 10},
        {"quer [output=crossing]", {"Querstr"}, 10},
        {"Steg [output=crossing]", {}, 10},
        {"Ahorn [output=crossing]", {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const Results r = run(c.query + street, c.maxNum);
        Names got;
        for (const Address& a : r) {
            const std::string name = slot(a, geo::kSlotCrossing);
            got.push_back(name == kQuerstrasseSharp || name == "Querstrasse" ? "Querstr" : name);
            EXPECT_EQ(slot(a, geo::kSlotStreet), "Ahornweg");
            EXPECT_TRUE(a.extraFields.empty());
            if (name == "Hauptpfad") {
                EXPECT_EQ(a.position, node("AH4"));
            } else {
                EXPECT_EQ(a.position, node(name == "Querstrasse" ? "AH3" : "AH2"));
            }
        }
        EXPECT_EQ(got, c.crossings);
    }
}

}  // namespace
