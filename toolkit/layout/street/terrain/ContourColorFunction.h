#pragma once
// Draws two families of contour bands over another colour function: the colour is greyed by the
// summed weights, then ramps from darker to lighter within each band and jumps back at its edge.
#include "toolkit/layout/street/terrain/ColorFunction.h"

namespace com::kest::map::tarnel::layout::street::terrain {

TOLV_DECLARE_PTR(ContourColorFunction, java::lang::ObjectPtr);
class ContourColorFunction
    : public java::lang::Extends<ContourColorFunction, java::lang::Object, ColorFunction> {
    TOLV_CLASS(ContourColorFunction, "com.kest.map.tarnel.layout.street.terrain.ContourColorFunction", None)
public:
    explicit ContourColorFunction(const ColorFunctionPtr& wrapped) : base(wrapped) {}
    // Shares the base.
    ContourColorFunction(const ContourColorFunction&) = default;
    ~ContourColorFunction() override;

    virtual void setContours(float contourDistance, float contourWeight, float subContourDistance,
                             float subContourWeight);
    virtual void setContourEnabled(bool enabled);
    virtual void setSubContourEnabled(bool enabled);
    virtual bool isContourEnabled();
    virtual bool isSubContourEnabled();

    // The result is not clamped.
    void getColor(float elevation, const render::RenderColorPtr& out) override;

    ColorFunctionPtr base;
    float contourDistance = 0.0f;
    float contourWeight = 0.0f;
    bool contourEnabled = true;
    float subContourDistance = 0.0f;
    float subContourWeight = 0.0f;
    bool subContourEnabled = true;
};

}  // namespace com::kest::map::tarnel::layout::street::terrain
