#include "toolkit/feature/loader/RequestEvent.h"

#include "toolkit/feature/EventKindText.h"

namespace com::kest::map::tarnel::feature::loader {

RequestEvent::~RequestEvent() = default;

java::lang::StringPtr RequestEvent::toString() {
    return eventKindText(type,
                         {"REQUESTS STARTED", "REQUESTS STEP", "REQUESTS DONE", "REQUESTS ABORTED", "REQUESTS ERROR"});
}

TOLV_REGISTER_CLASS_AT_LOAD(RequestEvent)

}  // namespace com::kest::map::tarnel::feature::loader
