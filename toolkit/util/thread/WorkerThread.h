#pragma once
// A named background thread that runs tasks one after another in the order they were added. The
// thread is made and started by the first addTask. Callers may abort one task or all of them,
// dispose of the worker, wait until it is idle, and follow its changes between idle and busy.
//
// Every task that addTask accepts receives exactly one final event: DONE, ERROR or ABORTED (a
// task taken by the loop just as the worker is disposed reports ABORTED on the worker's thread).
// Nothing a task or a listener throws ends the loop.
//
// Lock order: lock first, then either the idle flag's monitor or the queue's, never one inside
// the other. Worker listeners run under lock and the idle monitor.
//
// An instance copy shares the queue, lock, idle flag, listener list, thread and current task with
// the worker it was copied from and copies the disposed flag.
#include <atomic>

#include "tolv/base/java/lang/Runnable.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/thread/AsyncBoolean.h"
#include "toolkit/util/thread/FifoBuffer.h"
#include "toolkit/util/thread/Task.h"
#include "toolkit/util/thread/WorkerThreadEvent.h"
#include "toolkit/util/thread/WorkerThreadListener.h"

namespace com::kest::map::tarnel::util::thread {

TOLV_DECLARE_PTR(WorkerThread, java::lang::ObjectPtr);
class WorkerThread : public java::lang::Extends<WorkerThread, java::lang::Object, java::lang::Runnable> {
    TOLV_CLASS(WorkerThread, "com.kest.map.tarnel.util.thread.WorkerThread", None)
public:
    // The name becomes the thread's.
    explicit WorkerThread(const java::lang::StringPtr& name);
    WorkerThread(const WorkerThread& other);
    ~WorkerThread() override;

    // Queues the task with its listener (which may be null and replaces any earlier one). After
    // dispose the task is dropped without an event. NullPointerException for a null task.
    virtual void addTask(const TaskPtr& task, const TaskListenerPtr& listener);
    virtual void addTask(const TaskPtr& task);
    // Queues a new RunnableTask over the runnable.
    virtual void addTask(const java::lang::RunnablePtr& runnable, const TaskListenerPtr& listener);
    virtual void addTask(const java::lang::RunnablePtr& runnable);
    // A listener added twice is called twice; removal takes out the first equal entry.
    virtual void addWorkerThreadListener(const WorkerThreadListenerPtr& l);
    virtual void removeWorkerThreadListener(const WorkerThreadListenerPtr& l);
    // Each listener in the calling thread, the count read again before each; null entries are
    // skipped.
    virtual void fireWorkerThreadEvent(const WorkerThreadEventPtr& event);
    // Flags the task; a queued task leaves the queue and reports ABORTED at once in this thread,
    // a running one when its execute returns.
    virtual void abortTask(const TaskPtr& task);
    // Flags the running task; every queued task reports ABORTED in this thread, oldest first.
    virtual void abortAllTasks();
    // Refuses later tasks, aborts the queued ones and waits for the thread to end. On the
    // worker's own thread (a task or a listener) IllegalThreadStateException, nothing changed.
    virtual void dispose();
    // Stores the idle state and, at a change, tells the listeners (IDLE or BUSY).
    virtual void setIdle(bool idle);
    // On the worker's own thread IllegalThreadStateException: it would wait for itself.
    virtual void waitUntilIdle();
    virtual bool isIdle();
    // One pass of the loop, on the worker's thread.
    virtual void step();
    // The loop, on the worker's thread.
    void run() override;

    java::lang::StringPtr name;

protected:
    // IllegalThreadStateException naming the call when the caller runs on this worker's thread.
    void refuseOwnThread(const char* call);

    FifoBufferPtr queue;
    // Guards the hand-over of tasks, disposed, thread and currentTask, and the loop's waiting.
    java::lang::ObjectPtr lock;
    // Written under lock; read by the loop without it.
    std::atomic<bool> disposed{false};
    AsyncBooleanPtr idle;
    java::util::VectorPtr listeners;
    java::lang::ThreadPtr thread;
    TaskPtr currentTask;
};

}  // namespace com::kest::map::tarnel::util::thread
