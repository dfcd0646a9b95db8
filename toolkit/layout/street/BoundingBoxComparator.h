#pragma once
// Orders features by the area of their bounding boxes, the larger first.
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/util/buffer/ObjectComparator.h"

namespace com::kest::map::tarnel::layout::street {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(BoundingBoxComparator, java::lang::ObjectPtr);
class BoundingBoxComparator
    : public java::lang::Extends<BoundingBoxComparator, java::lang::Object, util::buffer::ObjectComparator> {
    TOLV_CLASS(BoundingBoxComparator, "com.kest.map.tarnel.layout.street.BoundingBoxComparator", Default)
public:
    BoundingBoxComparator();
    // Shares the scratch boxes.
    BoundingBoxComparator(const BoundingBoxComparator&) = default;
    ~BoundingBoxComparator() override;

    // -1 when a's box is the larger, 1 when the smaller, else 0; both are features.
    std::int32_t compare(const java::lang::ObjectPtr& a, const java::lang::ObjectPtr& b) override;

    geo::BoundingBoxPtr boxA;
    geo::BoundingBoxPtr boxB;
};

}  // namespace com::kest::map::tarnel::layout::street
