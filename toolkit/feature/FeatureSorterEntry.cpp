#include "toolkit/feature/FeatureSorterEntry.h"

namespace com::kest::map::tarnel::feature {

FeatureSorterEntry::~FeatureSorterEntry() = default;

TOLV_REGISTER_CLASS_AT_LOAD(FeatureSorterEntry)

}  // namespace com::kest::map::tarnel::feature
