#include "tolv/base/java/lang/Boolean.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

Boolean::~Boolean() = default;

std::int32_t Boolean::hashCode() { return value_ ? 1231 : 1237; }

bool Boolean::equals(const ObjectPtr& other) {
    return instanceOf(other, classInfo().get()) && static_cast<Boolean*>(other.get())->booleanValue() == value_;
}

StringPtr Boolean::toString() { return toString(value_); }

bool Boolean::booleanValue() { return value_; }

StringPtr Boolean::toString(bool b) { return String::fromUTF8(b ? "true" : "false"); }

TOLV_REGISTER_CLASS_AT_LOAD(Boolean)

}  // namespace tolv::base::java::lang
