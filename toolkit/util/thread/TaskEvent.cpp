#include "toolkit/util/thread/TaskEvent.h"

#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::util::thread {

using java::lang::String;

TaskEvent::TaskEvent(const TaskPtr& source, std::int32_t eventKind) : kind(eventKind), task(source) {}

TaskEvent::TaskEvent(const TaskPtr& source, const java::lang::ExceptionPtr& failure)
    : kind(TASK_ERROR), task(source), exception(failure) {}

TaskEvent::~TaskEvent() = default;

java::lang::StringPtr TaskEvent::toString() {
    switch (kind) {
        case TASK_STARTED:
            return String::fromUTF8("TASK STARTED");
        case TASK_DONE:
            return String::fromUTF8("TASK DONE");
        case TASK_ABORTED:
            return String::fromUTF8("TASK ABORTED");
        case TASK_ERROR:
            return String::fromUTF8("TASK ERROR");
        case TASK_PROGRESS:
            return String::fromUTF8("TASK PROGRESS");
        default:
            return "INVALID (" + String::valueOf(kind) + ")";
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(TaskEvent)

}  // namespace com::kest::map::tarnel::util::thread
