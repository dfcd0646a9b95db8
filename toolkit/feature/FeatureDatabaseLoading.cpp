// The loading half of the feature database: synchronous and asynchronous loads, aborts, the
// worker thread, request routing and the translation of loader events.
#include <optional>

#include "debug/Debug.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/RequestListenerEntry.h"
#include "toolkit/feature/loader/FeatureLoaderEvent.h"
#include "toolkit/feature/loader/RequestEvent.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using lang::MonitorGuard;
using lang::ObjectArrayPtr;
using lang::String;
using loader::FeatureLoaderEvent;
using loader::FeatureLoaderPtr;
using loader::RequestEvent;
using loader::RequestEventPtr;

namespace {

// Takes a loader back out of the count of a synchronous load on every path.
class LoadingCount {
public:
    explicit LoadingCount(util::thread::AsyncInteger& counter) : counter_(counter) { counter_.increment(); }
    ~LoadingCount() {
        if (held_) counter_.decrement();
    }
    LoadingCount(const LoadingCount&) = delete;
    LoadingCount& operator=(const LoadingCount&) = delete;
    void release() {
        held_ = false;
        counter_.decrement();
    }

private:
    util::thread::AsyncInteger& counter_;
    bool held_ = true;
};

void tell(const loader::RequestListenerPtr& listener, const loader::FeatureLoadBlockPtr& block, std::int32_t kind) {
    if (!listener.isNull()) listener->requestEvent(RequestEventPtr(new RequestEvent(block, kind)));
}

}  // namespace

void FeatureDatabase::schedule(const lang::RunnablePtr& task, const util::thread::TaskListenerPtr& listener) {
    getWorkerThread()->addTask(task, listener);
}

void FeatureDatabase::schedule(const lang::RunnablePtr& task) {
    util::thread::TaskListenerPtr listener;
    if (!task.isNull() && lang::Object::instanceOf(task.objectPtr(), util::thread::TaskListener::classInfo().get())) {
        listener = util::thread::TaskListenerPtr(task.objectPtr());
    }
    schedule(task, listener);
}

util::thread::WorkerThreadPtr FeatureDatabase::getWorkerThread() {
    MonitorGuard guard(this);
    if (workerThread.isNull()) {
        workerThread = util::thread::WorkerThreadPtr(new util::thread::WorkerThread(String::fromUTF8("FeatureLoaderThread")));
    }
    return workerThread;
}

void FeatureDatabase::loadAsync(const loader::FeatureLoadBlockPtr& block, const loader::RequestListenerPtr& listener) {
    MonitorGuard guard(this);
    block->stampLevel(level);
    const ObjectArrayPtr ordered = orderedSnapshot();
    if (ordered->length == 0) {
        // No loader would ever end the request.
        tell(listener, block, RequestEvent::REQUESTS_STARTED);
        tell(listener, block, RequestEvent::REQUESTS_DONE);
        return;
    }
    pendingRequests->put(block, RequestListenerEntryPtr(new RequestListenerEntry(listener, ordered->length)));
    tell(listener, block, RequestEvent::REQUESTS_STARTED);
    const loader::RequestListenerPtr self(this);
    for (std::int32_t i = 0; i < ordered->length; ++i) FeatureLoaderPtr((*ordered)[i])->load(block, self);
}

void FeatureDatabase::load(const loader::FeatureLoadBlockPtr& block) {
    std::optional<MonitorGuard> locked(std::in_place, this);
    block->stampLevel(level);
    if (Debug::infoEnabled) Debug::info(u"FeatureDatabase.load() started, counter=" + loadingCounter->toString());
    LoadingCount count(*loadingCounter);
    const ObjectArrayPtr ordered = orderedSnapshot();
    // Each loader takes its loading lock, which comes before the monitor.
    locked.reset();
    for (std::int32_t i = 0; i < ordered->length; ++i) {
        FeatureLoaderPtr((*ordered)[i])->loadBlock(block, util::thread::TaskPtr());
    }
    count.release();
    if (Debug::infoEnabled) Debug::info(u"FeatureDatabase.load() finished, counter=" + loadingCounter->toString());
}

void FeatureDatabase::abort(const loader::FeatureLoadBlockPtr& block) {
    MonitorGuard guard(this);
    block->stampLevel(level);
    const ObjectArrayPtr ordered = orderedSnapshot();
    for (std::int32_t i = 0; i < ordered->length; ++i) FeatureLoaderPtr((*ordered)[i])->abort(block);
}

void FeatureDatabase::abortAll() {
    MonitorGuard guard(this);
    const ObjectArrayPtr ordered = orderedSnapshot();
    for (std::int32_t i = 0; i < ordered->length; ++i) FeatureLoaderPtr((*ordered)[i])->abortAll();
}

void FeatureDatabase::requestEvent(const RequestEventPtr& event) {
    const loader::FeatureLoadBlockPtr block = event->request;
    RequestListenerEntryPtr entry;
    std::int32_t forward = 0;
    {
        MonitorGuard guard(this);
        entry = RequestListenerEntryPtr(pendingRequests->get(block));
        if (!entry.isNull()) {
            switch (event->type) {
                case RequestEvent::REQUESTS_STEP:
                    forward = RequestEvent::REQUESTS_STEP;
                    break;
                case RequestEvent::REQUESTS_DONE:
                case RequestEvent::REQUESTS_ABORTED:
                case RequestEvent::REQUESTS_ERROR:
                    if (entry->pending->decrement() == 0) {
                        pendingRequests->remove(block);
                        forward = RequestEvent::REQUESTS_DONE;
                    }
                    break;
                default:
                    break;
            }
        }
    }
    if (entry.isNull()) {
        if (Debug::warningEnabled) Debug::warning(String::fromUTF8("WARNING : received request event for unknown request"));
        return;
    }
    if (event->type == RequestEvent::REQUESTS_ERROR) {
        if (Debug::infoEnabled) Debug::info(String::fromUTF8("Error when handling request:"));
        if (!event->error.isNull()) event->error->printStackTrace();
    }
    if (forward != 0) tell(entry->listener, block, forward);
}

void FeatureDatabase::loaderEvent(const loader::FeatureLoaderEventPtr& event) {
    const FeatureLoaderPtr from = event->loader;
    switch (event->type) {
        case FeatureLoaderEvent::IMPORT_DONE:
            fireKind(FeatureDatabaseEvent::IMPORT_DONE, from);
            break;
        case FeatureLoaderEvent::LOADING_STARTED:
            if (loadingCounter->increment() == 1) fireKind(FeatureDatabaseEvent::LOADING_STARTED, FeatureLoaderPtr());
            break;
        case FeatureLoaderEvent::LOADING_STEP:
        case FeatureLoaderEvent::MODIFIED:
            fireKind(FeatureDatabaseEvent::MODIFIED, FeatureLoaderPtr());
            break;
        case FeatureLoaderEvent::LOADING_DONE:
            if (loadingCounter->get() == 0) {
                if (Debug::warningEnabled) {
                    Debug::warning(u"Ignoring unexpected loading done event of loader " +
                                   (from.isNull() ? String::fromUTF8("null") : from->toString()));
                }
                break;
            }
            fireKind(FeatureDatabaseEvent::MODIFIED, FeatureLoaderPtr());
            if (loadingCounter->decrement() == 0) fireKind(FeatureDatabaseEvent::LOADING_DONE, FeatureLoaderPtr());
            break;
        default:
            break;
    }
}

}  // namespace com::kest::map::tarnel::feature
