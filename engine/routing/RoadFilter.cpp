#include "engine/routing/RoadFilter.h"

#include <string_view>

namespace com::kest::quor::routing {

void addRoadTypeCodes(access::ExternFilter& filter) {
    // No code between 31011110 and 31011130, and neither 3102011 nor 3102012.
    static constexpr std::string_view codes[] = {
        "31011010", "31011020", "31011030", "31011040", "31011050", "31011060", "31011070",
        "31011080", "31011090", "31011100", "31011110", "31011130", "31011140", "3403000",
        "3403100",  "3403200",  "3102001",  "3102002",  "3102003",  "3102004",  "3102005",
        "3102006",  "3102007",  "3102008",  "3102009",  "3102010",  "3102013",
    };
    for (std::string_view code : codes) filter.addTypeCodeOrGroup(code, 0.0);
}

}  // namespace com::kest::quor::routing
