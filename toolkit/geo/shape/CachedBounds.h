#pragma once
// The bounds a shape keeps between requests: a negative width means not computed. Point edits do
// not update them; the shape's invalidateBounds marks them stale.
#include "toolkit/geo/BoundingBox.h"

namespace com::kest::map::tarnel::geo::shape {

// Copies the cached values into out; when not computed (width < 0), out is cleared,
// extendOver (out) adds the points, and out's values become the cache (still not computed
// without points).
template <class ExtendOver>
void answerFromCache(double& x, double& y, double& width, double& height, const BoundingBoxPtr& out,
                     ExtendOver extendOver) {
    BoundingBox& b = *out;
    if (width < 0.0) {
        b.clear();
        extendOver(out);
        x = b.x;
        y = b.y;
        width = b.width;
        height = b.height;
    } else {
        b.x = x;
        b.y = y;
        b.width = width;
        b.height = height;
    }
}

struct CachedBounds {
    double x = 0.0;
    double y = 0.0;
    double width = -1.0;
    double height = -1.0;

    void invalidate() { width = -1.0; }

    template <class ExtendOver>
    void answer(const BoundingBoxPtr& out, ExtendOver extendOver) {
        answerFromCache(x, y, width, height, out, extendOver);
    }
};

}  // namespace com::kest::map::tarnel::geo::shape
