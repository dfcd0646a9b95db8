#pragma once
// Told what happened to a task: started, then done, aborted or error. Called in whichever thread
// runs the task: the worker's, or the aborting caller's for a task aborted before it ran (under
// the worker's lock in WorkerThread::abortTask). What it throws is logged and dropped.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::thread {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(TaskEvent, java::lang::ObjectPtr);

TOLV_DECLARE_INTERFACE_PTR(TaskListener);
class TaskListener : public java::lang::InterfaceExtends<TaskListener> {
    TOLV_INTERFACE(TaskListener, "com.kest.map.tarnel.util.thread.TaskListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void taskEvent(const TaskEventPtr& event);
};

}  // namespace com::kest::map::tarnel::util::thread
