#pragma once
// A linear view whose scale is set by hand: pixels per unit and pixels per metre are fixed
// numbers, and density, magnification, zoom factor and detail are applied through the view's own
// setters, so ppu, scaledPpu and detailPpu follow from known values.
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace velmo::test {

class FixedScaleTransformation;
using FixedScaleTransformationPtr = ::tolv::base::java::lang::TypedPtr<
    FixedScaleTransformation, ::com::kest::map::tarnel::layout::street::transform::LinearPointTransformationPtr>;

class FixedScaleTransformation
    : public ::tolv::base::java::lang::Extends<FixedScaleTransformation,
                                               ::com::kest::map::tarnel::layout::street::transform::LinearPointTransformation> {
    TOLV_CLASS(FixedScaleTransformation, "velmo.test.FixedScaleTransformation", None)
public:
    struct Scale {
        double ppu = 1.0;
        double density = 1.0;
        double magnification = 1.0;
        double zoomFactor = 1.0;
        double detail = 1.0;
        double pixelsPerMeter = 1.0;
    };

    explicit FixedScaleTransformation(const Scale& s) { set(s); }
    FixedScaleTransformation(const FixedScaleTransformation&) = default;

    void set(const Scale& s) {
        fixedPpu = s.ppu;
        fixedPixelsPerMeter = s.pixelsPerMeter;
        setDensity(s.density);
        setDetail(s.detail);
        setMagnification(s.magnification, s.zoomFactor);
    }

    double computePixelsPerUnit() override { return fixedPpu; }
    double getPixelsPerMeter() override { return fixedPixelsPerMeter; }

private:
    double fixedPpu = 1.0;
    double fixedPixelsPerMeter = 1.0;
};

}  // namespace velmo::test
