#pragma once
// Breakpoints (scale value, width) with a logarithmic blend between neighbours and growth in
// proportion to the scale beyond the last one. The breakpoints are used in the order given.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/layout/street/width/WidthFunction.h"

namespace com::kest::map::tarnel::layout::street::width {

TOLV_DECLARE_PTR(WidthFunctionInterval, java::lang::ObjectPtr);
class WidthFunctionInterval
    : public java::lang::Extends<WidthFunctionInterval, java::lang::Object, WidthFunction> {
    TOLV_CLASS(WidthFunctionInterval, "com.kest.map.tarnel.layout.street.width.WidthFunctionInterval", None)
public:
    static constexpr std::int32_t kWeightCount = 512;

    // Keeps the array (x0, w0, x1, w1, ...): at least one pair, an even length. The copy shares it.
    // NullPointerException for null, IllegalArgumentException for an odd or empty array.
    explicit WidthFunctionInterval(const java::lang::DoubleArrayPtr& pairs);
    WidthFunctionInterval(const WidthFunctionInterval&) = default;
    ~WidthFunctionInterval() override;

    // Fills the weight table.
    static void initializeStatics();

    double getWidth(double x) override;

    // Entry i is log2(1 + i / 511); read only.
    static const java::lang::DoubleArrayPtr& getWeightTable() { return weightTable(); }

    java::lang::DoubleArrayPtr values;

private:
    TOLV_STATIC_FIELD(java::lang::DoubleArrayPtr, weightTable)
};

}  // namespace com::kest::map::tarnel::layout::street::width
