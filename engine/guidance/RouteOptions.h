#pragma once
// The option text of a route description: which road types count as junction arms, the travel
// time rules, the one-way option, and the vehicle, verbosity and locale of the texts.
#include <cstdint>

#include "base/Containers.h"
#include "engine/guidance/TravelTimeRule.h"
#include "engine/guidance/Vehicle.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::guidance {

struct RouteOptions {
    TravelTimeRules rules;
    bool oneway = false;
    const base::Vehicle* vehicle = base::Vehicle::byName({});
    std::int32_t verbosity = -1;
    bool localeGiven = false;
    com::kest::base::KString locale;
};

// Reads the text (null counts as empty) into options and the filter's type codes. Never reads past
// the text; a "timesc#" entry without "=" ends the process with exit code 3.
void readRouteOptions(const char* text, routing::RoadFilter& filter, RouteOptions& options);

}  // namespace com::kest::quor::guidance
