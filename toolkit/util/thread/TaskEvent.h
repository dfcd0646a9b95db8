#pragma once
// What a task reports to its listener. Its text form is the name of its kind.
#include <cstdint>

#include "tolv/base/java/lang/Exception.h"
#include "toolkit/util/thread/Task.h"

namespace com::kest::map::tarnel::util::thread {

class TaskEvent : public java::lang::Extends<TaskEvent, java::lang::Object> {
    TOLV_CLASS(TaskEvent, "com.kest.map.tarnel.util.thread.TaskEvent", Default)
public:
    static constexpr std::int32_t TASK_STARTED = 1;
    static constexpr std::int32_t TASK_DONE = 2;
    static constexpr std::int32_t TASK_ABORTED = 3;
    static constexpr std::int32_t TASK_ERROR = 4;
    // Never raised.
    static constexpr std::int32_t TASK_PROGRESS = 5;

    // Kind 0, no task, no exception.
    TaskEvent() = default;
    TaskEvent(const TaskPtr& task, std::int32_t kind);
    // TASK_ERROR carrying the exception.
    TaskEvent(const TaskPtr& task, const java::lang::ExceptionPtr& exception);
    TaskEvent(const TaskEvent&) = default;
    ~TaskEvent() override;

    // "TASK STARTED", "TASK DONE", "TASK ABORTED", "TASK ERROR", "TASK PROGRESS"; "INVALID (n)" for
    // any other kind n.
    java::lang::StringPtr toString() override;

    std::int32_t kind = 0;
    TaskPtr task;
    java::lang::ExceptionPtr exception;
};

}  // namespace com::kest::map::tarnel::util::thread
