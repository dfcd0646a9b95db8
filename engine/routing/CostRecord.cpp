#include "engine/routing/CostRecord.h"

#include "engine/base/TypeCode.h"

namespace com::kest::quor::routing {

namespace {

struct RoadClassCodes {
    const char* motorwayLink = base::TypeCode::lookup(true, "31011020");
    const char* trunk = base::TypeCode::lookup(true, "31011030");
    const char* primary = base::TypeCode::lookup(true, "31011040");
    const char* motorway = base::TypeCode::lookup(true, "31011010");
};

const RoadClassCodes& roadClassCodes() {
    static const RoadClassCodes codes;
    return codes;
}

}  // namespace

const CostRecord& CostRecord::none() {
    static const CostRecord record;
    return record;
}

bool isMajorRoadCode(const char* typeCode) {
    const RoadClassCodes& codes = roadClassCodes();
    return typeCode != nullptr &&
           (typeCode == codes.motorwayLink || typeCode == codes.trunk || typeCode == codes.primary);
}

bool isMotorwayCode(const char* typeCode) { return typeCode != nullptr && typeCode == roadClassCodes().motorway; }

}  // namespace com::kest::quor::routing
