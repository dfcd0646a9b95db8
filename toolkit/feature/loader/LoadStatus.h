#pragma once
// Whether a loader is busy: handed empty to the loader's getLoadStatus, which overwrites all
// three fields.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::loader {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(LoadStatus, java::lang::ObjectPtr);
class LoadStatus : public java::lang::Extends<LoadStatus, java::lang::Object> {
    TOLV_CLASS(LoadStatus, "com.kest.map.tarnel.feature.loader.LoadStatus", None)
public:
    // Not loading, no progress, no text.
    LoadStatus() = default;
    LoadStatus(const LoadStatus&) = default;
    ~LoadStatus() override;

    // 1 while the loader runs a task, else 0.
    std::int32_t loading = 0;
    // The share of the current work done, 0.0 to 1.0.
    double progress = 0.0;
    // The running task's label.
    java::lang::StringPtr text;
};

}  // namespace com::kest::map::tarnel::feature::loader
