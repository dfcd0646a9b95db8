#include "toolkit/feature/smd/VicinityEnumerationWrapper.h"

#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/smd/MalformedFile.h"
#include "toolkit/feature/smd/SMDLoader.h"

namespace com::kest::map::tarnel::feature::smd {

VicinityEnumerationWrapper::VicinityEnumerationWrapper(const SMDLoaderPtr& file, const SMDLoadRequestPtr& section,
                                                       const geo::rtree::VicinityEnumerationDataBufferPtr& entries,
                                                       const java::lang::ObjectPtr& loadingLock)
    : loader(file),
      request(section),
      enumeration(entries),
      buffer(new util::DataBuffer()),
      rectangle(new geo::rtree::Rectangle()),
      lock(loadingLock) {}

VicinityEnumerationWrapper::~VicinityEnumerationWrapper() = default;

FeaturePtr VicinityEnumerationWrapper::nextFeature(const util::holder::DoubleHolderPtr& distance) {
    java::lang::MonitorGuard loading(lock);
    if (ended) return FeaturePtr();
    const std::int64_t offset = enumeration->next(buffer, rectangle, distance);
    if (offset < 0) {
        ended = true;
        return FeaturePtr();
    }
    try {
        return loader->readFeature(request, rectangle, buffer);
    } catch (const java::lang::ExceptionPtr& failure) {
        logMalformedRecord(offset, loader->getName(), failure);
        ended = true;
        return FeaturePtr();
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityEnumerationWrapper)

}  // namespace com::kest::map::tarnel::feature::smd
