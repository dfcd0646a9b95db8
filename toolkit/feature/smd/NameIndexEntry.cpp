#include "toolkit/feature/smd/NameIndexEntry.h"

namespace com::kest::map::tarnel::feature::smd {

NameIndexEntry::~NameIndexEntry() = default;

TOLV_REGISTER_CLASS_AT_LOAD(NameIndexEntry)

}  // namespace com::kest::map::tarnel::feature::smd
