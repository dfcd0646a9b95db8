#include "toolkit/geo/AffineMatrix.h"

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Math.h"
#include "toolkit/geo/PointRange.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using lang::Double;
using lang::Math;

AffineMatrix::~AffineMatrix() = default;

lang::StringPtr AffineMatrix::toString() {
    return "[" + Double::toString(m0) + ", " + Double::toString(m1) + ", " + Double::toString(m2) + "\n " +
           Double::toString(m3) + ", " + Double::toString(m4) + ", " + Double::toString(m5) + "]";
}

void AffineMatrix::setIdentity() {
    m0 = 1.0;
    m1 = 0.0;
    m2 = 0.0;
    m3 = 0.0;
    m4 = 1.0;
    m5 = 0.0;
}

void AffineMatrix::set(const AffineMatrixPtr& other) {
    const AffineMatrix& o = *other;
    m0 = o.m0;
    m1 = o.m1;
    m2 = o.m2;
    m3 = o.m3;
    m4 = o.m4;
    m5 = o.m5;
}

void AffineMatrix::concatenate(const AffineMatrixPtr& other) {
    // Read first: other may be this matrix.
    const AffineMatrix& o = *other;
    const double o0 = o.m0, o1 = o.m1, o2 = o.m2, o3 = o.m3, o4 = o.m4, o5 = o.m5;
    const double a0 = m0, a1 = m1, a2 = m2, a3 = m3, a4 = m4, a5 = m5;
    m0 = a0 * o0 + a1 * o3;
    m1 = a0 * o1 + a1 * o4;
    m2 = a0 * o2 + a1 * o5 + a2;
    m3 = a3 * o0 + a4 * o3;
    m4 = a3 * o1 + a4 * o4;
    m5 = a3 * o2 + a4 * o5 + a5;
}

AffineMatrixPtr AffineMatrix::createInverse() {
    const double det = m0 * m4 - m1 * m3;
    const double k = 1.0 / det;
    const AffineMatrixPtr inverse(new AffineMatrix());
    AffineMatrix& r = *inverse;
    r.m0 = m4 * k;
    r.m1 = -(m1 * k);
    r.m3 = -(m3 * k);
    r.m4 = m0 * k;
    r.m2 = -(r.m0 * m2) - r.m1 * m5;
    r.m5 = -(r.m3 * m2) - r.m4 * m5;
    return inverse;
}

void AffineMatrix::translate(double dx, double dy) {
    m2 = m0 * dx + m1 * dy + m2;
    m5 = m3 * dx + m4 * dy + m5;
}

void AffineMatrix::scale(double sx, double sy) {
    m0 *= sx;
    m3 *= sx;
    m1 *= sy;
    m4 *= sy;
}

void AffineMatrix::rotate(double angle, double px, double py) {
    translate(px, py);
    rotate(angle);
    translate(-px, -py);
}

void AffineMatrix::rotate(double angle) {
    const double c = Math::cos(angle);
    const double s = Math::sin(angle);
    const double a0 = m0, a1 = m1, a3 = m3, a4 = m4;
    m0 = a0 * c + a1 * s;
    m1 = a1 * c - a0 * s;
    m3 = a3 * c + a4 * s;
    m4 = a4 * c - a3 * s;
}

bool AffineMatrix::setFromPoints(const DoublePointPtr& src1, const DoublePointPtr& dst1, const DoublePointPtr& src2,
                                 const DoublePointPtr& dst2, const DoublePointPtr& src3, const DoublePointPtr& dst3) {
    const double ux = src2->x - src1->x, uy = src2->y - src1->y;
    const double wx = src3->x - src1->x, wy = src3->y - src1->y;
    const double tx = dst2->x - dst1->x, ty = dst2->y - dst1->y;
    const double lx = dst3->x - dst1->x, ly = dst3->y - dst1->y;
    const double det = wy * ux - wx * uy;
    if (det == 0.0) return false;
    const double k = 1.0 / det;
    m0 = (tx * wy - lx * uy) * k;
    m1 = (lx * ux - tx * wx) * k;
    m3 = (ty * wy - ly * uy) * k;
    m4 = (ly * ux - ty * wx) * k;
    m2 = dst1->x - src1->x * m0 - src1->y * m1;
    m5 = dst1->y - src1->x * m3 - src1->y * m4;
    return true;
}

double AffineMatrix::getScale() { return (Math::sqrt(m0 * m0 + m1 * m1) + Math::sqrt(m3 * m3 + m4 * m4)) * 0.5; }

void AffineMatrix::transform(const DoublePointPtr& p) const {
    DoublePoint& q = *p;
    const double px = q.x;
    const double py = q.y;
    q.x = m0 * px + m1 * py + m2;
    q.y = m3 * px + m4 * py + m5;
}

void AffineMatrix::transform(const DoublePointBufferPtr& buffer) const {
    const DoublePointBuffer& b = *buffer;
    const std::int32_t n = b.size;
    if (n <= 0) return;
    checkPointRange(b, 0, n);
    double* const xs = b.x->data;
    double* const ys = b.y->data;
    const double a0 = m0, a1 = m1, a2 = m2, a3 = m3, a4 = m4, a5 = m5;
    for (std::int32_t i = 0; i < n; ++i) {
        const double px = xs[i];
        const double py = ys[i];
        xs[i] = a0 * px + a1 * py + a2;
        ys[i] = a3 * px + a4 * py + a5;
    }
}

void AffineMatrix::transform(const BoundingBoxPtr& box) const {
    BoundingBox& b = *box;
    const double x1 = b.x, y1 = b.y;
    const double x2 = b.x + b.width, y2 = b.y + b.height;
    b.clear();
    b.extend(m0 * x1 + m1 * y1 + m2, m3 * x1 + m4 * y1 + m5);
    b.extend(m0 * x2 + m1 * y2 + m2, m3 * x2 + m4 * y2 + m5);
}

TOLV_REGISTER_CLASS_AT_LOAD(AffineMatrix)

}  // namespace com::kest::map::tarnel::geo
