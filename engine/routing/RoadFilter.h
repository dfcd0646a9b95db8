#pragma once
// Filters over road types: the road filter itself, and the fixed set of road type codes that
// filters get when they are to accept roads.
#include "engine/access/ExternFilter.h"

namespace com::kest::quor::routing {

class RoadFilter : public access::ExternFilter {};

// The 27 road type codes, in their fixed order, each as a code or group without minimum size.
void addRoadTypeCodes(access::ExternFilter& filter);

}  // namespace com::kest::quor::routing
