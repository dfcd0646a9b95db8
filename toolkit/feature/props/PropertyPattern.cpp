#include "toolkit/feature/props/PropertyPattern.h"

namespace com::kest::map::tarnel::feature::props {

PropertyPattern::~PropertyPattern() = default;

void PropertyPattern::set(const PropertyPatternPtr& other) {
    name = other->name;
    value = other->value;
}

TOLV_REGISTER_CLASS_AT_LOAD(PropertyPattern)

}  // namespace com::kest::map::tarnel::feature::props
