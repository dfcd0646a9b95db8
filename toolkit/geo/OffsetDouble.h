#pragma once
// A displacement (dx, dy) in fractional units; callers set the fields directly.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::geo {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(OffsetDouble, java::lang::ObjectPtr);
class OffsetDouble : public java::lang::Extends<OffsetDouble, java::lang::Object> {
    TOLV_CLASS(OffsetDouble, "com.kest.map.tarnel.geo.OffsetDouble", Default)
public:
    OffsetDouble() = default;
    OffsetDouble(const OffsetDouble&) = default;
    ~OffsetDouble() override;

    // "dx:1.5 dy:-2".
    java::lang::StringPtr toString() override;

    double dx = 0.0;
    double dy = 0.0;
};

}  // namespace com::kest::map::tarnel::geo
