#include "toolkit/feature/MarkedFeatureFilter.h"

#include "tolv/base/java/lang/Class.h"
#include "toolkit/feature/Feature.h"

namespace com::kest::map::tarnel::feature {

MarkedFeatureFilter::~MarkedFeatureFilter() = default;

bool MarkedFeatureFilter::accept(const java::lang::ObjectPtr& o) {
    if (!java::lang::Object::instanceOf(o, Feature::classInfo().get())) return false;
    return (FeaturePtr(o)->flags & Feature::isMarked) != 0;
}

TOLV_REGISTER_CLASS_AT_LOAD(MarkedFeatureFilter)

}  // namespace com::kest::map::tarnel::feature
