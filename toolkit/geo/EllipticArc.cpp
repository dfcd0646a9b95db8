#include "toolkit/geo/EllipticArc.h"

#include <cmath>
#include <cstdint>

#include "base/Saturate.h"
#include "tolv/base/java/lang/Math.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/geo/GeometryUtils.h"

namespace com::kest::map::tarnel::geo {

using ::tolv::base::java::lang::Math;

namespace {

// The smallest squared half chord for which anything is drawn.
constexpr double kArcEpsilon = 1e-20;

}  // namespace

bool expandEllipticArc(double x0, double y0, double rx, double ry, double angle, bool sweepPositive,
                       bool negateOffset, double largestPiece, double x, double y, CubicPieces& out) {
    if (x0 == x && y0 == y) return true;
    // M maps the ellipse onto the unit circle: it turns by -angle first, then scales.
    const AffineMatrixPtr m(new AffineMatrix());
    m->scale(1.0 / rx, 1.0 / ry);
    m->rotate(-angle);
    const DoublePointPtr start(new DoublePoint(x0, y0));
    const DoublePointPtr end(new DoublePoint(x, y));
    m->transform(start);
    m->transform(end);
    const double ux0 = start->x, uy0 = start->y, ux1 = end->x, uy1 = end->y;

    const double hx = (ux1 - ux0) * 0.5;
    const double hy = (uy1 - uy0) * 0.5;
    double d2 = hy * hy + hx * hx;
    if (d2 > 1.0) d2 = 1.0;
    // Distinct end points whose chord vanishes against the radii: no arc can be told from the line.
    if (d2 < kArcEpsilon) return false;
    double s = Math::sqrt((1.0 - d2) / d2);
    if (negateOffset) s = -s;
    const double cx = ux0 + hx - s * hy;
    const double cy = uy0 + hy + s * hx;
    // Finite end points that overflowed on the way to the unit circle (radii near the smallest
    // doubles) draw the line too; non-finite ones give pieces of NaN as they always did.
    const bool finiteEnds = std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x) && std::isfinite(y);
    if (finiteEnds && !(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(d2))) return false;

    // N maps user coordinates onto the unit circle around the origin; Q brings pieces back.
    const AffineMatrixPtr n(new AffineMatrix());
    n->translate(-cx, -cy);
    n->concatenate(m);
    const AffineMatrixPtr q = n->createInverse();
    const AffineMatrix& inverse = *q;
    for (const double entry : {inverse.m0, inverse.m1, inverse.m2, inverse.m3, inverse.m4, inverse.m5}) {
        if (finiteEnds && !std::isfinite(entry)) return false;
    }

    const double t0 = GeometryUtils::angle(ux0 - cx, uy0 - cy);
    const double t1 = GeometryUtils::angle(ux1 - cx, uy1 - cy);
    const double twoPi = Math::PI * 2.0;
    double dt = t1 - t0;
    if (sweepPositive && dt < 0.0) dt += twoPi;
    if (!sweepPositive && dt > 0.0) dt -= twoPi;
    // Non-finite end points give NaN here: one piece then, never an undefined conversion.
    const std::int32_t pieces = ::com::kest::base::saturatingCast<std::int32_t>(Math::abs(dt) / largestPiece) + 1;
    const double step = dt / pieces;
    const double k = 4.0 / 3.0 * (Math::sqrt(2.0 * (1.0 + Math::cos(step))) - (1.0 + Math::cos(step))) / Math::sin(step);

    const AffineMatrix& back = *q;
    const auto mapX = [&back](double px, double py) { return back.m0 * px + back.m1 * py + back.m2; };
    const auto mapY = [&back](double px, double py) { return back.m3 * px + back.m4 * py + back.m5; };
    // Taken unchanged: of length 1 only when d2 was not clamped.
    double c0x = ux0 - cx;
    double c0y = uy0 - cy;
    for (std::int32_t i = 1; i <= pieces; ++i) {
        double c1x, c1y;
        if (i == pieces) {
            c1x = ux1 - cx;
            c1y = uy1 - cy;
        } else {
            c1x = Math::cos(t0 + i * step);
            c1y = Math::sin(t0 + i * step);
        }
        const double p1x = c0x - k * c0y, p1y = c0y + k * c0x;
        const double p2x = c1x + k * c1y, p2y = c1y - k * c1x;
        const bool last = i == pieces;
        out.cubic(mapX(p1x, p1y), mapY(p1x, p1y), mapX(p2x, p2y), mapY(p2x, p2y), last ? x : mapX(c1x, c1y),
                  last ? y : mapY(c1x, c1y));
        c0x = c1x;
        c0y = c1y;
    }
    return true;
}

}  // namespace com::kest::map::tarnel::geo
