#include "toolkit/util/thread/WorkerThreadEvent.h"

#include "toolkit/util/thread/WorkerThread.h"

namespace com::kest::map::tarnel::util::thread {

WorkerThreadEvent::WorkerThreadEvent(const WorkerThreadPtr& worker, std::int32_t eventKind)
    : kind(eventKind), source(worker) {}

WorkerThreadEvent::~WorkerThreadEvent() = default;

TOLV_REGISTER_CLASS_AT_LOAD(WorkerThreadEvent)

}  // namespace com::kest::map::tarnel::util::thread
