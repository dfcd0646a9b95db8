#include "toolkit/geo/PointAppender.h"

#include <limits>

#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/geo/GeometryArrays.h"

namespace com::kest::map::tarnel::geo {

namespace {

template <class Array>
std::int32_t lengthOf(const Array& a) {
    return a.isNull() ? 0 : a->length;
}

}  // namespace

PointAppender::PointAppender(DoublePointBuffer& buffer) : buffer_(buffer), geometry_(nullptr) { take(); }

PointAppender::PointAppender(DoubleGeometry& geometry) : buffer_(geometry), geometry_(&geometry) { take(); }

void PointAppender::grow(std::int32_t n) {
    const std::int64_t wanted = static_cast<std::int64_t>(size_) + n;
    if (geometry_ != nullptr) {
        ensureRoom(*geometry_, wanted);
    } else {
        if (wanted > std::numeric_limits<std::int32_t>::max()) {
            throw java::lang::OutOfMemoryErrorPtr(new java::lang::OutOfMemoryError());
        }
        buffer_.ensureCapacity(static_cast<std::int32_t>(wanted));
    }
    take();
}

void PointAppender::take() {
    // A negative size appends from 0 rather than before the arrays.
    size_ = buffer_.size < 0 ? 0 : buffer_.size;
    std::int32_t held = lengthOf(buffer_.x) < lengthOf(buffer_.y) ? lengthOf(buffer_.x) : lengthOf(buffer_.y);
    x_ = held > 0 ? buffer_.x->data : nullptr;
    y_ = held > 0 ? buffer_.y->data : nullptr;
    if (geometry_ != nullptr) {
        if (lengthOf(geometry_->kinds) < held) held = lengthOf(geometry_->kinds);
        kinds_ = held > 0 ? geometry_->kinds->data : nullptr;
    }
    room_ = held - size_;
    if (room_ < 0) room_ = 0;
}

}  // namespace com::kest::map::tarnel::geo
