#include "toolkit/util/TimerEntry.h"

namespace com::kest::map::tarnel::util {

TimerEntry::~TimerEntry() = default;

TOLV_REGISTER_CLASS_AT_LOAD(TimerEntry)

}  // namespace com::kest::map::tarnel::util
