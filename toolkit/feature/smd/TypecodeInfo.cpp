#include "toolkit/feature/smd/TypecodeInfo.h"

namespace com::kest::map::tarnel::feature::smd {

TypecodeInfo::~TypecodeInfo() = default;

TOLV_REGISTER_CLASS_AT_LOAD(TypecodeInfo)

}  // namespace com::kest::map::tarnel::feature::smd
