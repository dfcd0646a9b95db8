#pragma once
// One manoeuvre of a route description: where its element begins, the sums up to there, the
// element's names, the roads meeting there and the instruction made of them.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/Position.h"
#include "engine/guidance/JunctionArm.h"

namespace com::kest::quor::guidance {

struct ManoeuvreEntry {
    double distance = 0.0;
    double time = 0.0;
    double heading = 0.0;
    double turn = 0.0;
    double speedLimit = -1.0;
    access::ElementId element{};
    const char* typeCode = nullptr;
    com::kest::base::KString name;
    com::kest::base::KString number;
    com::kest::base::KString junctionCodeText;
    com::kest::base::KString text;
    const char* matchCode = nullptr;
    access::Position position = access::Position::invalid;
    std::int32_t firstPointIndex = 0;
    std::int32_t index = 0;
    com::kest::base::KVector<JunctionArm> arms;
    // -1 not on a roundabout, 0 leaving one here, n >= 1 take exit n.
    std::int32_t kind = -1;
    std::int32_t junctionCount = 0;
    std::int32_t leavingArm = 0;

    // The 18-character junction code, built on first use from the sorted arms, kind and turn.
    const com::kest::base::KString& junctionCode();
};

// Degrees from the 16 sector thresholds 168.75 - 22.5 i: 0 back, 8 straight on.
std::int32_t directionSector(double angle);
// Distance to the nearest sector boundary, at most 11.25; 0 from 180 on.
double sectorBoundaryDistance(double angle);

}  // namespace com::kest::quor::guidance
