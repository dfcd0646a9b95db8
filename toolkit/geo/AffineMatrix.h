#pragma once
// A 2x3 affine transformation: (x, y) maps to (m0 x + m1 y + m2, m3 x + m4 y + m5). Every
// composing operation multiplies on the right (the operand acts first on points). Equality is
// identity.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(AffineMatrix, java::lang::ObjectPtr);
class AffineMatrix : public java::lang::Extends<AffineMatrix, java::lang::Object> {
    TOLV_CLASS(AffineMatrix, "com.kest.map.tarnel.geo.AffineMatrix", Default)
public:
    // The identity.
    AffineMatrix() = default;
    AffineMatrix(double a0, double a1, double a2, double a3, double a4, double a5)
        : m0(a0), m1(a1), m2(a2), m3(a3), m4(a4), m5(a5) {}
    AffineMatrix(const AffineMatrix&) = default;
    ~AffineMatrix() override;

    // "[m0, m1, m2\n m3, m4, m5]".
    java::lang::StringPtr toString() override;

    virtual void setIdentity();
    virtual void set(const AffineMatrixPtr& other);
    // this := this x other.
    virtual void concatenate(const AffineMatrixPtr& other);
    // No guard: a singular matrix gives non-finite elements.
    virtual AffineMatrixPtr createInverse();
    virtual void translate(double dx, double dy);
    virtual void scale(double sx, double sy);
    // Rotation by angle about (x, y): translate (x, y), rotate, translate (-x, -y).
    virtual void rotate(double angle, double px, double py);
    virtual void rotate(double angle);
    // The affine map taking each src point to its dst point; false, leaving the matrix as it
    // was, when the source points are collinear (determinant exactly 0).
    virtual bool setFromPoints(const DoublePointPtr& src1, const DoublePointPtr& dst1, const DoublePointPtr& src2,
                               const DoublePointPtr& dst2, const DoublePointPtr& src3, const DoublePointPtr& dst3);
    // The mean length of the two rows' linear parts.
    virtual double getScale();

    void transform(const DoublePointPtr& p) const;
    // Points 0 .. size - 1 in place. ArrayIndexOutOfBoundsException, before any point changes,
    // when size exceeds the arrays.
    void transform(const DoublePointBufferPtr& buffer) const;
    // The box of the images of the corners (x, y) and (x + width, y + height) only: exact for
    // translation and scaling.
    void transform(const BoundingBoxPtr& box) const;

    double m0 = 1.0;
    double m1 = 0.0;
    double m2 = 0.0;
    double m3 = 0.0;
    double m4 = 1.0;
    double m5 = 0.0;
};

}  // namespace com::kest::map::tarnel::geo
