#pragma once
// A piece of work for a WorkerThread. execute does the work and reads aborted to stop early; run,
// called by the worker (or by an abort in the aborting thread), reports to the listener:
// STARTED then DONE, STARTED then ERROR, STARTED then ABORTED (aborted while it ran), or ABORTED
// alone (aborted before it ran).
//
// Whatever execute throws ends as TASK ERROR (or a stack trace on standard output without a
// listener): an exception as it is, anything else as a RuntimeException carrying its text. What
// the listener throws is logged and dropped.
#include <atomic>

#include "toolkit/util/thread/TaskListener.h"

namespace com::kest::map::tarnel::util::thread {

TOLV_DECLARE_PTR(Task, java::lang::ObjectPtr);
class Task : public java::lang::Extends<Task, java::lang::Object> {
    TOLV_CLASS(Task, "com.kest.map.tarnel.util.thread.Task", None)
public:
    Task() = default;
    Task(const Task& other);
    ~Task() override;

    virtual void execute() = 0;
    virtual void run();

    // Set by the worker and by anyone who wants the task to stop; read by the running task.
    std::atomic<bool> aborted{false};
    // Set by WorkerThread::addTask.
    TaskListenerPtr listener;
};

}  // namespace com::kest::map::tarnel::util::thread
