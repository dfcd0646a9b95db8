#pragma once
// One road leaving a junction, as seen from the road of arrival.
#include "engine/access/ElementId.h"

namespace com::kest::quor::guidance {

struct JunctionArm {
    // Degrees: 0 straight on, positive to the left, negative to the right, 180 back.
    double angle = 0.0;
    // Direction of the arm's first 10 m: 0 north, +90 west.
    double heading = 0.0;
    const char* typeCode = nullptr;
    // Cleared (map index and number 0) when the arm turned out to be another map's copy.
    access::ElementId element{};
    // It cannot be entered here: one-way, left against its digitised direction, one-way option on.
    bool onewayAgainst = false;
};

}  // namespace com::kest::quor::guidance
