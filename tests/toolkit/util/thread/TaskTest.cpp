#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/CapturingLogWriter.h"
#include "support/RecordingTaskListener.h"
#include "support/StdoutCapture.h"
#include "support/TestTasks.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "toolkit/util/thread/RunnableTask.h"
#include "toolkit/util/thread/TaskEvent.h"

namespace {

using com::kest::map::tarnel::util::thread::RunnableTask;
using com::kest::map::tarnel::util::thread::TaskEvent;
using com::kest::map::tarnel::util::thread::TaskEventPtr;
using com::kest::map::tarnel::util::thread::TaskListenerPtr;
using com::kest::map::tarnel::util::thread::TaskPtr;
namespace lang = tolv::base::java::lang;
using velmo::test::Kinds;
using velmo::test::RecordingTaskListener;
using velmo::test::RecordingTaskListenerPtr;
using velmo::test::taskRunning;
using velmo::test::Throw;
using namespace velmo::test::kinds;

TaskPtr listenedTask(std::function<void()> body, const RecordingTaskListenerPtr& listener) {
    const TaskPtr task = taskRunning(std::move(body));
    task->listener = RecordingTaskListener::asListener(listener);
    return task;
}

TEST(TaskEventTest, Texts) {
    const struct {
        std::int32_t kind;
        const char* text;
    } cases[] = {
        {1, "TASK STARTED"}, {2, "TASK DONE"},   {3, "TASK ABORTED"}, {4, "TASK ERROR"},
        {5, "TASK PROGRESS"}, {9, "INVALID (9)"}, {0, "INVALID (0)"},  {-7, "INVALID (-7)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(TaskEventPtr(new TaskEvent(TaskPtr(), c.kind))->toString()->toUTF8()), c.text);
    }
    const TaskEventPtr made(new TaskEvent());
    EXPECT_EQ(made->kind, 0);
    EXPECT_TRUE(made->task.isNull());
    EXPECT_TRUE(made->exception.isNull());
    EXPECT_EQ(std::string(made->toString()->toUTF8()), "INVALID (0)");
    const lang::ExceptionPtr failure(new lang::Exception());
    const TaskEventPtr error(new TaskEvent(TaskPtr(), failure));
    EXPECT_EQ(error->kind, ERROR);
    EXPECT_EQ(error->exception, failure);
}

TEST(TaskTest, SequencesOfARun) {
    int ran = 0;
    const RecordingTaskListenerPtr done(new RecordingTaskListener());
    listenedTask([&] { ++ran; }, done)->run();
    EXPECT_EQ(done->kinds(), (Kinds{STARTED, DONE}));

    const RecordingTaskListenerPtr before(new RecordingTaskListener());
    const TaskPtr early = listenedTask([&] { ++ran; }, before);
    early->aborted = true;
    early->run();
    EXPECT_EQ(before->kinds(), (Kinds{ABORTED}));

    const RecordingTaskListenerPtr during(new RecordingTaskListener());
    TaskPtr self;
    self = listenedTask([&] { self->aborted = true; }, during);
    self->run();
    EXPECT_EQ(during->kinds(), (Kinds{STARTED, ABORTED}));
    self = TaskPtr();

    EXPECT_EQ(ran, 1);
    // Every event names its task.
    for (const auto& e : done->events()) EXPECT_NE(e.task, nullptr);
}

// Whatever execute throws ends as TASK ERROR: an exception as it is, anything else as a
// RuntimeException carrying its text.
TEST(TaskTest, ThrowsFromExecuteBecomeErrors) {
    const struct {
        Throw what;
        const char* message;
        const char* className;
    } cases[] = {
        {Throw::Exception, "bad data", "tolv.base.java.lang.Exception"},
        {Throw::NotImplemented, "NOT IMPLEMENTED", "tolv.base.java.lang.RuntimeException"},
        {Throw::StdRuntimeError, "disk on fire", "tolv.base.java.lang.RuntimeException"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RecordingTaskListenerPtr listener(new RecordingTaskListener());
        listenedTask([&] { velmo::test::throwAsRequested(c.what, c.message); }, listener)->run();
        const auto events = listener->events();
        ASSERT_EQ(listener->kinds(), (Kinds{STARTED, ERROR}));
        EXPECT_EQ(events[1].exception, c.message);
        EXPECT_TRUE(events[1].thrown->getClass()->getName()->equals(c.className));
    }
    const RecordingTaskListenerPtr odd(new RecordingTaskListener());
    listenedTask([] { throw 42; }, odd)->run();
    ASSERT_EQ(odd->kinds(), (Kinds{STARTED, ERROR}));
    EXPECT_EQ(odd->events()[1].exception, "unknown exception");
}

TEST(TaskTest, ErrorWithoutListenerPrintsTheStackTrace) {
    velmo::test::StdoutCapture capture;
    taskRunning([] { velmo::test::throwAsRequested(Throw::Exception, "no one listens"); })->run();
    taskRunning([] { lang::throwNotImplemented(); })->run();
    lang::System::out()->flush();
    EXPECT_EQ(capture.text(),
              "tolv.base.java.lang.Exception: no one listens\n"
              "tolv.base.java.lang.RuntimeException: NOT IMPLEMENTED\n");
}

TEST(TaskTest, RunnableTaskWithoutRunnableIsAnError) {
    const RecordingTaskListenerPtr listener(new RecordingTaskListener());
    const TaskPtr task(new RunnableTask(lang::RunnablePtr()));
    task->listener = RecordingTaskListener::asListener(listener);
    task->run();
    ASSERT_EQ(listener->kinds(), (Kinds{STARTED, ERROR}));
    EXPECT_TRUE(listener->events()[1].thrown->getClass()->getName()->equals("tolv.base.java.lang.NullPointerException"));
}

// A listener's throw is logged with the event's text and dropped; the run goes on.
TEST(TaskTest, ListenerThrowsAreLoggedAndTheRunGoesOn) {
    const auto log = velmo::test::CapturingLogWriter::install();
    const RecordingTaskListenerPtr listener(new RecordingTaskListener());
    listener->throwOn(STARTED, Throw::Exception);
    listener->throwOn(DONE, Throw::NotImplemented);
    listener->throwOn(ERROR, Throw::StdRuntimeError);
    int ran = 0;
    listenedTask([&] { ++ran; }, listener)->run();
    listenedTask([] { throw std::runtime_error("failed"); }, listener)->run();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(listener->kinds(), (Kinds{STARTED, DONE, STARTED, ERROR}));
    const auto entries = log->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].message, "task listener failed on TASK STARTED");
    EXPECT_EQ(entries[0].throwable->getMessage()->toUTF8(), std::string("listener refused 1"));
    EXPECT_EQ(entries[1].message, "task listener failed on TASK DONE: NOT IMPLEMENTED");
    EXPECT_TRUE(entries[1].throwable.isNull());
    EXPECT_EQ(entries[2].message, "task listener failed on TASK STARTED");
    EXPECT_EQ(entries[3].message, "task listener failed on TASK ERROR: listener refused 4");
    for (const auto& e : entries) EXPECT_EQ(e.level, 1);
}

TEST(TaskTest, ListenerFailuresAreNotLoggedWithErrorsSwitchedOffNorWhenTheLogFails) {
    const auto log = velmo::test::CapturingLogWriter::install();
    com::kest::debug::Debug::errorEnabled = false;
    const RecordingTaskListenerPtr listener(new RecordingTaskListener());
    listener->throwOn(STARTED, Throw::Exception);
    listenedTask([] {}, listener)->run();
    EXPECT_TRUE(log->entries().empty());

    com::kest::debug::Debug::errorEnabled = true;
    log->throwOnLog("log is broken");
    listenedTask([] {}, listener)->run();
    EXPECT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(listener->kinds(), (Kinds{STARTED, DONE, STARTED, DONE}));
}

TEST(TaskTest, CopyKeepsTheFlagAndTheListener) {
    const RecordingTaskListenerPtr listener(new RecordingTaskListener());
    const TaskPtr task = listenedTask([] {}, listener);
    task->aborted = true;
    const TaskPtr copy(task->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_TRUE(copy->aborted);
    EXPECT_EQ(copy->listener.getObject(), listener.get());
}

}  // namespace
