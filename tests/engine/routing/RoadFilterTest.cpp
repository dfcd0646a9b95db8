// The road filter and the fixed road type codes.
#include "engine/routing/RoadFilter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace com::kest::quor::routing {
namespace {

TEST(RoadFilter, AddRoadTypeCodesInTheirOrder) {
    RoadFilter filter;
    addRoadTypeCodes(filter);
    // Typed from the list of road types: no code between 31011110 and 31011130, no 3102011 or 3102012.
    const std::vector<std::string> expected = {
        "31011010", "31011020", "31011030", "31011040", "31011050", "31011060", "31011070",
        "31011080", "31011090", "31011100", "31011110", "31011130", "31011140", "3403000",
        "3403100",  "3403200",  "3102001",  "3102002",  "3102003",  "3102004",  "3102005",
        "3102006",  "3102007",  "3102008",  "3102009",  "3102010",  "3102013",
    };
    ASSERT_EQ(filter.typeCodes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(filter.typeCodes[i].typeCode, nullptr);
        EXPECT_EQ(filter.typeCodes[i].typeCode, std::string_view(expected[i]));
        EXPECT_EQ(filter.typeCodes[i].minimumSize, 0u);
    }
}

TEST(RoadFilter, AddsToWhatIsThereAndPrintsAsItsBase) {
    RoadFilter filter;
    filter.addTypeCodeOrGroup("41000001", 0.0);
    addRoadTypeCodes(filter);
    EXPECT_EQ(filter.typeCodes.size(), 28u);
    EXPECT_EQ(filter.typeCodes[0].typeCode, std::string_view("41000001"));
    std::ostringstream road;
    std::ostringstream base;
    filter.print(road);
    filter.access::ExternFilter::print(base);
    EXPECT_EQ(road.str(), base.str());
}

}  // namespace
}  // namespace com::kest::quor::routing
