#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/RequestEvent.h"

namespace com::kest::map::tarnel::feature::loader {

namespace lang = ::tolv::base::java::lang;
using lang::MonitorGuard;
using lang::ObjectArrayPtr;
using util::thread::TaskEvent;

namespace {

// Clears the running task however the load ends.
class CurrentTaskScope {
public:
    CurrentTaskScope(WorkerThreadFeatureLoader& owner, const RequestTaskPtr& task) : owner_(owner) {
        MonitorGuard guard(&owner_);
        owner_.currentTask = task;
    }
    ~CurrentTaskScope() {
        RequestTaskPtr ended;
        MonitorGuard guard(&owner_);
        ended = owner_.currentTask;
        owner_.currentTask = RequestTaskPtr();
    }
    CurrentTaskScope(const CurrentTaskScope&) = delete;
    CurrentTaskScope& operator=(const CurrentTaskScope&) = delete;

private:
    WorkerThreadFeatureLoader& owner_;
};

}  // namespace

WorkerThreadFeatureLoader::WorkerThreadFeatureLoader()
    : requestTasks(new util::table::OOHashtable()), lock(new lang::Object()) {}

WorkerThreadFeatureLoader::WorkerThreadFeatureLoader(const WorkerThreadFeatureLoader& other)
    : Extends(other), lock(other.lock) {
    MonitorGuard guard(const_cast<WorkerThreadFeatureLoader*>(&other));
    requestTasks = other.requestTasks;
    currentTask = other.currentTask;
    disposed = other.disposed;
    imported = other.imported;
}

WorkerThreadFeatureLoader::~WorkerThreadFeatureLoader() = default;

void WorkerThreadFeatureLoader::loadBlock(const FeatureLoadBlockPtr& block, const util::thread::TaskPtr&) {
    const FeatureLoadBlockPtr filtered = filterBlock(block);
    if (filtered.isNull()) {
        registerBlock(block);
        blockRefused();
        return;
    }
    MonitorGuard loading(lock);
    if (!imported) {
        try {
            importData();
        } catch (...) {
            imported = true;
            fireEvent(FeatureLoaderEventPtr(new FeatureLoaderEvent(FeatureLoaderPtr(this), FeatureLoaderEvent::IMPORT_DONE)));
            throw;
        }
        imported = true;
        fireEvent(FeatureLoaderEventPtr(new FeatureLoaderEvent(FeatureLoaderPtr(this), FeatureLoaderEvent::IMPORT_DONE)));
    }
    loadFilteredBlock(filtered);
    if (!isAborted()) registerBlock(block);
}

void WorkerThreadFeatureLoader::load(const FeatureLoadBlockPtr& block, const RequestListenerPtr& listener) {
    const FeatureDatabasePtr db = attachedDatabase();
    if (db.isNull()) return;
    // Fetched first: the database monitor comes before the loader's.
    const util::thread::WorkerThreadPtr worker = db->getWorkerThread();
    const RequestTaskPtr task(new RequestTask(WorkerThreadFeatureLoaderPtr(this)));
    task->request = block;
    task->listener = listener;
    {
        MonitorGuard guard(this);
        if (disposed || database.isNull()) return;
        requestTasks->put(block, task);
    }
    worker->addTask(task, util::thread::TaskListenerPtr(this));
}

void WorkerThreadFeatureLoader::abortTasks(const ObjectArrayPtr& tasks) {
    bool any = false;
    for (std::int32_t i = 0; i < tasks->length; ++i) any = any || !(*tasks)[i].isNull();
    const FeatureDatabasePtr db = attachedDatabase();
    if (!any || db.isNull()) return;
    MonitorGuard databaseGuard(db);
    const util::thread::WorkerThreadPtr worker = db->getWorkerThread();
    for (std::int32_t i = 0; i < tasks->length; ++i) {
        if (!(*tasks)[i].isNull()) worker->abortTask(util::thread::TaskPtr((*tasks)[i]));
    }
}

void WorkerThreadFeatureLoader::abort(const FeatureLoadBlockPtr& block) {
    ObjectArrayPtr one(new lang::ObjectArray(1));
    {
        MonitorGuard guard(this);
        (*one)[0] = requestTasks->get(block);
    }
    abortTasks(one);
}

void WorkerThreadFeatureLoader::abortAll() {
    ObjectArrayPtr all;
    {
        MonitorGuard guard(this);
        all = requestTasks->valuesToArray();
    }
    abortTasks(all);
}

void WorkerThreadFeatureLoader::getLoadStatus(const LoadStatusPtr& status) {
    status->progress = getProgress();
    status->text = getStatusText();
    MonitorGuard guard(this);
    status->loading = currentTask.isNull() ? 0 : 1;
}

void WorkerThreadFeatureLoader::dispose() {
    {
        MonitorGuard guard(this);
        disposed = true;
    }
    abortAll();
    FeatureLoader::dispose();
}

util::thread::WorkerThreadPtr WorkerThreadFeatureLoader::getWorkerThread() {
    const FeatureDatabasePtr db = attachedDatabase();
    return db.isNull() ? util::thread::WorkerThreadPtr() : db->getWorkerThread();
}

void WorkerThreadFeatureLoader::reportStep() {
    fireEvent(FeatureLoaderEventPtr(new FeatureLoaderEvent(FeatureLoaderPtr(this), FeatureLoaderEvent::LOADING_STEP)));
    RequestTaskPtr running;
    {
        MonitorGuard guard(this);
        running = currentTask;
    }
    if (!running.isNull() && !running->listener.isNull()) {
        running->listener->requestEvent(RequestEventPtr(new RequestEvent(running->request, RequestEvent::REQUESTS_STEP)));
    }
}

void WorkerThreadFeatureLoader::importData() {}

bool WorkerThreadFeatureLoader::isAborted() {
    MonitorGuard guard(this);
    return !currentTask.isNull() && currentTask->aborted;
}

void WorkerThreadFeatureLoader::runTask(const RequestTaskPtr& task) {
    MonitorGuard loading(lock);
    const CurrentTaskScope running(*this, task);
    loadBlock(task->request, task);
}

void WorkerThreadFeatureLoader::blockRefused() {}

void WorkerThreadFeatureLoader::loadFilteredBlock(const FeatureLoadBlockPtr&) { lang::throwNotImplemented(); }

double WorkerThreadFeatureLoader::getProgress() { return 0.0; }

lang::StringPtr WorkerThreadFeatureLoader::getStatusText() { return lang::String::fromUTF8("Loading"); }

void WorkerThreadFeatureLoader::taskEvent(const util::thread::TaskEventPtr& event) {
    const RequestTaskPtr task(event->task);
    if (task.isNull()) return;
    std::int32_t kind = 0;
    switch (event->kind) {
        case TaskEvent::TASK_STARTED:
            kind = RequestEvent::REQUESTS_STARTED;
            break;
        case TaskEvent::TASK_DONE:
            kind = RequestEvent::REQUESTS_DONE;
            break;
        case TaskEvent::TASK_ABORTED:
            kind = RequestEvent::REQUESTS_ABORTED;
            break;
        case TaskEvent::TASK_ERROR:
            kind = RequestEvent::REQUESTS_ERROR;
            break;
        default:
            return;
    }
    if (kind != RequestEvent::REQUESTS_STARTED) {
        MonitorGuard guard(this);
        // A newer task under an equal block keeps its entry.
        if (requestTasks->get(task->request).get() == task.get()) requestTasks->remove(task->request);
    }
    if (task->listener.isNull()) return;
    const RequestEventPtr forwarded = kind == RequestEvent::REQUESTS_ERROR
                                          ? RequestEventPtr(new RequestEvent(task->request, event->exception))
                                          : RequestEventPtr(new RequestEvent(task->request, kind));
    task->listener->requestEvent(forwarded);
}

TOLV_REGISTER_CLASS_AT_LOAD(WorkerThreadFeatureLoader)

}  // namespace com::kest::map::tarnel::feature::loader
