#pragma once
// One asynchronous request of the feature database: who asked, and how many loaders have not yet
// reported its end.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/loader/RequestListener.h"
#include "toolkit/util/thread/AsyncInteger.h"

namespace com::kest::map::tarnel::feature {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RequestListenerEntry, java::lang::ObjectPtr);
class RequestListenerEntry : public java::lang::Extends<RequestListenerEntry, java::lang::Object> {
    TOLV_CLASS(RequestListenerEntry, "com.kest.map.tarnel.feature.RequestListenerEntry", None)
public:
    RequestListenerEntry(const loader::RequestListenerPtr& requester, std::int32_t count)
        : listener(requester), pending(new util::thread::AsyncInteger(count)) {}
    // Shares both references.
    RequestListenerEntry(const RequestListenerEntry&) = default;
    ~RequestListenerEntry() override;

    loader::RequestListenerPtr listener;
    util::thread::AsyncIntegerPtr pending;
};

}  // namespace com::kest::map::tarnel::feature
