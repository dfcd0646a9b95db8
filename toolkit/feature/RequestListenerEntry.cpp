#include "toolkit/feature/RequestListenerEntry.h"

namespace com::kest::map::tarnel::feature {

RequestListenerEntry::~RequestListenerEntry() = default;

TOLV_REGISTER_CLASS_AT_LOAD(RequestListenerEntry)

}  // namespace com::kest::map::tarnel::feature
