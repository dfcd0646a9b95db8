#pragma once
// A worker listener that records each event (kind, source, the runtime thread it ran on) and can
// throw on the events of chosen kinds.
#include <cstdint>
#include <string>

#include "support/EventRecorder.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/util/thread/WorkerThread.h"
#include "toolkit/util/thread/WorkerThreadEvent.h"
#include "toolkit/util/thread/WorkerThreadListener.h"

namespace velmo::test {

struct WorkerThreadEventRecord {
    std::int32_t kind;
    const ::tolv::base::java::lang::Object* source;  // not counted: the worker holds this listener
    const ::tolv::base::java::lang::Thread* thread;  // not counted: the thread may hold the listener
};

class RecordingWorkerThreadListener;
using RecordingWorkerThreadListenerPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingWorkerThreadListener, ::tolv::base::java::lang::ObjectPtr>;

class RecordingWorkerThreadListener
    : public ::tolv::base::java::lang::Extends<RecordingWorkerThreadListener, ::tolv::base::java::lang::Object,
                                               ::com::kest::map::tarnel::util::thread::WorkerThreadListener>,
      public EventRecorder<WorkerThreadEventRecord> {
    TOLV_CLASS(RecordingWorkerThreadListener, "velmo.test.RecordingWorkerThreadListener", None)
public:
    using Event = WorkerThreadEventRecord;

    RecordingWorkerThreadListener() = default;
    RecordingWorkerThreadListener(const RecordingWorkerThreadListener&) = delete;

    void workerThreadEvent(const ::com::kest::map::tarnel::util::thread::WorkerThreadEventPtr& event) override {
        record(Event{event->kind, event->source.get(), ::tolv::base::java::lang::Thread::currentThread().get()},
               "worker listener refused " + std::to_string(event->kind));
    }

    // As the worker takes it.
    static ::com::kest::map::tarnel::util::thread::WorkerThreadListenerPtr asListener(
        const RecordingWorkerThreadListenerPtr& l) {
        return ::com::kest::map::tarnel::util::thread::WorkerThreadListenerPtr(l.get());
    }
};

}  // namespace velmo::test
