#include "toolkit/util/thread/RunnableTask.h"

#include "tolv/base/java/lang/NullPointerException.h"

namespace com::kest::map::tarnel::util::thread {

RunnableTask::RunnableTask(const java::lang::RunnablePtr& target) : runnable(target) {}

RunnableTask::~RunnableTask() = default;

void RunnableTask::execute() {
    if (runnable.isNull()) throw java::lang::NullPointerExceptionPtr(new java::lang::NullPointerException());
    runnable->run();
}

TOLV_REGISTER_CLASS_AT_LOAD(RunnableTask)

}  // namespace com::kest::map::tarnel::util::thread
