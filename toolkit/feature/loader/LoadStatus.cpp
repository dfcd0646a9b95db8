#include "toolkit/feature/loader/LoadStatus.h"

namespace com::kest::map::tarnel::feature::loader {

LoadStatus::~LoadStatus() = default;

TOLV_REGISTER_CLASS_AT_LOAD(LoadStatus)

}  // namespace com::kest::map::tarnel::feature::loader
