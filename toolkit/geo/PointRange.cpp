#include "toolkit/geo/PointRange.h"

#include "sdf/util/ArgumentChecks.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace com::kest::map::tarnel::geo {

void checkPointRange(const DoublePointBuffer& buffer, std::int32_t start, std::int32_t count) {
    if (start < 0) ::com::kest::sdf::util::throwIndexOutOfBounds(start);
    if (count <= 0) return;
    const std::int64_t end = static_cast<std::int64_t>(start) + count;
    const std::int64_t xs = buffer.x.isNull() ? 0 : buffer.x->length;
    const std::int64_t ys = buffer.y.isNull() ? 0 : buffer.y->length;
    if (end > xs || end > ys) ::com::kest::sdf::util::throwIndexOutOfBounds(static_cast<std::int32_t>(end - 1));
}

}  // namespace com::kest::map::tarnel::geo
