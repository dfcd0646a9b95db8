#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/CapturingLogWriter.h"
#include "support/GateTask.h"
#include "support/RecordingTaskListener.h"
#include "support/RecordingWorkerThreadListener.h"
#include "support/RuntimeThreads.h"
#include "support/StdoutCapture.h"
#include "support/SystemThreadName.h"
#include "support/TestTasks.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/IllegalThreadStateException.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/util/thread/WorkerThread.h"

namespace {

using com::kest::map::tarnel::util::thread::Task;
using com::kest::map::tarnel::util::thread::TaskListenerPtr;
using com::kest::map::tarnel::util::thread::TaskPtr;
using com::kest::map::tarnel::util::thread::WorkerThread;
using com::kest::map::tarnel::util::thread::WorkerThreadPtr;
namespace lang = tolv::base::java::lang;
using velmo::test::GateTask;
using velmo::test::GateTaskPtr;
using velmo::test::RecordingTaskListener;
using velmo::test::RecordingTaskListenerPtr;
using velmo::test::RecordingWorkerThreadListener;
using velmo::test::RecordingWorkerThreadListenerPtr;
using velmo::test::Kinds;
using velmo::test::taskRunning;
using velmo::test::Throw;
using namespace velmo::test::kinds;

WorkerThreadPtr newWorker(const char* name = "Worker") { return WorkerThreadPtr(new WorkerThread(lang::String::fromUTF8(name))); }

TaskListenerPtr asListener(const RecordingTaskListenerPtr& l) { return RecordingTaskListener::asListener(l); }

// The order in which tasks ran, by number.
struct RunOrder {
    std::mutex mutex;
    std::vector<int> order;
    std::function<void()> step(int n) {
        return [this, n] {
            std::lock_guard<std::mutex> locked(mutex);
            order.push_back(n);
        };
    }
    std::vector<int> get() {
        std::lock_guard<std::mutex> locked(mutex);
        return order;
    }
};

TEST(WorkerThreadTest, TasksRunInOrderWithOneBusyAndOneIdle) {
    const WorkerThreadPtr worker = newWorker();
    const RecordingWorkerThreadListenerPtr changes(new RecordingWorkerThreadListener());
    worker->addWorkerThreadListener(RecordingWorkerThreadListener::asListener(changes));
    EXPECT_TRUE(worker->isIdle());
    RunOrder runs;
    const GateTaskPtr first(new GateTask(runs.step(1)));
    std::vector<RecordingTaskListenerPtr> listeners;
    for (int i = 0; i < 3; ++i) listeners.emplace_back(new RecordingTaskListener());
    worker->addTask(TaskPtr(first), asListener(listeners[0]));
    EXPECT_FALSE(worker->isIdle());
    ASSERT_TRUE(first->waitEntered());
    worker->addTask(taskRunning(runs.step(2)), asListener(listeners[1]));
    worker->addTask(lang::RunnablePtr(velmo::test::TestRunnable::make(runs.step(3))), asListener(listeners[2]));
    first->open();
    worker->waitUntilIdle();
    EXPECT_EQ(runs.get(), (std::vector<int>{1, 2, 3}));
    for (const auto& l : listeners) EXPECT_EQ(l->kinds(), (Kinds{STARTED, DONE}));
    const auto events = changes->events();
    ASSERT_EQ(changes->kinds(), (Kinds{BUSY, IDLE}));
    EXPECT_EQ(events[0].source, worker.get());
    // BUSY in the adding thread, IDLE on the worker's.
    EXPECT_EQ(events[0].thread, lang::Thread::currentThread().get());
    EXPECT_EQ(events[1].thread, first->thread().get());
    worker->dispose();
}

TEST(WorkerThreadTest, ErrorIsReportedAndTheNextTaskRuns) {
    const WorkerThreadPtr worker = newWorker();
    const RecordingTaskListenerPtr failing(new RecordingTaskListener());
    const RecordingTaskListenerPtr next(new RecordingTaskListener());
    worker->addTask(taskRunning([] { velmo::test::throwAsRequested(Throw::Exception, "broken tile"); }),
                    asListener(failing));
    worker->addTask(taskRunning([] {}), asListener(next));
    ASSERT_TRUE(next->waitForEvents(2));
    EXPECT_EQ(failing->kinds(), (Kinds{STARTED, ERROR}));
    EXPECT_EQ(failing->events()[1].exception, "broken tile");
    EXPECT_EQ(next->kinds(), (Kinds{STARTED, DONE}));
    worker->dispose();
}

TEST(WorkerThreadTest, ErrorWithoutListenerPrintsTheStackTrace) {
    velmo::test::StdoutCapture capture;
    const WorkerThreadPtr worker = newWorker();
    worker->addTask(taskRunning([] { velmo::test::throwAsRequested(Throw::Exception, "nobody listens"); }));
    worker->waitUntilIdle();
    worker->dispose();
    lang::System::out()->flush();
    EXPECT_EQ(capture.text(), "tolv.base.java.lang.Exception: nobody listens\n");
}

TEST(WorkerThreadTest, AbortingAQueuedTaskReportsAbortedAtOnceInTheAbortingThread) {
    const WorkerThreadPtr worker = newWorker();
    const GateTaskPtr running(new GateTask());
    const RecordingTaskListenerPtr runningListener(new RecordingTaskListener());
    const RecordingTaskListenerPtr queuedListener(new RecordingTaskListener());
    bool queuedRan = false;
    const TaskPtr queued = taskRunning([&] { queuedRan = true; });
    worker->addTask(TaskPtr(running), asListener(runningListener));
    ASSERT_TRUE(running->waitEntered());
    worker->addTask(queued, asListener(queuedListener));
    worker->abortTask(queued);
    const auto events = queuedListener->events();
    ASSERT_EQ(queuedListener->kinds(), (Kinds{ABORTED}));
    EXPECT_EQ(events[0].thread, lang::Thread::currentThread().get());
    running->open();
    worker->waitUntilIdle();
    EXPECT_FALSE(queuedRan);
    EXPECT_EQ(runningListener->kinds(), (Kinds{STARTED, DONE}));
    worker->dispose();
}

TEST(WorkerThreadTest, AbortingTheRunningTaskReportsAbortedWhenItReturns) {
    const WorkerThreadPtr worker = newWorker();
    const GateTaskPtr running(new GateTask());
    const RecordingTaskListenerPtr listener(new RecordingTaskListener());
    const RecordingTaskListenerPtr after(new RecordingTaskListener());
    worker->addTask(TaskPtr(running), asListener(listener));
    worker->addTask(taskRunning([] {}), asListener(after));
    ASSERT_TRUE(running->waitEntered());
    worker->abortTask(TaskPtr(running));
    EXPECT_TRUE(running->aborted);
    EXPECT_EQ(listener->kinds(), (Kinds{STARTED}));
    running->open();
    ASSERT_TRUE(after->waitForEvents(2));
    EXPECT_EQ(listener->kinds(), (Kinds{STARTED, ABORTED}));
    EXPECT_EQ(listener->events()[1].thread, running->thread().get());
    EXPECT_EQ(after->kinds(), (Kinds{STARTED, DONE}));
    worker->dispose();
}

TEST(WorkerThreadTest, AbortingAnUnknownTaskOnlySetsItsFlag) {
    const WorkerThreadPtr worker = newWorker();
    const RecordingTaskListenerPtr listener(new RecordingTaskListener());
    const TaskPtr stranger = taskRunning([] {});
    stranger->listener = asListener(listener);
    worker->abortTask(stranger);
    EXPECT_TRUE(stranger->aborted);
    EXPECT_TRUE(listener->events().empty());
    worker->dispose();
}

TEST(WorkerThreadTest, AbortAllReportsQueuedTasksHereInOrderAndFlagsTheRunningOne) {
    const WorkerThreadPtr worker = newWorker();
    const GateTaskPtr running(new GateTask());
    const RecordingTaskListenerPtr runningListener(new RecordingTaskListener());
    const RecordingTaskListenerPtr shared(new RecordingTaskListener());
    worker->addTask(TaskPtr(running), asListener(runningListener));
    ASSERT_TRUE(running->waitEntered());
    const TaskPtr a = taskRunning([] {});
    const TaskPtr b = taskRunning([] {});
    worker->addTask(a, asListener(shared));
    worker->addTask(b, asListener(shared));
    worker->abortAllTasks();
    const auto events = shared->events();
    ASSERT_EQ(shared->kinds(), (Kinds{ABORTED, ABORTED}));
    EXPECT_EQ(events[0].task, a.get());
    EXPECT_EQ(events[1].task, b.get());
    EXPECT_EQ(events[0].thread, lang::Thread::currentThread().get());
    EXPECT_TRUE(running->aborted);
    running->open();
    worker->waitUntilIdle();
    EXPECT_EQ(runningListener->kinds(), (Kinds{STARTED, ABORTED}));
    // The worker goes on with new tasks.
    const RecordingTaskListenerPtr later(new RecordingTaskListener());
    worker->addTask(taskRunning([] {}), asListener(later));
    ASSERT_TRUE(later->waitForEvents(2));
    EXPECT_EQ(later->kinds(), (Kinds{STARTED, DONE}));
    worker->dispose();
}

TEST(WorkerThreadTest, DisposeAbortsQueuedTasksAndWaitsForTheThread) {
    const WorkerThreadPtr worker = newWorker();
    const GateTaskPtr running(new GateTask());
    const RecordingTaskListenerPtr runningListener(new RecordingTaskListener());
    const RecordingTaskListenerPtr queued(new RecordingTaskListener());
    worker->addTask(TaskPtr(running), asListener(runningListener));
    ASSERT_TRUE(running->waitEntered());
    worker->addTask(taskRunning([] {}), asListener(queued));
    worker->addTask(taskRunning([] {}), asListener(queued));
    std::atomic<bool> disposed{false};
    lang::ThreadPtr disposer(new lang::Thread(velmo::test::TestRunnable::make([&] {
                                                  worker->dispose();
                                                  disposed = true;
                                              }),
                                              lang::String::fromUTF8("disposer")));
    disposer->start();
    ASSERT_TRUE(queued->waitForEvents(2));
    EXPECT_EQ(queued->kinds(), (Kinds{ABORTED, ABORTED}));
    for (const auto& e : queued->events()) EXPECT_EQ(e.thread, disposer.get());
    // dispose waits for the thread, which still runs the gated task.
    EXPECT_FALSE(disposed);
    running->open();
    disposer->join();
    EXPECT_TRUE(disposed);
    EXPECT_FALSE(running->thread()->isAlive());
    EXPECT_EQ(runningListener->kinds(), (Kinds{STARTED, ABORTED}));
    EXPECT_TRUE(worker->isIdle());
    // Refused without an event, and never run.
    const RecordingTaskListenerPtr late(new RecordingTaskListener());
    bool ran = false;
    worker->addTask(taskRunning([&] { ran = true; }), asListener(late));
    EXPECT_TRUE(late->events().empty());
    EXPECT_FALSE(ran);
}

// From one of its own tasks the worker would wait for itself: both calls refuse with a message
// naming them, and the worker goes on as before (not disposed, the next task runs).
TEST(WorkerThreadTest, WaitingOrDisposingOnTheOwnThreadIsRefused) {
    const WorkerThreadPtr worker = newWorker("Loader");
    std::mutex mutex;
    std::vector<std::string> refusals;
    const auto attempt = [&](const std::function<void()>& call) {
        try {
            call();
            std::lock_guard<std::mutex> locked(mutex);
            refusals.push_back("returned");
        } catch (const lang::IllegalThreadStateExceptionPtr& e) {
            std::lock_guard<std::mutex> locked(mutex);
            refusals.push_back(e->getMessage().isNull() ? "null" : e->getMessage()->toUTF8());
        }
    };
    const RecordingTaskListenerPtr first(new RecordingTaskListener());
    worker->addTask(taskRunning([&] {
                        attempt([&] { worker->waitUntilIdle(); });
                        attempt([&] { worker->dispose(); });
                    }),
                    asListener(first));
    ASSERT_TRUE(first->waitForEvents(2));
    EXPECT_EQ(first->kinds(), (Kinds{STARTED, DONE}));
    {
        std::lock_guard<std::mutex> locked(mutex);
        EXPECT_EQ(refusals, (std::vector<std::string>{
                                "WorkerThread.waitUntilIdle() called on the thread of worker 'Loader'",
                                "WorkerThread.dispose() called on the thread of worker 'Loader'"}));
    }
    const RecordingTaskListenerPtr next(new RecordingTaskListener());
    worker->addTask(taskRunning([] {}), asListener(next));
    ASSERT_TRUE(next->waitForEvents(2));
    EXPECT_EQ(next->kinds(), (Kinds{STARTED, DONE}));
    worker->waitUntilIdle();
    worker->dispose();
}

TEST(WorkerThreadTest, DisposingAnUnusedWorkerMakesNoThread) {
    const WorkerThreadPtr worker = newWorker();
    const RecordingWorkerThreadListenerPtr changes(new RecordingWorkerThreadListener());
    worker->addWorkerThreadListener(RecordingWorkerThreadListener::asListener(changes));
    const auto start = std::chrono::steady_clock::now();
    worker->dispose();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    const RecordingTaskListenerPtr late(new RecordingTaskListener());
    worker->addTask(taskRunning([] {}), asListener(late));
    EXPECT_TRUE(late->events().empty());
    EXPECT_TRUE(worker->isIdle());
    EXPECT_TRUE(changes->events().empty());
}

TEST(WorkerThreadTest, ListenersAddedTwiceAreCalledTwiceAndRemovedOneAtATime) {
    const WorkerThreadPtr worker = newWorker();
    const RecordingWorkerThreadListenerPtr changes(new RecordingWorkerThreadListener());
    const auto l = RecordingWorkerThreadListener::asListener(changes);
    worker->addWorkerThreadListener(l);
    worker->addWorkerThreadListener(l);
    worker->setIdle(false);
    EXPECT_EQ(changes->kinds(), (Kinds{BUSY, BUSY}));
    worker->setIdle(false);  // no change, no event
    worker->removeWorkerThreadListener(l);
    worker->setIdle(true);
    EXPECT_EQ(changes->kinds(), (Kinds{BUSY, BUSY, IDLE}));
    worker->removeWorkerThreadListener(l);
    worker->setIdle(false);
    EXPECT_EQ(changes->kinds(), (Kinds{BUSY, BUSY, IDLE}));
    worker->dispose();
}

// Two threads released together make the first addTask calls of a fresh worker: one thread runs
// both tasks, one at a time.
TEST(WorkerThreadTest, RacingFirstAddsStartOneThread) {
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const WorkerThreadPtr worker = newWorker();
        std::atomic<int> inside{0};
        std::atomic<bool> overlapped{false};
        std::mutex mutex;
        std::vector<lang::ThreadPtr> ranOn;
        const auto probe = [&] {
            if (inside.fetch_add(1) != 0) overlapped = true;
            {
                std::lock_guard<std::mutex> locked(mutex);
                ranOn.push_back(lang::Thread::currentThread());
            }
            std::this_thread::yield();
            inside.fetch_sub(1);
        };
        std::atomic<int> ready{0};
        velmo::test::onRuntimeThreads(2, [&](int) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            worker->addTask(taskRunning(probe));
        });
        worker->waitUntilIdle();
        worker->dispose();
        ASSERT_EQ(ranOn.size(), 2u);
        EXPECT_EQ(ranOn[0], ranOn[1]);
        EXPECT_FALSE(overlapped);
    }
}

