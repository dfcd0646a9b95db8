#pragma once
// Maps an elevation to a colour, so that the terrain layer can fill its table of colours per
// height code.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::street::terrain {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(ColorFunction);
class ColorFunction : public java::lang::InterfaceExtends<ColorFunction> {
    TOLV_INTERFACE(ColorFunction, "com.kest.map.tarnel.layout.street.terrain.ColorFunction")
public:
    // Sets red, green and blue of out for the elevation; alpha stays as it is. Implementing
    // classes provide it; this one throws "NOT IMPLEMENTED".
    virtual void getColor(float elevation, const render::RenderColorPtr& out);
};

}  // namespace com::kest::map::tarnel::layout::street::terrain
