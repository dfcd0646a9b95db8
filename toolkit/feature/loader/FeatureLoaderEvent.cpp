#include "toolkit/feature/loader/FeatureLoaderEvent.h"

#include "toolkit/feature/EventKindText.h"

namespace com::kest::map::tarnel::feature::loader {

FeatureLoaderEvent::~FeatureLoaderEvent() = default;

java::lang::StringPtr FeatureLoaderEvent::toString() {
    return eventKindText(type,
                         {"IMPORT STARTED", "IMPORT DONE", "LOADING STARTED", "LOADING STEP", "LOADING DONE", "MODIFIED"});
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureLoaderEvent)

}  // namespace com::kest::map::tarnel::feature::loader
