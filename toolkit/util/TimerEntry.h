#pragma once
// One scheduled run of the timer: when it is due, on the steady clock, and what runs.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Runnable.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(TimerEntry, java::lang::ObjectPtr);
class TimerEntry : public java::lang::Extends<TimerEntry, java::lang::Object> {
    TOLV_CLASS(TimerEntry, "com.kest.map.tarnel.util.TimerEntry", Default)
public:
    TimerEntry() = default;
    TimerEntry(const TimerEntry&) = default;
    ~TimerEntry() override;

    // Steady-clock milliseconds (platform steadyClockMillis).
    std::int64_t dueTime = 0;
    java::lang::RunnablePtr runnable;
};

}  // namespace com::kest::map::tarnel::util
