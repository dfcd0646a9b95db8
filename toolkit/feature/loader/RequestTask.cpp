#include "toolkit/feature/loader/RequestTask.h"

#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"

namespace com::kest::map::tarnel::feature::loader {

RequestTask::RequestTask(const WorkerThreadFeatureLoaderPtr& owner) : loader(owner) {}

RequestTask::~RequestTask() = default;

void RequestTask::execute() { loader->runTask(RequestTaskPtr(this)); }

TOLV_REGISTER_CLASS_AT_LOAD(RequestTask)

}  // namespace com::kest::map::tarnel::feature::loader
