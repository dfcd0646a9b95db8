#include "toolkit/geo/alg/PolylineSplitter.h"

#include <cmath>
#include <limits>

#include "toolkit/geo/GeometryArrays.h"
#include "toolkit/geo/PointAppender.h"

namespace com::kest::map::tarnel::geo::alg {

namespace lang = java::lang;

namespace {

constexpr std::int8_t kStart = DoubleGeometry::KIND_LINE;
constexpr std::int8_t kContinue = DoubleGeometry::KIND_CONTINUE;

// The cycle: as many entries as both arrays hold.
struct Pattern {
    const double* lengths = nullptr;
    const bool* on = nullptr;
    std::int32_t count = 0;

    // Below 0 and NaN count as 0.
    double length(std::int32_t i) const {
        const double v = lengths[i];
        return v > 0.0 ? v : 0.0;
    }
    bool hasPositiveLength() const {
        for (std::int32_t i = 0; i < count; ++i) {
            if (length(i) > 0.0) return true;
        }
        return false;
    }
};

Pattern patternOf(const lang::DoubleArrayPtr& lengths, const lang::BooleanArrayPtr& on) {
    Pattern p;
    if (lengths.isNull() || on.isNull()) return p;
    p.lengths = lengths->data;
    p.on = on->data;
    p.count = lengths->length < on->length ? lengths->length : on->length;
    return p;
}

bool measurable(double seg) { return seg > 0.0 && seg < std::numeric_limits<double>::infinity(); }

}  // namespace

PolylineSplitter::~PolylineSplitter() = default;

void PolylineSplitter::split(const DoubleGeometryPtr& source, std::int32_t start, std::int32_t end,
                             const DoubleGeometryPtr& target, double firstLength, bool firstOn,
                             const lang::DoubleArrayPtr& lengths, const lang::BooleanArrayPtr& on,
                             bool keepVertices) {
    // Held for the whole call: appending to the source itself may replace its arrays.
    const lang::DoubleArrayPtr xs = source->x;
    const lang::DoubleArrayPtr ys = source->y;
    const std::int32_t held = readablePoints(*source);
    if (start < 0) start = 0;
    if (end > held) end = held;
    if (end - start < 2) return;
    const double* px = xs->data;
    const double* py = ys->data;
    PointAppender out(*target);

    const Pattern pattern = patternOf(lengths, on);
    if (!pattern.hasPositiveLength()) {
        // No dash could end: the line is drawn solid.
        out.add(kStart, px[start], py[start]);
        for (std::int32_t i = start + 1; i < end; ++i) out.add(kContinue, px[i], py[i]);
        return;
    }

    double cx = px[start];
    double cy = py[start];
    std::int32_t next = start + 1;
    double remaining;
    bool state;
    std::int32_t index;
    if (firstLength > 0.0) {
        remaining = firstLength;
        state = firstOn;
        index = -1;
    } else {
        remaining = pattern.length(0);
        state = pattern.on[0];
        index = 0;
    }
    const auto nextPiece = [&] {
        // Wraps as the modulo would, without a division on every cut.
        if (++index == pattern.count) index = 0;
        remaining = pattern.length(index);
        state = pattern.on[index];
    };
    // Looks at the segment to the next point without coming closer to it. More than a whole
    // cycle of them means the lengths lie below the resolution of the coordinates here (the cut
    // points only round about), and the piece ends at that point instead, so the walk goes on.
    std::int32_t stillCuts = 0;
    double closest = std::numeric_limits<double>::infinity();

    while (next < end) {
        double acc = 0.0;
        if (state) out.add(kStart, cx, cy);
        for (;;) {
            const double qx = px[next];
            const double qy = py[next];
            const double dx = qx - cx;
            const double dy = qy - cy;
            const double seg = std::sqrt(dx * dx + dy * dy);
            const double total = acc + seg;
            if (seg < closest) {
                closest = seg;
                stillCuts = 0;
            } else {
                ++stillCuts;
            }
            if (measurable(seg) && total >= remaining) {
                if (stillCuts <= pattern.count) {
                    double t = (remaining - acc) / seg;
                    if (!(t >= 0.0)) t = 0.0;
                    if (t > 1.0) t = 1.0;
                    cx = (1.0 - t) * cx + t * qx;
                    cy = (1.0 - t) * cy + t * qy;
                } else {
                    cx = qx;
                    cy = qy;
                    ++next;
                    closest = std::numeric_limits<double>::infinity();
                }
                if (state) out.add(kContinue, cx, cy);
                nextPiece();
                break;
            }
            acc = total;
            if (state && (keepVertices || next == end - 1)) out.add(kContinue, qx, qy);
            cx = qx;
            cy = qy;
            ++next;
            closest = std::numeric_limits<double>::infinity();
            if (next >= end) return;
        }
    }
}

void PolylineSplitter::splitGeometry(const DoubleGeometryPtr& source, const DoubleGeometryPtr& target,
                                     double firstLength, bool firstOn, const lang::DoubleArrayPtr& lengths,
                                     const lang::BooleanArrayPtr& on, bool keepVertices) {
    target->clear();
    const DoubleGeometry& s = *source;
    const std::int32_t n = readablePoints(s);
    std::int32_t pos = 0;
    while (pos < n) {
        const std::int32_t first = s.indexOfKind(pos, kStart);
        if (first >= n) break;
        std::int32_t end = s.endOfPart(first + 1);
        if (end > n) end = n;
        split(source, first, end, target, firstLength, firstOn, lengths, on, keepVertices);
        pos = end;
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(PolylineSplitter)

}  // namespace com::kest::map::tarnel::geo::alg
