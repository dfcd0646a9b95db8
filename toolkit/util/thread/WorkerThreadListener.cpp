#include "toolkit/util/thread/WorkerThreadListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util::thread {

void WorkerThreadListener::workerThreadEvent(const WorkerThreadEventPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(WorkerThreadListener)

}  // namespace com::kest::map::tarnel::util::thread
