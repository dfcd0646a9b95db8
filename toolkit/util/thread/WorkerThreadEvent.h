#pragma once
// A worker's change between idle and busy.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/thread/WorkerThreadListener.h"

namespace com::kest::map::tarnel::util::thread {

TOLV_DECLARE_PTR(WorkerThread, java::lang::ObjectPtr);

class WorkerThreadEvent : public java::lang::Extends<WorkerThreadEvent, java::lang::Object> {
    TOLV_CLASS(WorkerThreadEvent, "com.kest.map.tarnel.util.thread.WorkerThreadEvent", Default)
public:
    // The worker has become idle.
    static constexpr std::int32_t IDLE = 1;
    // The worker has become busy.
    static constexpr std::int32_t BUSY = 2;

    // Kind 0, no source.
    WorkerThreadEvent() = default;
    WorkerThreadEvent(const WorkerThreadPtr& source, std::int32_t kind);
    WorkerThreadEvent(const WorkerThreadEvent&) = default;
    ~WorkerThreadEvent() override;

    std::int32_t kind = 0;
    WorkerThreadPtr source;
};

}  // namespace com::kest::map::tarnel::util::thread
