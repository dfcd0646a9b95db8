#pragma once
// One width at every scale.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/width/WidthFunction.h"

namespace com::kest::map::tarnel::layout::street::width {

TOLV_DECLARE_PTR(WidthFunctionConstant, java::lang::ObjectPtr);
class WidthFunctionConstant
    : public java::lang::Extends<WidthFunctionConstant, java::lang::Object, WidthFunction> {
    TOLV_CLASS(WidthFunctionConstant, "com.kest.map.tarnel.layout.street.width.WidthFunctionConstant", None)
public:
    explicit WidthFunctionConstant(double w) : width(w) {}
    WidthFunctionConstant(const WidthFunctionConstant&) = default;
    ~WidthFunctionConstant() override;

    double getWidth(double x) override;

    double width;
};

}  // namespace com::kest::map::tarnel::layout::street::width
