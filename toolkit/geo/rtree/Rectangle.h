#pragma once
// An integer rectangle of an index's coordinate space, corners included. x1 = EMPTY marks an
// empty one.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Rectangle, java::lang::ObjectPtr);
class Rectangle : public java::lang::Extends<Rectangle, java::lang::Object> {
    TOLV_CLASS(Rectangle, "com.kest.map.tarnel.geo.rtree.Rectangle", Default)
public:
    static constexpr std::int32_t EMPTY = -2147483647 - 1;

    // Empty: all four fields EMPTY.
    Rectangle() = default;
    Rectangle(const Rectangle&) = default;
    ~Rectangle() override;

    // "(x1,y1) -> (x2,y2)".
    java::lang::StringPtr toString() override;

    virtual void clear();
    // The union; into an empty rectangle other is copied. An empty other is not special: its
    // EMPTY fields become the minima.
    virtual void add(const RectanglePtr& other);

    std::int32_t x1 = EMPTY;
    std::int32_t y1 = EMPTY;
    std::int32_t x2 = EMPTY;
    std::int32_t y2 = EMPTY;
};

}  // namespace com::kest::map::tarnel::geo::rtree
