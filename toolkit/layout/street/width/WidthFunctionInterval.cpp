#include "toolkit/layout/street/width/WidthFunctionInterval.h"

#include "base/Saturate.h"
#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Math.h"

namespace com::kest::map::tarnel::layout::street::width {

namespace lang = java::lang;

namespace {

const lang::DoubleArrayPtr& pairsOf(const lang::DoubleArrayPtr& values) {
    ::com::kest::sdf::util::nonNull(values);
    if (values->length < 2 || values->length % 2 != 0)
        throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
    return values;
}

}  // namespace

WidthFunctionInterval::WidthFunctionInterval(const lang::DoubleArrayPtr& pairs) : values(pairsOf(pairs)) {}

WidthFunctionInterval::~WidthFunctionInterval() = default;

void WidthFunctionInterval::initializeStatics() {
    const lang::DoubleArrayPtr t(new lang::DoubleArray(kWeightCount));
    const double invLn2 = 1.0 / lang::Math::log(2.0);
    for (std::int32_t i = 0; i < kWeightCount; ++i)
        t->data[i] = invLn2 * lang::Math::log(1.0 + static_cast<double>(i) * (1.0 / 511.0));
    weightTable() = t;
}

double WidthFunctionInterval::getWidth(double x) {
    const double* v = values->data;
    const std::int32_t n = values->length;
    std::int32_t k = 0;
    while (k < n && !(v[k] >= x)) k += 2;
    if (k == 0) return v[1];
    if (k >= n) {
        const double lastX = v[n - 2];
        // Beyond a last breakpoint at 0 or below the proportion means nothing: keep its width.
        if (!(lastX > 0.0)) return v[n - 1];
        return v[n - 1] * x / lastX;
    }
    const double t = (x - v[k - 2]) / (v[k] - v[k - 2]);
    // For numbers t lies in (0, 1]; the clamp keeps a NaN or an unordered table inside the weights.
    std::int32_t i = ::com::kest::base::saturatingCast<std::int32_t>(t * 511.0);
    if (i < 0) i = 0;
    if (i > kWeightCount - 1) i = kWeightCount - 1;
    const double f = weightTable()->data[i];
    return (1.0 - f) * v[k - 1] + f * v[k + 1];
}

TOLV_REGISTER_CLASS_AT_LOAD(WidthFunctionInterval)

}  // namespace com::kest::map::tarnel::layout::street::width
