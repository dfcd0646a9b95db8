#pragma once
// Orders the section requests of a map file by where their trees start, which is file order.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/buffer/ObjectComparator.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SMDLoadRequestComparator, java::lang::ObjectPtr);
class SMDLoadRequestComparator
    : public java::lang::Extends<SMDLoadRequestComparator, java::lang::Object, util::buffer::ObjectComparator> {
    TOLV_CLASS(SMDLoadRequestComparator, "com.kest.map.tarnel.feature.smd.SMDLoadRequestComparator", None)
public:
    SMDLoadRequestComparator() = default;
    SMDLoadRequestComparator(const SMDLoadRequestComparator&) = default;
    ~SMDLoadRequestComparator() override;

    // -1, 0 or 1 by the two requests' dataStart.
    std::int32_t compare(const java::lang::ObjectPtr& a, const java::lang::ObjectPtr& b) override;
};

}  // namespace com::kest::map::tarnel::feature::smd
