#pragma once
// Travel times per road type: the time an element takes is its length over the rule's speed plus
// the rule's fixed time, in the unit the speeds were given in.
#include <functional>

#include "base/Containers.h"

namespace com::kest::quor::guidance {

struct TravelTimeRule {
    double speed = 0.0;
    double fixedTime = 0.0;
};

// Keyed by the interned type code, ordered by its address.
using TravelTimeRules = com::kest::base::KMap<const char*, TravelTimeRule, std::less<const char*>>;

// 0 without a rule for the code or with a speed that is not above 0 (NaN included).
double travelTime(const TravelTimeRules& rules, const char* typeCode, double length);

}  // namespace com::kest::quor::guidance
