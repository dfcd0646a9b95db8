#pragma once
// A worker listener that records each event (kind, source, the runtime thread it ran on) and can
// throw on the events of one kind.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/ThrowOnRequest.h"
#include "support/WaitFor.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/util/thread/WorkerThread.h"
#include "toolkit/util/thread/WorkerThreadEvent.h"
#include "toolkit/util/thread/WorkerThreadListener.h"

namespace velmo::test {

class RecordingWorkerThreadListener;
using RecordingWorkerThreadListenerPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingWorkerThreadListener, ::tolv::base::java::lang::ObjectPtr>;

class RecordingWorkerThreadListener
    : public ::tolv::base::java::lang::Extends<RecordingWorkerThreadListener, ::tolv::base::java::lang::Object,
                                               ::com::kest::map::tarnel::util::thread::WorkerThreadListener> {
    TOLV_CLASS(RecordingWorkerThreadListener, "velmo.test.RecordingWorkerThreadListener", None)
public:
    using WorkerThreadEventPtr = ::com::kest::map::tarnel::util::thread::WorkerThreadEventPtr;
    using ThreadPtr = ::tolv::base::java::lang::ThreadPtr;

    struct Event {
        std::int32_t kind;
        ::tolv::base::java::lang::Object* source;
        ThreadPtr thread;
    };

    RecordingWorkerThreadListener() = default;
    RecordingWorkerThreadListener(const RecordingWorkerThreadListener&) = delete;

    void workerThreadEvent(const WorkerThreadEventPtr& event) override {
        const Event e{event->kind, event->source.get(), ::tolv::base::java::lang::Thread::currentThread()};
        Throw what;
        {
            std::lock_guard<std::mutex> locked(mutex_);
            events_.push_back(e);
            const auto found = throwOn_.find(event->kind);
            what = found == throwOn_.end() ? Throw::Nothing : found->second;
        }
        throwAsRequested(what, "worker listener refused " + std::to_string(event->kind));
    }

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

    bool waitForEvents(std::size_t n) const {
        return waitFor([&] { return events().size() >= n; });
    }

    // As the worker takes it: the interface reference.
    static ::com::kest::map::tarnel::util::thread::WorkerThreadListenerPtr asListener(
        const RecordingWorkerThreadListenerPtr& l) {
        return ::com::kest::map::tarnel::util::thread::WorkerThreadListenerPtr(l.get());
    }

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::map<std::int32_t, Throw> throwOn_;
};

}  // namespace velmo::test
