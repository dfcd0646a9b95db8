#pragma once
// The crossing test of two segments, used by the barrier rule of route point attachment and by
// the wall test of indoor routing.
#include "engine/access/Position.h"

namespace com::kest::quor::routing {

// True when segment a-b and segment c-d cross; touching, sharing an end or lying level with the
// other segment is no crossing. Unsigned coordinate comparisons.
bool segmentsCross(const access::Position& a, const access::Position& b, const access::Position& c,
                   const access::Position& d);

}  // namespace com::kest::quor::routing
