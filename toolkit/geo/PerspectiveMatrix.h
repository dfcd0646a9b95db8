#pragma once
// A projective transformation of the plane, rows (m0 m1 m2), (m3 m4 m5), (m6 m7 m8) acting on
// (x, y, 1) with a homogeneous divide. concatenate multiplies on the right (the operand acts
// first), preConcatenate on the left. Equal by value; the hash code stays Object's.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/AffineMatrix.h"

namespace com::kest::map::tarnel::geo {

TOLV_DECLARE_PTR(PerspectiveMatrix, java::lang::ObjectPtr);
class PerspectiveMatrix : public java::lang::Extends<PerspectiveMatrix, java::lang::Object> {
    TOLV_CLASS(PerspectiveMatrix, "com.kest.map.tarnel.geo.PerspectiveMatrix", Default)
public:
    // The identity.
    PerspectiveMatrix() = default;
    // The identity, then set (other).
    explicit PerspectiveMatrix(const PerspectiveMatrixPtr& other);
    PerspectiveMatrix(const PerspectiveMatrix&) = default;
    ~PerspectiveMatrix() override;

    static PerspectiveMatrixPtr createTranslation(double dx, double dy);
    static PerspectiveMatrixPtr createScaling(double sx, double sy);
    static PerspectiveMatrixPtr createRotation(double angle);

    // Another PerspectiveMatrix (or derived) with all nine elements equal (==).
    bool equals(const java::lang::ObjectPtr& other) override;
    // "[m0, m1, m2,\n m3, m4, m5,\n m6, m7, m8]".
    java::lang::StringPtr toString() override;

    virtual void setIdentity();
    // m0 .. m5 from a, third row (0, 0, 1).
    virtual void set(const AffineMatrixPtr& a);
    virtual void set(const PerspectiveMatrixPtr& other);
    // Exact comparisons of the third row with (0, 0, 1).
    virtual bool isAffine();
    // The box of the four transformed corners.
    virtual void transform(const BoundingBoxPtr& box);
    // Points start .. start + count - 1 in place; the buffer's size is not consulted.
    // ArrayIndexOutOfBoundsException, before any point changes, for a range outside the arrays.
    virtual void transform(const DoublePointBufferPtr& buffer, std::int32_t start, std::int32_t count);
    // Points 0 .. size - 1.
    virtual void transform(const DoublePointBufferPtr& buffer);
    virtual void transform(const DoublePointPtr& p);
    virtual void concatenate(const AffineMatrixPtr& a);
    virtual void concatenate(const PerspectiveMatrixPtr& g);
    virtual void preConcatenate(const AffineMatrixPtr& a);
    virtual void preConcatenate(const PerspectiveMatrixPtr& g);
    // In place; false and all elements 0 when the determinant is exactly 0.
    virtual bool invert();
    virtual void translate(double dx, double dy);
    virtual void scale(double sx, double sy);
    virtual void rotate(double angle);
    // Maps the unit square's corners (0, 0), (1, 0), (1, 1), (0, 1) onto the quad's points 0 .. 3.
    // False and all elements 0 for a degenerate quad; false and unchanged for arrays of fewer
    // than four points.
    virtual bool setSquareToQuad(const DoublePointBufferPtr& quad);
    // Maps the first four points of src onto those of dst.
    virtual bool setQuadToQuad(const DoublePointBufferPtr& src, const DoublePointBufferPtr& dst);
    // The affine map of three point pairs; false and unchanged for collinear source points.
    virtual bool setFromPoints(const DoublePointPtr& src1, const DoublePointPtr& dst1, const DoublePointPtr& src2,
                               const DoublePointPtr& dst2, const DoublePointPtr& src3, const DoublePointPtr& dst3);

    double m0 = 1.0;
    double m1 = 0.0;
    double m2 = 0.0;
    double m3 = 0.0;
    double m4 = 1.0;
    double m5 = 0.0;
    double m6 = 0.0;
    double m7 = 0.0;
    double m8 = 1.0;

private:
    // this := a x b over the nine elements each.
    void setProduct(const double (&a)[9], const double (&b)[9]);
    void elements(double (&out)[9]) const;
    void assign(const double (&e)[9]);
    void setZero();
};

}  // namespace com::kest::map::tarnel::geo
