#include "toolkit/layout/street/FrameGeometryCache.h"

#include <cstring>
#include <new>

namespace com::kest::map::tarnel::layout::street {

namespace {

void putBox(double*& out, const geo::BoundingBoxPtr& b) {
    const double missing = -1.0;
    *out++ = b.isNull() ? missing : b->x;
    *out++ = b.isNull() ? missing : b->y;
    *out++ = b.isNull() ? missing : b->width;
    *out++ = b.isNull() ? missing : b->height;
}

bool hasRoom(const geo::DoubleGeometry& g, std::int32_t n) {
    return !g.x.isNull() && !g.y.isNull() && !g.kinds.isNull() && g.x->length >= n && g.y->length >= n &&
           g.kinds->length >= n;
}

}  // namespace

FrameGeometryCache::ViewFigures FrameGeometryCache::figuresOf(const transform::DrawPointTransformation& t) {
    ViewFigures f{};
    double* out = f.data();
    *out++ = t.position.isNull() ? 0.0 : t.position->x;
    *out++ = t.position.isNull() ? 0.0 : t.position->y;
    *out++ = t.screenCenterPoint.isNull() ? 0.0 : t.screenCenterPoint->x;
    *out++ = t.screenCenterPoint.isNull() ? 0.0 : t.screenCenterPoint->y;
    *out++ = t.size;
    *out++ = t.rotation;
    *out++ = t.ppu;
    *out++ = t.scaledPpu;
    *out++ = t.qualityPpu;
    *out++ = t.detailPpu;
    *out++ = t.magnification;
    *out++ = t.density;
    *out++ = t.zoomMagnification;
    *out++ = t.generalizationTolerance;
    *out++ = t.margin;
    putBox(out, t.targetBox);
    putBox(out, t.extendedTargetBox);
    return f;
}

void FrameGeometryCache::clear() {
    std::vector<Entry>().swap(entries_);
    std::vector<Block>().swap(blocks_);
}

void FrameGeometryCache::beginPass(const TransformationPtr& t, std::int32_t slots) {
    const ViewFigures now = figuresOf(*t);
    const void* projection = t->projection.get();
    const void* clipping = t->clippingEngine.get();
    // Compared bit by bit: a NaN figure is the same figure again.
    const bool same = view_ == t.get() && projection_ == projection && clipping_ == clipping &&
                      std::memcmp(now.data(), figures_.data(), sizeof(double) * kViewFigures) == 0;
    if (!same) {
        clear();
        view_ = t.get();
        projection_ = projection;
        clipping_ = clipping;
        figures_ = now;
    }
    if (slots <= 0 || entries_.size() >= static_cast<std::size_t>(slots)) return;
    try {
        // Once per frame at its full size: no growth steps.
        entries_.resize(static_cast<std::size_t>(slots));
    } catch (const std::bad_alloc&) {
        // Short of memory: this frame keeps nothing.
        clear();
    }
}

bool FrameGeometryCache::keep(Entry& e, const geo::DoubleGeometry& g, std::int32_t n) {
    if (n > kBlockPoints) return false;
    if (n == 0) {
        e.count = 0;
        return true;
    }
    if (blocks_.empty() || blocks_.back().used + n > kBlockPoints) {
        Block b;
        b.xy.reset(new (std::nothrow) double[2 * kBlockPoints]);
        b.kinds.reset(new (std::nothrow) std::int8_t[kBlockPoints]);
        if (!b.xy || !b.kinds) return false;
        try {
            blocks_.push_back(std::move(b));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    Block& b = blocks_.back();
    const auto at = static_cast<std::size_t>(b.used);
    const auto count = static_cast<std::size_t>(n);
    std::memcpy(b.xy.get() + 2 * at, g.x->data, count * sizeof(double));
    std::memcpy(b.xy.get() + 2 * at + count, g.y->data, count * sizeof(double));
    std::memcpy(b.kinds.get() + at, g.kinds->data, count);
    e.block = static_cast<std::int32_t>(blocks_.size() - 1);
    e.offset = b.used;
    e.count = n;
    b.used += n;
    return true;
}

bool FrameGeometryCache::transformShape(const TransformationPtr& t, std::int32_t slot, const feature::FeaturePtr& f,
                                        const geo::DoubleGeometryPtr& target) {
    geo::DoubleGeometry& g = *target;
    const void* shape = f->shape.getObject();
    const auto index = static_cast<std::size_t>(slot);
    const bool cached = slot >= 0 && index < entries_.size();
    // Only shapes the cache made an entry for match, and those are never editable.
    if (cached && shape != nullptr && entries_[index].shape.getObject() == shape) {
        const Entry& e = entries_[index];
        g.clear();
        if (e.count == 0) return false;
        if (!hasRoom(g, e.count)) g.ensureCapacity(e.count);
        if (!hasRoom(g, e.count)) g.setCapacity(e.count);
        const Block& b = blocks_[static_cast<std::size_t>(e.block)];
        const auto at = static_cast<std::size_t>(e.offset);
        const auto n = static_cast<std::size_t>(e.count);
        std::memcpy(g.x->data, b.xy.get() + 2 * at, n * sizeof(double));
        std::memcpy(g.y->data, b.xy.get() + 2 * at + n, n * sizeof(double));
        std::memcpy(g.kinds->data, b.kinds.get() + at, n);
        g.size = e.count;
        return true;
    }
    g.clear();
    t->transformShape(f->getShape(), target);
    const std::int32_t n = g.getSize();
    if (!cached || shape == nullptr || (n > 0 && !hasRoom(g, n))) return n > 0;
    // An editable geometry shape can change where it is, between two passes.
    if (editableShapes_.isEditableShape(f->shape)) return n > 0;
    Entry& e = entries_[index];
    if (keep(e, g, n)) e.shape = f->shape;
    return n > 0;
}

}  // namespace com::kest::map::tarnel::layout::street
