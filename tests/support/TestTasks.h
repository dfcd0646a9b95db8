#pragma once
// Tasks for worker tests: a task over a callable, and the event kinds by short names.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "support/TestRunnable.h"
#include "toolkit/util/thread/RunnableTask.h"
#include "toolkit/util/thread/TaskEvent.h"
#include "toolkit/util/thread/WorkerThreadEvent.h"

namespace velmo::test {

inline ::com::kest::map::tarnel::util::thread::TaskPtr taskRunning(std::function<void()> body) {
    return ::com::kest::map::tarnel::util::thread::TaskPtr(
        new ::com::kest::map::tarnel::util::thread::RunnableTask(TestRunnable::make(std::move(body))));
}

namespace kinds {
using ::com::kest::map::tarnel::util::thread::TaskEvent;
using ::com::kest::map::tarnel::util::thread::WorkerThreadEvent;
constexpr std::int32_t STARTED = TaskEvent::TASK_STARTED;
constexpr std::int32_t DONE = TaskEvent::TASK_DONE;
constexpr std::int32_t ABORTED = TaskEvent::TASK_ABORTED;
constexpr std::int32_t ERROR = TaskEvent::TASK_ERROR;
constexpr std::int32_t IDLE = WorkerThreadEvent::IDLE;
constexpr std::int32_t BUSY = WorkerThreadEvent::BUSY;
}  // namespace kinds

using Kinds = std::vector<std::int32_t>;

}  // namespace velmo::test
