#include "toolkit/geo/rtree/reader/VicinityStackEntry.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

VicinityStackEntry::~VicinityStackEntry() = default;

TOLV_REGISTER_CLASS_AT_LOAD(VicinityStackEntry)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
