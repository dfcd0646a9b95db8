#include "toolkit/feature/props/PropertySet.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::props {

PropertySet::~PropertySet() = default;

java::lang::ObjectPtr PropertySet::getProperty(const java::lang::StringPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(PropertySet)

}  // namespace com::kest::map::tarnel::feature::props
