#pragma once
// Makes the width function of a width text: numbers separated by runs of blanks, commas and
// colons. No number is a constant 1, one number a constant, more numbers breakpoint pairs (an
// odd last number is dropped). Numbers are read by their leading digits, 0 without any.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/width/WidthFunction.h"

namespace com::kest::map::tarnel::layout::street::width {

TOLV_DECLARE_PTR(WidthFunctionFactory, java::lang::ObjectPtr);
class WidthFunctionFactory : public java::lang::Extends<WidthFunctionFactory, java::lang::Object> {
    TOLV_CLASS(WidthFunctionFactory, "com.kest.map.tarnel.layout.street.width.WidthFunctionFactory", Default)
public:
    WidthFunctionFactory() = default;
    WidthFunctionFactory(const WidthFunctionFactory&) = default;
    ~WidthFunctionFactory() override;

    // NullPointerException for null.
    static WidthFunctionPtr create(const java::lang::StringPtr& text);

    static const java::lang::StringPtr& getDelimiters() { return DELIMITERS(); }

private:
    TOLV_STATIC_FIELD(const java::lang::StringPtr, DELIMITERS, java::lang::String::fromUTF8("\t\n\r\f ,:"))
};

}  // namespace com::kest::map::tarnel::layout::street::width