// Added and disposed at once: every accepted task ends with exactly one of DONE, ERROR, ABORTED.
TEST(WorkerThreadTest, EveryTaskGetsOneFinalEventWhenDisposedAtOnce) {
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const WorkerThreadPtr worker = newWorker();
        const RecordingTaskListenerPtr listener(new RecordingTaskListener());
        std::vector<TaskPtr> tasks;
        for (int i = 0; i < 4; ++i) {
            tasks.push_back(taskRunning([] {}));
            worker->addTask(tasks.back(), asListener(listener));
        }
        worker->dispose();
        std::map<const lang::Object*, int> finals;
        for (const auto& e : listener->events()) {
            if (e.kind == DONE || e.kind == ERROR || e.kind == ABORTED) ++finals[e.task];
        }
        for (const TaskPtr& t : tasks) EXPECT_EQ(finals[t.get()], 1);
    }
}

// Listener and task throws of every sort: the events still arrive, later tasks run, the worker
// gets idle, and each failure is logged with its text.
TEST(WorkerThreadTest, ThrowingListenersAndTasksDoNotStopTheWorker) {
    const auto log = velmo::test::CapturingLogWriter::install();
    const WorkerThreadPtr worker = newWorker("Sturdy");
    const RecordingWorkerThreadListenerPtr changes(new RecordingWorkerThreadListener());
    changes->throwOn(BUSY, Throw::StdRuntimeError);
    changes->throwOn(IDLE, Throw::Exception);
    const RecordingWorkerThreadListenerPtr second(new RecordingWorkerThreadListener());
    worker->addWorkerThreadListener(RecordingWorkerThreadListener::asListener(changes));
    worker->addWorkerThreadListener(RecordingWorkerThreadListener::asListener(second));
    const RecordingTaskListenerPtr onStart(new RecordingTaskListener());
    onStart->throwOn(STARTED, Throw::Exception);
    const RecordingTaskListenerPtr onDone(new RecordingTaskListener());
    onDone->throwOn(DONE, Throw::NotImplemented);
    const RecordingTaskListenerPtr plain(new RecordingTaskListener());

    const GateTaskPtr gate(new GateTask());
    worker->addTask(TaskPtr(gate), asListener(plain));
    ASSERT_TRUE(gate->waitEntered());
    worker->addTask(taskRunning([] { lang::throwNotImplemented(); }), asListener(plain));
    worker->addTask(taskRunning([] { throw std::runtime_error("disk on fire"); }), asListener(plain));
    worker->addTask(taskRunning([] {}), asListener(onStart));
    worker->addTask(taskRunning([] {}), asListener(onDone));
    gate->open();
    worker->waitUntilIdle();

    EXPECT_EQ(plain->kinds(), (Kinds{STARTED, DONE, STARTED, ERROR, STARTED, ERROR}));
    EXPECT_EQ(plain->events()[3].exception, "NOT IMPLEMENTED");
    EXPECT_EQ(plain->events()[5].exception, "disk on fire");
    EXPECT_EQ(onStart->kinds(), (Kinds{STARTED, DONE}));
    EXPECT_EQ(onDone->kinds(), (Kinds{STARTED, DONE}));
    EXPECT_EQ(changes->kinds(), (Kinds{BUSY, IDLE}));
    EXPECT_EQ(second->kinds(), (Kinds{BUSY, IDLE}));

    const auto entries = log->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].message, "worker thread listener failed: worker listener refused 2");
    EXPECT_TRUE(entries[0].throwable.isNull());
    EXPECT_EQ(entries[1].message, "task listener failed on TASK STARTED");
    EXPECT_EQ(entries[1].throwable->getMessage()->toUTF8(), std::string("listener refused 1"));
    EXPECT_EQ(entries[2].message, "task listener failed on TASK DONE: NOT IMPLEMENTED");
    EXPECT_EQ(entries[3].message, "worker thread listener failed");
    EXPECT_EQ(entries[3].throwable->getMessage()->toUTF8(), std::string("worker listener refused 1"));

    // Still working.
    const RecordingTaskListenerPtr after(new RecordingTaskListener());
    worker->addTask(taskRunning([] {}), asListener(after));
    ASSERT_TRUE(after->waitForEvents(2));
    worker->dispose();
}

