#include "toolkit/geo/shape/CompressedShape.h"

#include <cmath>

#include "base/Containers.h"
#include "base/Saturate.h"
#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "toolkit/util/compression/NumberCompressorV2.h"

namespace com::kest::map::tarnel::geo::shape {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::DataBuffer;
using ::com::kest::map::tarnel::util::DataBufferPtr;
using ::com::kest::map::tarnel::util::compression::NumberCompressorV2;

namespace {

constexpr std::int64_t kLowest = -1073741824;
constexpr std::int64_t kHighest = 1073741823;

[[noreturn]] void throwOutOfRange() {
    throw lang::IllegalArgumentExceptionPtr(
        new lang::IllegalArgumentException(lang::String::fromUTF8("shape out of range for compression")));
}

bool inRange(std::int64_t v) { return v >= kLowest && v <= kHighest; }

std::int32_t lengthOf(const lang::DoubleArrayPtr& a) { return a.isNull() ? 0 : a->length; }

// The points whose coordinates the arrays hold: all size of them, or the index beyond.
std::int32_t pointCount(const DoublePointBuffer& points) {
    const std::int32_t n = points.size;
    if (n < 0 || lengthOf(points.x) < n || lengthOf(points.y) < n) ::com::kest::sdf::util::throwIndexOutOfBounds(n);
    return n;
}

// The raw walk of the encoded bytes: position moves, every read checked against size.
class Decoder {
public:
    explicit Decoder(DataBuffer& b) : buffer_(b), bytes_(b.data.isNull() ? nullptr : b.data->data) {}
    ~Decoder() { buffer_.position = o_; }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::uint32_t unsignedValue() { return NumberCompressorV2::decodeUnsigned(bytes_, buffer_.size, o_); }
    std::int32_t signedValue() { return NumberCompressorV2::unzigzag(unsignedValue()); }
    std::uint32_t byte() {
        if (o_ >= buffer_.size) DataBuffer::throwUnexpectedEOF();
        return static_cast<std::uint8_t>(bytes_[o_++]);
    }
    std::int32_t left() const { return buffer_.size - o_; }

private:
    DataBuffer& buffer_;
    const std::int8_t* bytes_;
    std::int32_t o_ = 0;
};

}  // namespace

CompressedShape::CompressedShape() = default;

CompressedShape::CompressedShape(double shapePrecision, const DoubleGeometryPtr& geometry) {
    // set hands this object to the number coding by reference.
    const lang::ConstructionGuard guard(this);
    set(shapePrecision, geometry);
}

CompressedShape::~CompressedShape() = default;

template <class KindRuns>
void CompressedShape::encode(double shapePrecision, const DoublePointBuffer& points, KindRuns kindRuns) {
    if (!std::isfinite(shapePrecision) || !(shapePrecision > 0.0)) throwOutOfRange();
    const std::int32_t n = pointCount(points);
    const double s = 1.0 / shapePrecision;
    ::com::kest::base::KVector<std::int32_t> q(static_cast<std::size_t>(n) * 2);
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t qx = ::com::kest::base::saturatingCast<std::int32_t>(points.x->data[i] * s);
        const std::int32_t qy = ::com::kest::base::saturatingCast<std::int32_t>(points.y->data[i] * s);
        if (!inRange(qx) || !inRange(qy)) throwOutOfRange();
        q[2 * static_cast<std::size_t>(i)] = qx;
        q[2 * static_cast<std::size_t>(i) + 1] = qy;
        if (i == 0 || qx < minX) minX = qx;
        if (i == 0 || qy < minY) minY = qy;
        if (i == 0 || qx > maxX) maxX = qx;
        if (i == 0 || qy > maxY) maxY = qy;
    }
    // Deltas of in-range values stay in range only up to half the span.
    std::int64_t px = minX;
    std::int64_t py = minY;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int64_t qx = q[2 * static_cast<std::size_t>(i)];
        const std::int64_t qy = q[2 * static_cast<std::size_t>(i) + 1];
        if (!inRange(qx - px) || !inRange(qy - py)) throwOutOfRange();
        px = qx;
        py = qy;
    }
    kindRuns.check(n);

    const DataBufferPtr self(static_cast<DataBuffer*>(this));
    clear();
    precision = shapePrecision;
    NumberCompressorV2::writeSignedInt(self, minX);
    NumberCompressorV2::writeSignedInt(self, minY);
    NumberCompressorV2::writeInt(self, maxX - minX);
    NumberCompressorV2::writeInt(self, maxY - minY);
    NumberCompressorV2::writeInt(self, n);
    std::int32_t lastX = minX;
    std::int32_t lastY = minY;
    for (std::int32_t i = 0; i < n; ++i) {
        kindRuns.write(self, i, n);
        const std::int32_t qx = q[2 * static_cast<std::size_t>(i)];
        const std::int32_t qy = q[2 * static_cast<std::size_t>(i) + 1];
        NumberCompressorV2::writeSignedInt(self, qx - lastX);
        NumberCompressorV2::writeSignedInt(self, qy - lastY);
        lastX = qx;
        lastY = qy;
    }
    trim();
}

