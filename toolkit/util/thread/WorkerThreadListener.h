#pragma once
// Told when a worker becomes busy or idle. Called while the worker's lock and its idle flag's
// monitor are held, in the thread that changed the state (a caller of addTask, or the worker's
// own thread): it must return without waiting for the worker. What it throws is logged and
// dropped.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::thread {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(WorkerThreadEvent, java::lang::ObjectPtr);

TOLV_DECLARE_INTERFACE_PTR(WorkerThreadListener);
class WorkerThreadListener : public java::lang::InterfaceExtends<WorkerThreadListener> {
    TOLV_INTERFACE(WorkerThreadListener, "com.kest.map.tarnel.util.thread.WorkerThreadListener")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void workerThreadEvent(const WorkerThreadEventPtr& event);
};

}  // namespace com::kest::map::tarnel::util::thread
