#pragma once
// Linear interpolation between colour stops read from text: elevation, red, green, blue per stop.
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/terrain/ColorFunction.h"

namespace com::kest::map::tarnel::layout::street::terrain {

TOLV_DECLARE_PTR(GradientColorFunction, java::lang::ObjectPtr);
class GradientColorFunction
    : public java::lang::Extends<GradientColorFunction, java::lang::Object, ColorFunction> {
    TOLV_CLASS(GradientColorFunction, "com.kest.map.tarnel.layout.street.terrain.GradientColorFunction", Default)
public:
    GradientColorFunction() = default;
    // Shares both arrays with the source.
    GradientColorFunction(const GradientColorFunction&) = default;
    ~GradientColorFunction() override;

    // Numbers separated by blanks, colons, commas or newlines, four per stop; a trailing
    // incomplete group is ignored. A component without "." is on the scale 0..255, one with a
    // "." a fraction; both are clamped to 0..1. A null text changes nothing.
    virtual void setGradient(const java::lang::StringPtr& text);

    // With no stops the colour is left unchanged.
    void getColor(float elevation, const render::RenderColorPtr& out) override;

    java::lang::FloatArrayPtr elevations;
    java::lang::FloatArrayPtr colors;
};

}  // namespace com::kest::map::tarnel::layout::street::terrain
