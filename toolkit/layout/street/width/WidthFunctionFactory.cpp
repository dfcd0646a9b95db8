#include "toolkit/layout/street/width/WidthFunctionFactory.h"

#include <cstdint>

#include "sdf/util/ArgumentChecks.h"
#include "sdf/util/PooledTokenizer.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/layout/street/width/WidthFunctionConstant.h"
#include "toolkit/layout/street/width/WidthFunctionInterval.h"

namespace com::kest::map::tarnel::layout::street::width {

namespace lang = java::lang;
using ::com::kest::sdf::util::PooledTokenizer;

WidthFunctionFactory::~WidthFunctionFactory() = default;

WidthFunctionPtr WidthFunctionFactory::create(const lang::StringPtr& text) {
    ::com::kest::sdf::util::nonNull(text);
    PooledTokenizer tokens;
    tokens->reset(text, DELIMITERS());
    const std::int32_t n = tokens->countTokens();
    if (n == 0) return WidthFunctionPtr(new WidthFunctionConstant(1.0));
    if (n == 1) return WidthFunctionPtr(new WidthFunctionConstant(lang::Double::parseDouble(tokens->nextToken())));
    const lang::DoubleArrayPtr values(new lang::DoubleArray(n / 2 * 2));
    for (std::int32_t i = 0; i < values->length; ++i) values->data[i] = lang::Double::parseDouble(tokens->nextToken());
    return WidthFunctionPtr(new WidthFunctionInterval(values));
}

TOLV_REGISTER_CLASS_AT_LOAD(WidthFunctionFactory)

}  // namespace com::kest::map::tarnel::layout::street::width
