#include "toolkit/feature/loader/TileLayer.h"

#include <algorithm>
#include <cstring>

#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Integer.h"

namespace com::kest::map::tarnel::feature::loader {

namespace lang = java::lang;

TileLayer::TileLayer() : keys(new lang::LongArray(2)) {}

TileLayer::~TileLayer() = default;

std::int64_t TileLayer::key(std::int32_t column, std::int32_t row) noexcept {
    const std::uint64_t high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32;
    const auto low = static_cast<std::uint64_t>(static_cast<std::int64_t>(row));
    return static_cast<std::int64_t>(high | low);
}

std::int32_t TileLayer::keyX(std::int64_t k) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(k) >> 32));
}

std::int32_t TileLayer::keyY(std::int64_t k) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(k)));
}

bool TileLayer::find(std::int64_t k, std::int32_t* at) const {
    const std::int64_t* data = keys->data;
    std::int32_t lo = -1;
    std::int32_t hi = count;
    while (hi != lo + 1) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (data[mid] == k) {
            *at = mid;
            return true;
        }
        if (k < data[mid]) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    *at = hi;
    return false;
}

std::int32_t TileLayer::indexOf(std::int64_t k) const {
    std::int32_t at = 0;
    return find(k, &at) ? at : -1;
}

void TileLayer::add(std::int64_t k) {
    std::int32_t at = 0;
    if (!find(k, &at)) insertAt(at, k);
}

void TileLayer::add(std::int32_t column, std::int32_t row) { add(key(column, row)); }

void TileLayer::addAll(const TileLayerPtr& other) {
    // other may be this layer: its count and array are read once.
    const lang::LongArrayPtr source = other->keys;
    const std::int32_t n = other->count;
    for (std::int32_t i = 0; i < n; ++i) add((*source)[i]);
}

bool TileLayer::contains(std::int32_t column, std::int32_t row) { return indexOf(key(column, row)) >= 0; }

bool TileLayer::contains(std::int64_t k) { return indexOf(k) >= 0; }

void TileLayer::insertAt(std::int32_t index, std::int64_t k) {
    if (index < 0) throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(index));
    const std::int64_t needed = static_cast<std::int64_t>(std::max(index, count)) + 1;
    if (needed > lang::Integer::MAX_VALUE) {
        throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(index));
    }
    if (capacity() < needed) {
        // From at least 1, so that a capacity of 0 still grows.
        std::int64_t grown = std::max<std::int64_t>(1, capacity());
        while (grown < needed) grown *= 2;
        setCapacity(static_cast<std::int32_t>(std::min<std::int64_t>(grown, lang::Integer::MAX_VALUE)));
    }
    std::int64_t* data = keys->data;
    if (index < count) {
        std::memmove(data + index + 1, data + index, static_cast<std::size_t>(count - index) * sizeof(std::int64_t));
    }
    count = static_cast<std::int32_t>(needed);
    data[index] = k;
}

void TileLayer::keepByPresence(const TileLayer& other, bool keepPresent) {
    std::int64_t* data = keys->data;
    const std::int64_t* theirs = other.keys->data;
    const std::int32_t theirCount = other.count;
    std::int32_t kept = 0;
    std::int32_t j = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t k = data[i];
        while (j < theirCount && theirs[j] < k) ++j;
        const bool present = j < theirCount && theirs[j] == k;
        if (present == keepPresent) data[kept++] = k;
    }
    count = kept;
}

void TileLayer::removeAll(const TileLayerPtr& other) {
    // Removing a layer from itself leaves nothing.
    if (other.get() == this) {
        count = 0;
        return;
    }
    keepByPresence(*other, false);
}

void TileLayer::retainAll(const TileLayerPtr& other) {
    if (other.get() == this) return;
    keepByPresence(*other, true);
}

void TileLayer::remove(std::int64_t k) {
    const std::int32_t at = indexOf(k);
    if (at >= 0) removeAt(at);
}

void TileLayer::removeAt(std::int32_t index) {
    if (index < 0 || index >= count) return;
    std::int64_t* data = keys->data;
    std::memmove(data + index, data + index + 1, static_cast<std::size_t>(count - index - 1) * sizeof(std::int64_t));
    --count;
}

void TileLayer::setCapacity(std::int32_t c) {
    if (c < 0) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(lang::String::fromUTF8("negative tile layer capacity")));
    }
    if (c == capacity()) return;
    lang::LongArrayPtr grown(new lang::LongArray(c));
    count = std::min(count, c);
    if (count > 0) std::memcpy(grown->data, keys->data, static_cast<std::size_t>(count) * sizeof(std::int64_t));
    keys = grown;
}

lang::StringPtr TileLayer::toString() {
    lang::StringPtr out = lang::String::fromUTF8("[");
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) out += lang::String::fromUTF8(", ");
        out += lang::String::valueOf((*keys)[i]);
    }
    out += lang::String::fromUTF8("]");
    return out;
}

TOLV_REGISTER_CLASS_AT_LOAD(TileLayer)

}  // namespace com::kest::map::tarnel::feature::loader
