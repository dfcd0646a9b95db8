#pragma once
// The worker-thread task of one asynchronous request: runs the block through its loader.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/RequestListener.h"
#include "toolkit/util/thread/Task.h"

namespace com::kest::map::tarnel::feature::loader {

TOLV_DECLARE_PTR(WorkerThreadFeatureLoader, ::com::kest::map::tarnel::feature::loader::FeatureLoaderPtr);

TOLV_DECLARE_PTR(RequestTask, util::thread::TaskPtr);
class RequestTask : public java::lang::Extends<RequestTask, util::thread::Task> {
    TOLV_CLASS(RequestTask, "com.kest.map.tarnel.feature.loader.RequestTask", None)
public:
    // Request and listener are set by the loader's load.
    explicit RequestTask(const WorkerThreadFeatureLoaderPtr& owner);
    // Shares every reference.
    RequestTask(const RequestTask&) = default;
    ~RequestTask() override;

    // The loader's runTask with this task.
    void execute() override;

    WorkerThreadFeatureLoaderPtr loader;
    FeatureLoadBlockPtr request;
    RequestListenerPtr listener;
};

}  // namespace com::kest::map::tarnel::feature::loader
