#include "toolkit/feature/smd/PropertyInfo.h"

namespace com::kest::map::tarnel::feature::smd {

PropertyInfo::~PropertyInfo() = default;

TOLV_REGISTER_CLASS_AT_LOAD(PropertyInfo)

}  // namespace com::kest::map::tarnel::feature::smd