// A task whose own run throws escapes the task's reporting: the loop logs it and goes on.
class RunThrowingTask;
using RunThrowingTaskPtr = lang::TypedPtr<RunThrowingTask, TaskPtr>;
class RunThrowingTask : public lang::Extends<RunThrowingTask, Task> {
    TOLV_CLASS(RunThrowingTask, "velmo.test.RunThrowingTask", None)
public:
    RunThrowingTask() = default;
    RunThrowingTask(const RunThrowingTask&) = delete;
    void execute() override {}
    void run() override { velmo::test::throwAsRequested(Throw::Exception, "run itself broke"); }
};

TEST(WorkerThreadTest, ThrowsEscapingAPassAreLoggedAndTheLoopGoesOn) {
    const auto log = velmo::test::CapturingLogWriter::install();
    const WorkerThreadPtr worker = newWorker("Loader 7");
    worker->addTask(TaskPtr(new RunThrowingTask()));
    const RecordingTaskListenerPtr after(new RecordingTaskListener());
    worker->addTask(taskRunning([] {}), asListener(after));
    ASSERT_TRUE(after->waitForEvents(2));
    const auto entries = log->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "worker thread 'Loader 7' failed");
    EXPECT_EQ(entries[0].throwable->getMessage()->toUTF8(), std::string("run itself broke"));
    worker->dispose();
}

