#include "toolkit/geo/PerspectiveMatrix.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Math.h"
#include "toolkit/geo/PointRange.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using lang::Double;
using lang::Math;

namespace {

void affineElements(const AffineMatrix& a, double (&out)[9]) {
    out[0] = a.m0;
    out[1] = a.m1;
    out[2] = a.m2;
    out[3] = a.m3;
    out[4] = a.m4;
    out[5] = a.m5;
    out[6] = 0.0;
    out[7] = 0.0;
    out[8] = 1.0;
}

bool holdsFourPoints(const DoublePointBuffer& b) {
    return !b.x.isNull() && !b.y.isNull() && b.x->length >= 4 && b.y->length >= 4;
}

}  // namespace

PerspectiveMatrix::PerspectiveMatrix(const PerspectiveMatrixPtr& other) { set(other); }

PerspectiveMatrix::~PerspectiveMatrix() = default;

PerspectiveMatrixPtr PerspectiveMatrix::createTranslation(double dx, double dy) {
    const PerspectiveMatrixPtr t(new PerspectiveMatrix());
    t->m2 = dx;
    t->m5 = dy;
    return t;
}

PerspectiveMatrixPtr PerspectiveMatrix::createScaling(double sx, double sy) {
    const PerspectiveMatrixPtr s(new PerspectiveMatrix());
    s->m0 = sx;
    s->m4 = sy;
    return s;
}

PerspectiveMatrixPtr PerspectiveMatrix::createRotation(double angle) {
    const PerspectiveMatrixPtr r(new PerspectiveMatrix());
    r->m0 = Math::cos(angle);
    r->m1 = -Math::sin(angle);
    r->m3 = Math::sin(angle);
    r->m4 = Math::cos(angle);
    return r;
}

bool PerspectiveMatrix::equals(const lang::ObjectPtr& other) {
    if (!instanceOf(other, classInfo().get())) return false;
    const PerspectiveMatrix& o = *static_cast<PerspectiveMatrix*>(other.get());
    return m0 == o.m0 && m1 == o.m1 && m2 == o.m2 && m3 == o.m3 && m4 == o.m4 && m5 == o.m5 && m6 == o.m6 &&
           m7 == o.m7 && m8 == o.m8;
}

lang::StringPtr PerspectiveMatrix::toString() {
    return "[" + Double::toString(m0) + ", " + Double::toString(m1) + ", " + Double::toString(m2) + ",\n " +
           Double::toString(m3) + ", " + Double::toString(m4) + ", " + Double::toString(m5) + ",\n " +
           Double::toString(m6) + ", " + Double::toString(m7) + ", " + Double::toString(m8) + "]";
}

void PerspectiveMatrix::elements(double (&out)[9]) const {
    out[0] = m0;
    out[1] = m1;
    out[2] = m2;
    out[3] = m3;
    out[4] = m4;
    out[5] = m5;
    out[6] = m6;
    out[7] = m7;
    out[8] = m8;
}

void PerspectiveMatrix::setProduct(const double (&a)[9], const double (&b)[9]) {
    double r[9];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
        }
    }
    assign(r);
}

void PerspectiveMatrix::assign(const double (&e)[9]) {
    m0 = e[0];
    m1 = e[1];
    m2 = e[2];
    m3 = e[3];
    m4 = e[4];
    m5 = e[5];
    m6 = e[6];
    m7 = e[7];
    m8 = e[8];
}

void PerspectiveMatrix::setZero() {
    m0 = m1 = m2 = m3 = m4 = m5 = m6 = m7 = m8 = 0.0;
}

void PerspectiveMatrix::setIdentity() {
    m0 = 1.0;
    m1 = 0.0;
    m2 = 0.0;
    m3 = 0.0;
    m4 = 1.0;
    m5 = 0.0;
    m6 = 0.0;
    m7 = 0.0;
    m8 = 1.0;
}

void PerspectiveMatrix::set(const AffineMatrixPtr& a) {
    double e[9];
    affineElements(*a, e);
    assign(e);
}

void PerspectiveMatrix::set(const PerspectiveMatrixPtr& other) {
    double e[9];
    other->elements(e);
    assign(e);
}

bool PerspectiveMatrix::isAffine() { return m6 == 0.0 && m7 == 0.0 && m8 == 1.0; }

void PerspectiveMatrix::transform(const BoundingBoxPtr& box) {
    BoundingBox& b = *box;
    const double corners[4][2] = {
        {b.x, b.y}, {b.x + b.width, b.y}, {b.x, b.y + b.height}, {b.x + b.width, b.y + b.height}};
    b.clear();
    // The point transform written out: symbol boxes are computed per drawn feature, without allocating.
    for (const auto& corner : corners) {
        const double k = 1.0 / (m6 * corner[0] + m7 * corner[1] + m8);
        b.extend((m0 * corner[0] + m1 * corner[1] + m2) * k, (m3 * corner[0] + m4 * corner[1] + m5) * k);
    }
}

void PerspectiveMatrix::transform(const DoublePointBufferPtr& buffer, std::int32_t start, std::int32_t count) {
    const DoublePointBuffer& b = *buffer;
    if (count <= 0) return;
    checkPointRange(b, start, count);
    double* const xs = b.x->data;
    double* const ys = b.y->data;
    const double a0 = m0, a1 = m1, a2 = m2, a3 = m3, a4 = m4, a5 = m5, a6 = m6, a7 = m7, a8 = m8;
    const std::int32_t end = start + count;
    for (std::int32_t i = start; i < end; ++i) {
        const double px = xs[i];
        const double py = ys[i];
        const double k = 1.0 / (a6 * px + a7 * py + a8);
        xs[i] = (a0 * px + a1 * py + a2) * k;
        ys[i] = (a3 * px + a4 * py + a5) * k;
    }
}

