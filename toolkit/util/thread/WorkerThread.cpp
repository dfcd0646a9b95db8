#include "toolkit/util/thread/WorkerThread.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/IllegalThreadStateException.h"
#include "tolv/base/java/lang/InterruptedException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/util/thread/CaughtFailure.h"
#include "toolkit/util/thread/RunnableTask.h"

namespace com::kest::map::tarnel::util::thread {

using ::com::kest::debug::Debug;
using java::lang::InterruptedExceptionPtr;
using java::lang::MonitorGuard;
using java::lang::ObjectPtr;

WorkerThread::WorkerThread(const java::lang::StringPtr& workerName)
    : name(workerName),
      queue(new FifoBuffer(false)),
      lock(new java::lang::Object()),
      idle(new AsyncBoolean(true)),
      listeners(new java::util::Vector()) {}

WorkerThread::WorkerThread(const WorkerThread& other)
    : Extends(other),
      name(other.name),
      queue(other.queue),
      lock(other.lock),
      disposed(other.disposed.load()),
      idle(other.idle),
      listeners(other.listeners) {
    MonitorGuard guard(lock);
    thread = other.thread;
    currentTask = other.currentTask;
}

WorkerThread::~WorkerThread() = default;

void WorkerThread::addTask(const TaskPtr& task, const TaskListenerPtr& listener) {
    if (task.isNull()) throw java::lang::NullPointerExceptionPtr(new java::lang::NullPointerException());
    // All under the lock: two first calls at once start one thread, and none starts after dispose.
    MonitorGuard guard(lock);
    if (disposed) return;
    task->listener = listener;
    if (thread.isNull()) {
        const java::lang::ThreadPtr started(new java::lang::Thread(java::lang::RunnablePtr(this), name));
        started->start();
        thread = started;
    }
    setIdle(false);
    queue->put(ObjectPtr(task));
    lock->notify();
}

void WorkerThread::addTask(const TaskPtr& task) { addTask(task, TaskListenerPtr()); }

void WorkerThread::addTask(const java::lang::RunnablePtr& runnable, const TaskListenerPtr& listener) {
    addTask(TaskPtr(new RunnableTask(runnable)), listener);
}

void WorkerThread::addTask(const java::lang::RunnablePtr& runnable) { addTask(runnable, TaskListenerPtr()); }

void WorkerThread::addWorkerThreadListener(const WorkerThreadListenerPtr& l) { listeners->addElement(l.objectPtr()); }

void WorkerThread::removeWorkerThreadListener(const WorkerThreadListenerPtr& l) {
    listeners->removeElement(l.objectPtr());
}

void WorkerThread::fireWorkerThreadEvent(const WorkerThreadEventPtr& event) {
    for (std::int32_t i = 0;; ++i) {
        ObjectPtr entry;
        {
            // Count and entry in one step: a listener removed meanwhile ends the walk.
            MonitorGuard guard(listeners);
            if (i >= listeners->size()) return;
            entry = listeners->elementAt(i);
        }
        if (entry.isNull()) continue;
        try {
            WorkerThreadListenerPtr(entry)->workerThreadEvent(event);
        } catch (...) {
            logCaughtFailure([] { return java::lang::String::fromUTF8("worker thread listener failed"); });
        }
    }
}

void WorkerThread::abortTask(const TaskPtr& task) {
    if (task.isNull()) throw java::lang::NullPointerExceptionPtr(new java::lang::NullPointerException());
    MonitorGuard guard(lock);
    task->aborted = true;
    if (queue->remove(ObjectPtr(task))) task->run();
}

void WorkerThread::abortAllTasks() {
    const java::util::VectorPtr aborted(new java::util::Vector());
    {
        MonitorGuard guard(lock);
        if (!currentTask.isNull()) currentTask->aborted = true;
        const ObjectEnumerationPtr queued = queue->elements();
        for (ObjectPtr task = queued->nextElement(); !task.isNull(); task = queued->nextElement()) {
            aborted->addElement(task);
        }
        queue->clear();
    }
    for (std::int32_t i = 0; i < aborted->size(); ++i) {
        const TaskPtr task(aborted->elementAt(i));
        task->aborted = true;
        task->run();
    }
}

void WorkerThread::refuseOwnThread(const char* call) {
    java::lang::ThreadPtr own;
    {
        MonitorGuard guard(lock);
        own = thread;
    }
    // On its own thread the worker would wait for itself for ever.
    if (!own.isNull() && own.get() == java::lang::Thread::currentThread().get()) {
        throw java::lang::IllegalThreadStateExceptionPtr(new java::lang::IllegalThreadStateException(
            "WorkerThread." + java::lang::String::fromUTF8(call) + "() called on the thread of worker '" + name + "'"));
    }
}

void WorkerThread::dispose() {
    refuseOwnThread("dispose");
    {
        MonitorGuard guard(lock);
        disposed = true;
        lock->notify();
    }
    abortAllTasks();
    java::lang::ThreadPtr ended;
    {
        MonitorGuard guard(lock);
        ended = thread;
    }
    if (!ended.isNull()) {
        try {
            ended->join();
        } catch (const InterruptedExceptionPtr&) {
            if (Debug::warningEnabled) {
                Debug::warning("worker thread '" + ended->getName() + "' interrupted when disposing");
            }
        }
    }
    MonitorGuard guard(lock);
    thread = java::lang::ThreadPtr();
}

void WorkerThread::setIdle(bool value) {
    MonitorGuard guard(idle);
    if (value == idle->get()) return;
    idle->set(value);
    fireWorkerThreadEvent(
        WorkerThreadEventPtr(new WorkerThreadEvent(WorkerThreadPtr(this), value ? WorkerThreadEvent::IDLE : WorkerThreadEvent::BUSY)));
}

void WorkerThread::waitUntilIdle() {
    refuseOwnThread("waitUntilIdle");
    idle->waitFor(true);
}

bool WorkerThread::isIdle() { return idle->get(); }

void WorkerThread::step() {
    TaskPtr task;
    {
        MonitorGuard guard(lock);
        currentTask = TaskPtr();
        while (!disposed) {
            if (!queue->isEmpty()) {
                task = TaskPtr(queue->get());
                currentTask = task;
                break;
            }
            setIdle(true);
            lock->wait();
        }
    }
    if (task.isNull()) return;
    // Taken just as the worker was disposed: the task still gets its one final event.
    if (disposed) task->aborted = true;
    task->run();
}

void WorkerThread::run() {
    try {
        do {
            try {
                step();
            } catch (const InterruptedExceptionPtr&) {
                throw;
            } catch (...) {
                logCaughtFailure([this] { return "worker thread '" + name + "' failed"; });
            }
        } while (!disposed);
    } catch (const InterruptedExceptionPtr&) {
        // An interrupted wait ends the loop quietly.
    }
    {
        // The last task would otherwise stay held, and with it its listener, which may hold this
        // worker: a ring of references that nothing ever releases.
        MonitorGuard guard(lock);
        currentTask = TaskPtr();
    }
    setIdle(true);
}

TOLV_REGISTER_CLASS_AT_LOAD(WorkerThread)

}  // namespace com::kest::map::tarnel::util::thread
