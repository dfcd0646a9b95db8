#pragma once
// A task listener that records each event (kind, the exception and its message, the task, the
// runtime thread it ran on) and can throw on the events of one kind.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/ThrowOnRequest.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/util/thread/TaskEvent.h"
#include "toolkit/util/thread/TaskListener.h"

namespace velmo::test {

class RecordingTaskListener;
using RecordingTaskListenerPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingTaskListener, ::tolv::base::java::lang::ObjectPtr>;

class RecordingTaskListener
    : public ::tolv::base::java::lang::Extends<RecordingTaskListener, ::tolv::base::java::lang::Object,
                                               ::com::kest::map::tarnel::util::thread::TaskListener> {
    TOLV_CLASS(RecordingTaskListener, "velmo.test.RecordingTaskListener", None)
public:
    using TaskEventPtr = ::com::kest::map::tarnel::util::thread::TaskEventPtr;
    using ThreadPtr = ::tolv::base::java::lang::ThreadPtr;

    struct Event {
        std::int32_t kind;
        std::string exception;  // the exception's message ("<no message>"), empty without one
        ThreadPtr thread;       // the runtime thread it ran on
        const ::tolv::base::java::lang::Object* task;  // not counted: the task holds this listener
        ::tolv::base::java::lang::ExceptionPtr thrown;
    };

    RecordingTaskListener() = default;
    RecordingTaskListener(const RecordingTaskListener&) = delete;

    void taskEvent(const TaskEventPtr& event) override {
        Event e{event->kind, "", ::tolv::base::java::lang::Thread::currentThread(), event->task.get(),
                event->exception};
        if (!event->exception.isNull()) {
            const auto message = event->exception->getMessage();
            e.exception = message.isNull() ? "<no message>" : message->toUTF8();
        }
        Throw what;
        {
            std::lock_guard<std::mutex> locked(mutex_);
            events_.push_back(e);
            const auto found = throwOn_.find(event->kind);
            what = found == throwOn_.end() ? Throw::Nothing : found->second;
        }
        throwAsRequested(what, "listener refused " + std::to_string(event->kind));
    }

    // Every later event of the kind is recorded and then answered with the throw.
    void throwOn(std::int32_t kind, Throw what) {
        std::lock_guard<std::mutex> locked(mutex_);
        throwOn_[kind] = what;
    }

    std::vector<Event> events() const {
        std::lock_guard<std::mutex> locked(mutex_);
        return events_;
    }

    std::vector<std::int32_t> kinds() const {
        std::vector<std::int32_t> out;
        for (const Event& e : events()) out.push_back(e.kind);
        return out;
    }

    // Waits, bounded, until n events are in.
    bool waitForEvents(std::size_t n) const {
        return waitFor([&] { return events().size() >= n; });
    }

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::map<std::int32_t, Throw> throwOn_;
};

}  // namespace velmo::test
