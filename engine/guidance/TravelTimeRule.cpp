#include "engine/guidance/TravelTimeRule.h"

namespace com::kest::quor::guidance {

double travelTime(const TravelTimeRules& rules, const char* typeCode, double length) {
    const auto found = rules.find(typeCode);
    if (found == rules.end() || !(found->second.speed > 0.0)) return 0.0;
    return length / found->second.speed + found->second.fixedTime;
}

}  // namespace com::kest::quor::guidance
