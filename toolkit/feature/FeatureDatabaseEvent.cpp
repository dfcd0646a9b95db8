#include "toolkit/feature/FeatureDatabaseEvent.h"

#include "toolkit/feature/EventKindText.h"

namespace com::kest::map::tarnel::feature {

FeatureDatabaseEvent::~FeatureDatabaseEvent() = default;

java::lang::StringPtr FeatureDatabaseEvent::toString() {
    return eventKindText(type, {"MODIFIED", "LOADING STARTED", "LOADING DONE", "IMPORT DONE", "COLLECTION ADDED",
                                "COLLECTION REMOVED", "LOADER ADDED", "LOADER REMOVED"});
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureDatabaseEvent)

}  // namespace com::kest::map::tarnel::feature
