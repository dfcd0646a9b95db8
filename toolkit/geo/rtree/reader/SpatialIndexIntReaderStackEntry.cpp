#include "toolkit/geo/rtree/reader/SpatialIndexIntReaderStackEntry.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

SpatialIndexIntReaderStackEntry::~SpatialIndexIntReaderStackEntry() = default;

TOLV_REGISTER_CLASS_AT_LOAD(SpatialIndexIntReaderStackEntry)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
