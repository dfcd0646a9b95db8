#pragma once
// Passes the features whose marked flag is set: what a collection keeps when it retains.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/ObjectFilter.h"

namespace com::kest::map::tarnel::feature {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(MarkedFeatureFilter, java::lang::ObjectPtr);
class MarkedFeatureFilter
    : public java::lang::Extends<MarkedFeatureFilter, java::lang::Object, util::ObjectFilter> {
    TOLV_CLASS(MarkedFeatureFilter, "com.kest.map.tarnel.feature.MarkedFeatureFilter", Default)
public:
    MarkedFeatureFilter() = default;
    MarkedFeatureFilter(const MarkedFeatureFilter&) = default;
    ~MarkedFeatureFilter() override;

    // Whether o, a feature, has the marked flag.
    bool accept(const java::lang::ObjectPtr& o) override;

    // Made on first use; shared by every collection.
    TOLV_STATIC_FIELD(const MarkedFeatureFilterPtr, instance, new MarkedFeatureFilter())
};

}  // namespace com::kest::map::tarnel::feature
