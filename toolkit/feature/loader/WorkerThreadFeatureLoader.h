#pragma once
// The base of the concrete loaders: each asynchronous request becomes one task on the database's
// worker thread; the task runs the block through the filter and the subclass's loading under the
// loading lock, after a one-time import; task events become request events; queued and running
// work can be aborted. A subclass provides loadFilteredBlock and getDataBoundingBox.
//
// Locking (see FeatureDatabase.h): lock is the loading lock, taken before the database monitor;
// the loader monitor guards requestTasks, currentTask and disposed and is held while nothing is
// called out. abort and abortAll take the database monitor first, because an aborted queued task
// reports at once on the aborting thread and its events reach the database.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/loader/FeatureLoader.h"
#include "toolkit/feature/loader/RequestTask.h"
#include "toolkit/util/table/OOHashtable.h"
#include "toolkit/util/thread/TaskEvent.h"
#include "toolkit/util/thread/TaskListener.h"
#include "toolkit/util/thread/WorkerThread.h"

namespace com::kest::map::tarnel::feature::loader {

class WorkerThreadFeatureLoader
    : public java::lang::Extends<WorkerThreadFeatureLoader, FeatureLoader, util::thread::TaskListener> {
    TOLV_CLASS(WorkerThreadFeatureLoader, "com.kest.map.tarnel.feature.loader.WorkerThreadFeatureLoader", None)
public:
    // Shares requestTasks, currentTask and lock; copies the flags.
    WorkerThreadFeatureLoader(const WorkerThreadFeatureLoader& other);
    ~WorkerThreadFeatureLoader() override;

    // Filters the block; an accepted one is imported for (once), loaded and registered under the
    // loading lock. The task is not used.
    void loadBlock(const FeatureLoadBlockPtr& block, const util::thread::TaskPtr& task) override;
    // Queues one task for the request; ignored after dispose or while detached.
    void load(const FeatureLoadBlockPtr& block, const RequestListenerPtr& listener) override;
    void abort(const FeatureLoadBlockPtr& block) override;
    void abortAll() override;
    void getLoadStatus(const LoadStatusPtr& status) override;
    // Refuses later requests, aborts the queued and running ones, then the base's dispose.
    void dispose() override;
    virtual util::thread::WorkerThreadPtr getWorkerThread();
    // LOADING_STEP, and REQUESTS_STEP to the running task's listener.
    virtual void reportStep();
    virtual void importData();
    virtual bool isAborted();
    virtual void runTask(const RequestTaskPtr& task);
    virtual void blockRefused();
    // Reads the data of the filtered block into the collections; "NOT IMPLEMENTED" here.
    virtual void loadFilteredBlock(const FeatureLoadBlockPtr& filtered);
    virtual double getProgress();
    virtual java::lang::StringPtr getStatusText();
    void taskEvent(const util::thread::TaskEventPtr& event) override;

    util::table::OOHashtablePtr requestTasks;
    RequestTaskPtr currentTask;
    java::lang::ObjectPtr lock;
    bool disposed = false;
    bool imported = false;

protected:
    WorkerThreadFeatureLoader();

private:
    // Gives each task to the worker's abort, under the database monitor when attached.
    void abortTasks(const java::lang::ObjectArrayPtr& tasks);
};

}  // namespace com::kest::map::tarnel::feature::loader
