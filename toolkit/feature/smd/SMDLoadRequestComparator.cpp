#include "toolkit/feature/smd/SMDLoadRequestComparator.h"

#include "toolkit/feature/smd/SMDLoadRequest.h"

namespace com::kest::map::tarnel::feature::smd {

SMDLoadRequestComparator::~SMDLoadRequestComparator() = default;

std::int32_t SMDLoadRequestComparator::compare(const java::lang::ObjectPtr& a, const java::lang::ObjectPtr& b) {
    const std::int32_t x = SMDLoadRequestPtr(a)->dataStart;
    const std::int32_t y = SMDLoadRequestPtr(b)->dataStart;
    return x < y ? -1 : (x == y ? 0 : 1);
}

TOLV_REGISTER_CLASS_AT_LOAD(SMDLoadRequestComparator)

}  // namespace com::kest::map::tarnel::feature::smd
