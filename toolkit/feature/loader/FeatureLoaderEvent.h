#pragma once
// What a feature loader tells its listeners (the feature database): imports, loading steps and
// modifications. The loader sets loader when it fires the event; from the first delivery on no
// field changes. The kind numbers are the loader's own, apart from the database event's.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/DatabaseReferences.h"

namespace com::kest::map::tarnel::feature::loader {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(FeatureLoaderEvent, java::lang::ObjectPtr);
class FeatureLoaderEvent : public java::lang::Extends<FeatureLoaderEvent, java::lang::Object> {
    TOLV_CLASS(FeatureLoaderEvent, "com.kest.map.tarnel.feature.loader.FeatureLoaderEvent", Default)
public:
    static constexpr std::int32_t IMPORT_STARTED = 1;
    static constexpr std::int32_t IMPORT_DONE = 2;
    static constexpr std::int32_t LOADING_STARTED = 3;
    static constexpr std::int32_t LOADING_STEP = 4;
    static constexpr std::int32_t LOADING_DONE = 5;
    static constexpr std::int32_t MODIFIED = 6;

    // Kind 0, no loader.
    FeatureLoaderEvent() = default;
    FeatureLoaderEvent(const FeatureLoaderPtr& from, std::int32_t kind) : type(kind), loader(from) {}
    FeatureLoaderEvent(const FeatureLoaderEvent&) = default;
    ~FeatureLoaderEvent() override;

    // The kind's name; "INVALID (" kind ")" for any other kind.
    java::lang::StringPtr toString() override;

    std::int32_t type = 0;
    FeatureLoaderPtr loader;
};

}  // namespace com::kest::map::tarnel::feature::loader