void PerspectiveMatrix::transform(const DoublePointBufferPtr& buffer) { transform(buffer, 0, buffer->size); }

void PerspectiveMatrix::transform(const DoublePointPtr& p) {
    DoublePoint& q = *p;
    const double px = q.x;
    const double py = q.y;
    const double k = 1.0 / (m6 * px + m7 * py + m8);
    q.x = (m0 * px + m1 * py + m2) * k;
    q.y = (m3 * px + m4 * py + m5) * k;
}

void PerspectiveMatrix::concatenate(const AffineMatrixPtr& a) {
    double t[9], g[9];
    elements(t);
    affineElements(*a, g);
    setProduct(t, g);
}

void PerspectiveMatrix::concatenate(const PerspectiveMatrixPtr& g) {
    double t[9], o[9];
    elements(t);
    g->elements(o);
    setProduct(t, o);
}

void PerspectiveMatrix::preConcatenate(const AffineMatrixPtr& a) {
    double t[9], g[9];
    elements(t);
    affineElements(*a, g);
    // The affine operand's third row (0, 0, 1) keeps this matrix's third row as it is, also
    // where a product with 0 would give NaN.
    setProduct(g, t);
    m6 = t[6];
    m7 = t[7];
    m8 = t[8];
}

void PerspectiveMatrix::preConcatenate(const PerspectiveMatrixPtr& g) {
    double t[9], o[9];
    elements(t);
    g->elements(o);
    setProduct(o, t);
}

bool PerspectiveMatrix::invert() {
    const double c0 = m4 * m8 - m5 * m7;
    const double c1 = m6 * m5 - m3 * m8;
    const double c2 = m3 * m7 - m6 * m4;
    const double det = m0 * c0 + m1 * c1 + m2 * c2;
    if (det == 0.0) {
        setZero();
        return false;
    }
    const double k = 1.0 / det;
    const double a0 = m0, a1 = m1, a2 = m2, a3 = m3, a4 = m4, a5 = m5, a6 = m6, a7 = m7, a8 = m8;
    m0 = c0 * k;
    m1 = (a7 * a2 - a8 * a1) * k;
    m2 = (a5 * a1 - a4 * a2) * k;
    m3 = c1 * k;
    m4 = (a8 * a0 - a6 * a2) * k;
    m5 = (a3 * a2 - a5 * a0) * k;
    m6 = c2 * k;
    m7 = (a6 * a1 - a7 * a0) * k;
    m8 = (a4 * a0 - a3 * a1) * k;
    return true;
}

void PerspectiveMatrix::translate(double dx, double dy) { concatenate(createTranslation(dx, dy)); }

void PerspectiveMatrix::scale(double sx, double sy) { concatenate(createScaling(sx, sy)); }

void PerspectiveMatrix::rotate(double angle) { concatenate(createRotation(angle)); }

bool PerspectiveMatrix::setSquareToQuad(const DoublePointBufferPtr& quad) {
    const DoublePointBuffer& q = *quad;
    if (!holdsFourPoints(q)) return false;
    const double* xs = q.x->data;
    const double* ys = q.y->data;
    const double x0 = xs[0], x1 = xs[1], x2 = xs[2], x3 = xs[3];
    const double y0 = ys[0], y1 = ys[1], y2 = ys[2], y3 = ys[3];
    const double sx = x0 - x1 + x2 - x3;
    const double sy = y0 - y1 + y2 - y3;
    if (sx == 0.0 && sy == 0.0) {
        m0 = x1 - x0;
        m1 = x2 - x1;
        m3 = y1 - y0;
        m4 = y2 - y1;
        m6 = 0.0;
        m7 = 0.0;
    } else {
        const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        const double den = dx1 * dy2 - dx2 * dy1;
        if (den == 0.0) {
            setZero();
            return false;
        }
        const double g = (sx * dy2 - dx2 * sy) / den;
        const double h = (dx1 * sy - dy1 * sx) / den;
        m0 = x1 - x0 + g * x1;
        m1 = x3 - x0 + h * x3;
        m3 = y1 - y0 + g * y1;
        m4 = y3 - y0 + h * y3;
        m6 = g;
        m7 = h;
    }
    m2 = x0;
    m5 = y0;
    m8 = 1.0;
    return true;
}

bool PerspectiveMatrix::setQuadToQuad(const DoublePointBufferPtr& src, const DoublePointBufferPtr& dst) {
    const PerspectiveMatrixPtr s(new PerspectiveMatrix());
    if (!s->setSquareToQuad(src)) return false;
    if (!s->invert()) return false;
    if (!setSquareToQuad(dst)) return false;
    concatenate(s);
    return true;
}

bool PerspectiveMatrix::setFromPoints(const DoublePointPtr& src1, const DoublePointPtr& dst1,
                                      const DoublePointPtr& src2, const DoublePointPtr& dst2,
                                      const DoublePointPtr& src3, const DoublePointPtr& dst3) {
    // A local fit, never referenced: the same algorithm without an allocation.
    AffineMatrix fit;
    if (!fit.setFromPoints(src1, dst1, src2, dst2, src3, dst3)) return false;
    double e[9];
    affineElements(fit, e);
    assign(e);
    return true;
}

TOLV_REGISTER_CLASS_AT_LOAD(PerspectiveMatrix)

}  // namespace com::kest::map::tarnel::geo
