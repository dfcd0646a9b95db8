#include "toolkit/geo/GeometryArrays.h"

#include <limits>

#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/util/buffer/BufferGrowth.h"

namespace com::kest::map::tarnel::geo {

namespace {

template <class Array>
std::int32_t lengthOf(const Array& a) {
    return a.isNull() ? 0 : a->length;
}

std::int32_t shortestArray(const DoubleGeometry& g) {
    std::int32_t n = lengthOf(g.x);
    if (lengthOf(g.y) < n) n = lengthOf(g.y);
    if (lengthOf(g.kinds) < n) n = lengthOf(g.kinds);
    return n;
}

}  // namespace

std::int32_t readablePoints(const DoubleGeometry& g) {
    if (g.size <= 0) return 0;
    const std::int32_t held = shortestArray(g);
    return g.size < held ? g.size : held;
}

void ensureRoom(DoubleGeometry& g, std::int64_t n) {
    if (n > std::numeric_limits<std::int32_t>::max()) {
        throw java::lang::OutOfMemoryErrorPtr(new java::lang::OutOfMemoryError());
    }
    if (shortestArray(g) >= n) return;
    // setCapacity gives all three arrays the one new length.
    g.setCapacity(::com::kest::map::tarnel::util::buffer::grownCapacity(lengthOf(g.x), n));
}

}  // namespace com::kest::map::tarnel::geo