namespace {

void writeRun(const DataBufferPtr& b, std::int32_t kind, std::int32_t length) {
    if (length == 1) {
        b->writeByte(kind);
        return;
    }
    b->writeByte(kind | 0x80);
    NumberCompressorV2::writeInt(b, length);
}

// Runs of equal kinds from the geometry's kind array.
struct GeometryKinds {
    const std::int8_t* kinds;
    std::int32_t runEnd = 0;

    void check(std::int32_t n) const {
        for (std::int32_t i = 0; i < n; ++i) {
            if (kinds[i] < 0) throwOutOfRange();
        }
    }
    void write(const DataBufferPtr& b, std::int32_t i, std::int32_t n) {
        if (i != runEnd) return;
        std::int32_t end = i + 1;
        while (end < n && kinds[end] == kinds[i]) ++end;
        writeRun(b, kinds[i], end - i);
        runEnd = end;
    }
};

// The type as the first point's kind and one run for the rest; separate points are all kind 1.
struct TypeKinds {
    std::int32_t type;

    void check(std::int32_t) const {}
    void write(const DataBufferPtr& b, std::int32_t i, std::int32_t n) const {
        if (type == DoubleGeometry::KIND_POINT) {
            if (i == 0) writeRun(b, DoubleGeometry::KIND_POINT, n);
            return;
        }
        if (i == 0) b->writeByte(type);
        if (i == 1) {
            // Always as a run, also of one point.
            b->writeByte(DoubleGeometry::KIND_CONTINUE | 0x80);
            NumberCompressorV2::writeInt(b, n - 1);
        }
    }
};

}  // namespace

void CompressedShape::set(double shapePrecision, const DoublePointBufferShapePtr& shape) {
    const DoublePointBufferShape& points = *shape;
    encode(shapePrecision, points, TypeKinds{points.geometryType});
}

void CompressedShape::set(double shapePrecision, const DoubleGeometryPtr& geometry) {
    const DoubleGeometry& g = *geometry;
    const std::int32_t n = pointCount(g);
    if (n > 0 && (g.kinds.isNull() || g.kinds->length < n)) ::com::kest::sdf::util::throwIndexOutOfBounds(n);
    encode(shapePrecision, g, GeometryKinds{n > 0 ? g.kinds->data : nullptr});
}

void CompressedShape::getGeometry(const DoubleGeometryPtr& out) {
    DoubleGeometry& g = *out;
    if (size == 0) {
        g.setSize(0);
        return;
    }
    Decoder d(*this);
    std::uint32_t px = static_cast<std::uint32_t>(d.signedValue());
    std::uint32_t py = static_cast<std::uint32_t>(d.signedValue());
    d.unsignedValue();
    d.unsignedValue();
    const std::uint32_t n = d.unsignedValue();
    // Each point takes two bytes at least: a count beyond that is no shape of set's.
    if (n > static_cast<std::uint32_t>(d.left()) / 2) DataBuffer::throwUnexpectedEOF();
    const auto count = static_cast<std::int32_t>(n);
    g.setSize(count);
    double* xs = g.x.isNull() ? nullptr : g.x->data;
    double* ys = g.y.isNull() ? nullptr : g.y->data;
    std::int8_t* ks = g.kinds.isNull() ? nullptr : g.kinds->data;
    std::int64_t runEnd = 0;
    std::int8_t kind = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i == runEnd) {
            const std::uint32_t b = d.byte();
            if ((b & 0x80u) != 0) {
                runEnd += d.unsignedValue();
                kind = static_cast<std::int8_t>(b & 0x7Fu);
            } else {
                runEnd += 1;
                kind = static_cast<std::int8_t>(b);
            }
        }
        ks[i] = kind;
        px += static_cast<std::uint32_t>(d.signedValue());
        py += static_cast<std::uint32_t>(d.signedValue());
        xs[i] = static_cast<std::int32_t>(px) * precision;
        ys[i] = static_cast<std::int32_t>(py) * precision;
    }
}

void CompressedShape::getBoundingBox(const BoundingBoxPtr& out) {
    BoundingBox& box = *out;
    if (size == 0) {
        box.clear();
        return;
    }
    Decoder d(*this);
    const std::int32_t minX = d.signedValue();
    const std::int32_t minY = d.signedValue();
    const std::uint32_t spanX = d.unsignedValue();
    const std::uint32_t spanY = d.unsignedValue();
    if (d.unsignedValue() == 0) {
        box.clear();
        return;
    }
    // The sums in 32 bits, as the file's integers.
    const auto right = static_cast<std::int32_t>(spanX + static_cast<std::uint32_t>(minX) + 1u);
    const auto bottom = static_cast<std::int32_t>(spanY + static_cast<std::uint32_t>(minY) + 1u);
    box.x = minX * precision;
    box.y = minY * precision;
    box.width = right * precision - box.x;
    box.height = bottom * precision - box.y;
}

std::int32_t CompressedShape::isDoubleGeometry() { return 0; }

TOLV_REGISTER_CLASS_AT_LOAD(CompressedShape)

}  // namespace com::kest::map::tarnel::geo::shape
