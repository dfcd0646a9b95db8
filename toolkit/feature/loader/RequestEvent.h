#pragma once
// What the loading of one block of requests reports to its requester: started, a step with new
// features, done, aborted, or failed with the exception. No field changes once delivered.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Throwable.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"

namespace com::kest::map::tarnel::feature::loader {

TOLV_DECLARE_PTR(RequestEvent, java::lang::ObjectPtr);
class RequestEvent : public java::lang::Extends<RequestEvent, java::lang::Object> {
    TOLV_CLASS(RequestEvent, "com.kest.map.tarnel.feature.loader.RequestEvent", Default)
public:
    static constexpr std::int32_t REQUESTS_STARTED = 1;
    static constexpr std::int32_t REQUESTS_STEP = 2;
    static constexpr std::int32_t REQUESTS_DONE = 3;
    static constexpr std::int32_t REQUESTS_ABORTED = 4;
    // error holds the exception.
    static constexpr std::int32_t REQUESTS_ERROR = 5;

    // Kind 0, no block, no error.
    RequestEvent() = default;
    RequestEvent(const FeatureLoadBlockPtr& block, std::int32_t kind) : type(kind), request(block) {}
    // Kind REQUESTS_ERROR.
    RequestEvent(const FeatureLoadBlockPtr& block, const java::lang::ThrowablePtr& failure)
        : type(REQUESTS_ERROR), request(block), error(failure) {}
    RequestEvent(const RequestEvent&) = default;
    ~RequestEvent() override;

    // The kind's name; "INVALID (" kind ")" for any other kind.
    java::lang::StringPtr toString() override;

    std::int32_t type = 0;
    FeatureLoadBlockPtr request;
    java::lang::ThrowablePtr error;
};

}  // namespace com::kest::map::tarnel::feature::loader
