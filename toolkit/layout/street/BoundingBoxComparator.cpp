#include "toolkit/layout/street/BoundingBoxComparator.h"

#include "toolkit/feature/Feature.h"

namespace com::kest::map::tarnel::layout::street {

BoundingBoxComparator::BoundingBoxComparator() : boxA(new geo::BoundingBox()), boxB(new geo::BoundingBox()) {}

BoundingBoxComparator::~BoundingBoxComparator() = default;

std::int32_t BoundingBoxComparator::compare(const java::lang::ObjectPtr& a, const java::lang::ObjectPtr& b) {
    feature::FeaturePtr(a)->getShape()->getBoundingBox(boxA);
    feature::FeaturePtr(b)->getShape()->getBoundingBox(boxB);
    const double areaA = boxA->width * boxA->height;
    const double areaB = boxB->width * boxB->height;
    if (areaA > areaB) return -1;
    if (areaA < areaB) return 1;
    return 0;
}

TOLV_REGISTER_CLASS_AT_LOAD(BoundingBoxComparator)

}  // namespace com::kest::map::tarnel::layout::street
