#include "toolkit/feature/names/CoordinateText.h"

#include <charconv>
#include <cmath>

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::names {

namespace lang = ::tolv::base::java::lang;

void appendCoordinate(const lang::StringBufferPtr& sb, double value) {
    if (!std::isfinite(value)) {
        sb->append(lang::Double::toString(value));
        return;
    }
    // The largest double has 309 integer digits.
    char digits[330];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, 6);
    sb->append(lang::String::create(std::string(digits, r.ptr)));
}

}  // namespace com::kest::map::tarnel::feature::names
