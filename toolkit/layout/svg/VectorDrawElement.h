#pragma once
// One element of a vector drawing: a geometry in the drawing's units with its outline width, fill
// rule and the two colours; a null colour means that part is not drawn.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::svg {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(VectorDrawElement, ::com::kest::map::tarnel::geo::DoubleGeometryPtr);
class VectorDrawElement : public java::lang::Extends<VectorDrawElement, ::com::kest::map::tarnel::geo::DoubleGeometry> {
    TOLV_CLASS(VectorDrawElement, "com.kest.map.tarnel.layout.svg.VectorDrawElement", Default)
public:
    VectorDrawElement() = default;
    // Shares the geometry's arrays and the two colours.
    VectorDrawElement(const VectorDrawElement&) = default;
    ~VectorDrawElement() override;

    double strokeWidth = 1.0;
    // The values of RenderEngine::setFillRule: 0 even-odd, 1 non-zero.
    std::int32_t fillRule = 0;
    ::com::kest::map::tarnel::render::RenderColorPtr strokeColor;
    ::com::kest::map::tarnel::render::RenderColorPtr fillColor;
};

}  // namespace com::kest::map::tarnel::layout::svg
