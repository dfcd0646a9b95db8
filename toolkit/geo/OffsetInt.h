#pragma once
// A displacement (dx, dy) in whole units; callers set the fields directly.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::geo {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(OffsetInt, java::lang::ObjectPtr);
class OffsetInt : public java::lang::Extends<OffsetInt, java::lang::Object> {
    TOLV_CLASS(OffsetInt, "com.kest.map.tarnel.geo.OffsetInt", Default)
public:
    OffsetInt() = default;
    OffsetInt(std::int32_t x, std::int32_t y) : dx(x), dy(y) {}
    OffsetInt(const OffsetInt&) = default;
    ~OffsetInt() override;

    // "dx:3 dy:-4".
    java::lang::StringPtr toString() override;

    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

}  // namespace com::kest::map::tarnel::geo