// The runtime name stays whole; the system keeps 15 bytes, cut before a split character.
TEST(WorkerThreadTest, ThreadNames) {
    const struct {
        const char* name;
        const char* systemName;
    } cases[] = {
        {"FeatureLoaderThread", "FeatureLoaderTh"},
        {"abcdefghijklmn\xC3\xA4-more", "abcdefghijklmn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkerThreadPtr worker = newWorker(c.name);
        std::string runtimeName;
        std::string shown;
        worker->addTask(taskRunning([&] {
            runtimeName = lang::Thread::currentThread()->getName()->toUTF8();
            shown = velmo::test::systemThreadName();
        }));
        worker->waitUntilIdle();
        worker->dispose();
        EXPECT_EQ(runtimeName, c.name);
        EXPECT_EQ(shown, c.systemName);
        EXPECT_EQ(std::string(worker->name->toUTF8()), c.name);
    }
}

// Once the loop has ended the worker keeps no task, also the one it ran last: a listener holding
// the worker (as a loader does) would otherwise close a ring that is never released.
TEST(WorkerThreadTest, DisposedWorkerHoldsNoTask) {
    const WorkerThreadPtr worker = newWorker();
    const GateTaskPtr last(new GateTask());
    worker->addTask(TaskPtr(last));
    ASSERT_TRUE(last->waitEntered());
    velmo::test::onRuntimeThreads(2, [&](int t) {
        if (t == 0) {
            worker->dispose();
        } else {
            // dispose flags the running task before it waits for the thread.
            ASSERT_TRUE(velmo::test::waitFor([&] { return last->aborted.load(); }));
            last->open();
        }
    });
    EXPECT_EQ(last->referenceCount(), 1);
}

TEST(WorkerThreadTest, CopySharesTheQueueAndTheThread) {
    const WorkerThreadPtr worker = newWorker();
    const GateTaskPtr gate(new GateTask());
    worker->addTask(TaskPtr(gate));
    ASSERT_TRUE(gate->waitEntered());
    const WorkerThreadPtr copy(worker->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_FALSE(copy->isIdle());
    const RecordingTaskListenerPtr viaCopy(new RecordingTaskListener());
    copy->addTask(taskRunning([] {}), asListener(viaCopy));
    gate->open();
    ASSERT_TRUE(viaCopy->waitForEvents(2));
    EXPECT_EQ(viaCopy->events()[0].thread, gate->thread().get());
    worker->dispose();
}

}  // namespace
