#include "toolkit/util/thread/Task.h"

#include "toolkit/util/thread/CaughtFailure.h"
#include "toolkit/util/thread/TaskEvent.h"

namespace com::kest::map::tarnel::util::thread {

namespace {

void tell(const TaskListenerPtr& listener, const TaskEventPtr& event) {
    try {
        listener->taskEvent(event);
    } catch (...) {
        logCaughtFailure([&] { return "task listener failed on " + event->toString(); });
    }
}

}  // namespace

Task::Task(const Task& other) : Extends(other), aborted(other.aborted.load()), listener(other.listener) {}

Task::~Task() = default;

void Task::run() {
    const TaskPtr self(this);
    const TaskListenerPtr told = listener;
    if (!aborted && !told.isNull()) tell(told, TaskEventPtr(new TaskEvent(self, TaskEvent::TASK_STARTED)));
    if (!aborted) {
        java::lang::ExceptionPtr failure;
        try {
            execute();
        } catch (...) {
            failure = CaughtFailure::current().asException();
        }
        if (!failure.isNull()) {
            if (!told.isNull()) {
                tell(told, TaskEventPtr(new TaskEvent(self, failure)));
            } else {
                failure->printStackTrace();
            }
            return;
        }
    }
    if (!told.isNull()) {
        tell(told, TaskEventPtr(new TaskEvent(self, aborted ? TaskEvent::TASK_ABORTED : TaskEvent::TASK_DONE)));
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(Task)

}  // namespace com::kest::map::tarnel::util::thread
