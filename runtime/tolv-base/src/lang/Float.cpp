#include "tolv/base/java/lang/Float.h"

#include "base/Saturate.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

using com::kest::base::saturatingCast;

Float::~Float() = default;

std::int32_t Float::hashCode() { return floatToIntBits(value_); }

bool Float::equals(const ObjectPtr& other) {
    return instanceOf(other, classInfo().get()) &&
           floatToIntBits(static_cast<Float*>(other.get())->floatValue()) == floatToIntBits(value_);
}

StringPtr Float::toString() { return String::valueOf(value_); }

std::int32_t Float::intValue() { return saturatingCast<std::int32_t>(value_); }
std::int64_t Float::longValue() { return saturatingCast<std::int64_t>(value_); }
float Float::floatValue() { return value_; }
double Float::doubleValue() { return value_; }
std::int8_t Float::byteValue() { return static_cast<std::int8_t>(intValue()); }
std::int16_t Float::shortValue() { return static_cast<std::int16_t>(intValue()); }
bool Float::isNaN() { return isNaN(value_); }
bool Float::isInfinite() { return isInfinite(value_); }

StringPtr Float::toString(float f) { return Double::toString(f); }

float Float::parseFloat(const StringPtr& s) { return static_cast<float>(Double::parseDouble(s)); }

float Float::parseFloat(std::u16string_view units) { return static_cast<float>(Double::parseDouble(units)); }

FloatPtr Float::valueOf(const StringPtr& s) { return FloatPtr(new Float(parseFloat(s))); }

std::int32_t Float::floatToIntBits(float f) noexcept { return std::bit_cast<std::int32_t>(f); }

float Float::intBitsToFloat(std::int32_t bits) noexcept { return std::bit_cast<float>(bits); }

TOLV_REGISTER_CLASS_AT_LOAD(Float)

}  // namespace tolv::base::java::lang
