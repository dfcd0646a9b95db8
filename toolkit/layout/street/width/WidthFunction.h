#pragma once
// A width in pixels as a function of the map scale, so that lines grow as the user zooms in.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::layout::street::width {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(WidthFunction);
class WidthFunction : public java::lang::InterfaceExtends<WidthFunction> {
    TOLV_INTERFACE(WidthFunction, "com.kest.map.tarnel.layout.street.width.WidthFunction")
public:
    // The width at the scale value x. Implementing classes provide it; this one throws
    // "NOT IMPLEMENTED".
    virtual double getWidth(double x);
};

}  // namespace com::kest::map::tarnel::layout::street::width
