#pragma once
// One configured place of a sign around its anchor: an alignment and offsets in output pixels.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::layout::labeling::sign {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(ValidPosition, java::lang::ObjectPtr);
class ValidPosition : public java::lang::Extends<ValidPosition, java::lang::Object> {
    TOLV_CLASS(ValidPosition, "com.kest.map.tarnel.layout.labeling.sign.ValidPosition", Default)
public:
    // The alignment codes, in the order of their names "north" .. "northwest", "center".
    static constexpr std::int32_t NORTH = 0;
    static constexpr std::int32_t NORTHEAST = 1;
    static constexpr std::int32_t EAST = 2;
    static constexpr std::int32_t SOUTHEAST = 3;
    static constexpr std::int32_t SOUTH = 4;
    static constexpr std::int32_t SOUTHWEST = 5;
    static constexpr std::int32_t WEST = 6;
    static constexpr std::int32_t NORTHWEST = 7;
    static constexpr std::int32_t CENTER = 8;

    ValidPosition() = default;
    ValidPosition(std::int32_t a, double x, double y) : alignment(a), dx(x), dy(y) {}
    ValidPosition(const ValidPosition&) = default;
    ~ValidPosition() override;

    std::int32_t alignment = 0;
    double dx = 0.0;
    double dy = 0.0;
};

}  // namespace com::kest::map::tarnel::layout::labeling::sign
