#include "toolkit/util/thread/TaskListener.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::util::thread {

void TaskListener::taskEvent(const TaskEventPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(TaskListener)

}  // namespace com::kest::map::tarnel::util::thread
