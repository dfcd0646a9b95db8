#pragma once
// A view transformation for the tests of the shared base: x' = a * x + b, y' = c * y + d and
// back, and point transforms that can be told to fail inside a given box (map units for the
// forward direction, pixels for the inverse one).
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"

namespace velmo::test {

class AffineTestTransformation;
using AffineTestTransformationPtr =
    ::tolv::base::java::lang::TypedPtr<AffineTestTransformation,
                                       ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr>;

class AffineTestTransformation
    : public ::tolv::base::java::lang::Extends<AffineTestTransformation,
                                               ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformation> {
    TOLV_CLASS(AffineTestTransformation, "velmo.test.AffineTestTransformation", Default)
    using Base = ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformation;
    using DrawPtr = ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
    using PointPtr = ::com::kest::map::tarnel::geo::DoublePointPtr;
    using BufferPtr = ::com::kest::map::tarnel::geo::DoublePointBufferPtr;
    using BoxPtr = ::com::kest::map::tarnel::geo::BoundingBoxPtr;

public:
    AffineTestTransformation() = default;
    AffineTestTransformation(double pa, double pb, double pc, double pd) : a(pa), b(pb), c(pc), d(pd) {}
    AffineTestTransformation(const AffineTestTransformation&) = default;

    using Base::inverseTransform;
    using Base::transform;

    bool transform(const PointPtr& p) override {
        if (failsIn(failForward, p)) return false;
        p->x = a * p->x + b;
        p->y = c * p->y + d;
        return true;
    }
    bool transform(const BufferPtr& buffer) override {
        bool ok = true;
        for (std::int32_t i = 0; i < buffer->size; ++i) {
            if (failsIn(failForward, buffer->x->data[i], buffer->y->data[i])) ok = false;
            buffer->x->data[i] = a * buffer->x->data[i] + b;
            buffer->y->data[i] = c * buffer->y->data[i] + d;
        }
        return ok;
    }
    bool inverseTransform(const PointPtr& p) override {
        if (failsIn(failInverse, p)) return false;
        p->x = (p->x - b) / a;
        p->y = (p->y - d) / c;
        return true;
    }
    void inverseTransform(const BufferPtr& buffer) override {
        for (std::int32_t i = 0; i < buffer->size; ++i) {
            buffer->x->data[i] = (buffer->x->data[i] - b) / a;
            buffer->y->data[i] = (buffer->y->data[i] - d) / c;
        }
    }
    // One output width per unit of fx, in the direction of x.
    void pan(double fx, double fy) override {
        setPosition(position->x + fx * targetBox->width / a, position->y + fy * targetBox->height / c);
    }
    double computePixelsPerUnit() override { return a; }
    void copyFrom(const DrawPtr& other) override {
        Base::copyFrom(other);
        const auto* o = static_cast<const AffineTestTransformation*>(other.get());
        a = o->a;
        b = o->b;
        c = o->c;
        d = o->d;
        failForward = o->failForward;
        failInverse = o->failInverse;
    }

    double a = 1.0;
    double b = 0.0;
    double c = 1.0;
    double d = 0.0;
    // Points inside (edges inclusive) fail; null boxes fail nothing.
    BoxPtr failForward;
    BoxPtr failInverse;

private:
    static bool failsIn(const BoxPtr& box, double x, double y) { return !box.isNull() && box->contains(x, y); }
    static bool failsIn(const BoxPtr& box, const PointPtr& p) { return failsIn(box, p->x, p->y); }
};

}  // namespace velmo::test
