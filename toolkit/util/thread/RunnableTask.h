#pragma once
// Queues any runnable as a task.
#include "tolv/base/java/lang/Runnable.h"
#include "toolkit/util/thread/Task.h"

namespace com::kest::map::tarnel::util::thread {

TOLV_DECLARE_PTR(RunnableTask, TaskPtr);
class RunnableTask : public java::lang::Extends<RunnableTask, Task> {
    TOLV_CLASS(RunnableTask, "com.kest.map.tarnel.util.thread.RunnableTask", None)
public:
    explicit RunnableTask(const java::lang::RunnablePtr& runnable);
    RunnableTask(const RunnableTask&) = default;
    ~RunnableTask() override;

    // The runnable's run; NullPointerException (a task error) without a runnable.
    void execute() override;

    java::lang::RunnablePtr runnable;
};

}  // namespace com::kest::map::tarnel::util::thread
