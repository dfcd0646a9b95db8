#pragma once
// A task listener that records each event (kind, the exception and its message, the task, the
// runtime thread it ran on) and can throw on the events of chosen kinds.
#include <cstdint>
#include <string>

#include "support/EventRecorder.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/util/thread/TaskEvent.h"
#include "toolkit/util/thread/TaskListener.h"

namespace velmo::test {

struct TaskEventRecord {
    std::int32_t kind;
    std::string exception;  // the exception's message ("<no message>"), empty without one
    const ::tolv::base::java::lang::Thread* thread;  // not counted: the thread may hold the listener
    const ::tolv::base::java::lang::Object* task;  // not counted: the task holds this listener
    ::tolv::base::java::lang::ExceptionPtr thrown;
};

class RecordingTaskListener;
using RecordingTaskListenerPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingTaskListener, ::tolv::base::java::lang::ObjectPtr>;

class RecordingTaskListener
    : public ::tolv::base::java::lang::Extends<RecordingTaskListener, ::tolv::base::java::lang::Object,
                                               ::com::kest::map::tarnel::util::thread::TaskListener>,
      public EventRecorder<TaskEventRecord> {
    TOLV_CLASS(RecordingTaskListener, "velmo.test.RecordingTaskListener", None)
public:
    using Event = TaskEventRecord;

    RecordingTaskListener() = default;
    RecordingTaskListener(const RecordingTaskListener&) = delete;

    void taskEvent(const ::com::kest::map::tarnel::util::thread::TaskEventPtr& event) override {
        Event e{event->kind, "", ::tolv::base::java::lang::Thread::currentThread().get(), event->task.get(),
                event->exception};
        if (!event->exception.isNull()) {
            const auto message = event->exception->getMessage();
            e.exception = message.isNull() ? "<no message>" : message->toUTF8();
        }
        record(e, "listener refused " + std::to_string(event->kind));
    }

    // As a task takes it.
    static ::com::kest::map::tarnel::util::thread::TaskListenerPtr asListener(const RecordingTaskListenerPtr& l) {
        return ::com::kest::map::tarnel::util::thread::TaskListenerPtr(l.get());
    }
};

}  // namespace velmo::test
