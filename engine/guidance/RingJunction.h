#pragma once
// One junction on a roundabout ring, met while walking around it.
#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/Position.h"

namespace com::kest::quor::guidance {

struct RingJunction {
    // Heading (turn-angle form) of the junction's rightmost usable arm.
    double exitHeading = 0.0;
    access::Position position = access::Position::invalid;
    // The ring element ending here.
    access::ElementId element{};
    com::kest::base::KString exitName;
    // That arm is one-way and leaves against its digitised direction.
    bool exitOneway = true;
};

}  // namespace com::kest::quor::guidance
