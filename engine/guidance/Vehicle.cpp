#include "engine/guidance/Vehicle.h"

namespace com::kest::quor::base {

namespace {

// Constant-initialised, so that load-time initialisers of other files can read them.
constinit const Vehicle carVehicle{&guidance::carManoeuvreTable};
constinit const Vehicle bicycleVehicle{&guidance::bicycleManoeuvreTable};
constinit const Vehicle pedestrianVehicle{&guidance::feetManoeuvreTable};

}  // namespace

const Vehicle* Vehicle::byName(std::string_view name) {
    if (name == "car") return &carVehicle;
    if (name == "bicycle") return &bicycleVehicle;
    if (name == "feet") return &pedestrianVehicle;
    static const Vehicle empty{nullptr};
    return &empty;
}

}  // namespace com::kest::quor::base
