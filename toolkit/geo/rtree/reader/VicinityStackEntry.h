#pragma once
// A pending entry of a nearest-first walk, with the measure of its rectangle.
#include "toolkit/geo/rtree/reader/SpatialIndexIntReaderStackEntry.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

TOLV_DECLARE_PTR(VicinityStackEntry, SpatialIndexIntReaderStackEntryPtr);
class VicinityStackEntry : public java::lang::Extends<VicinityStackEntry, SpatialIndexIntReaderStackEntry> {
    TOLV_CLASS(VicinityStackEntry, "com.kest.map.tarnel.geo.rtree.reader.VicinityStackEntry", Default)
public:
    VicinityStackEntry() = default;
    VicinityStackEntry(const VicinityStackEntry&) = default;
    ~VicinityStackEntry() override;

    double distance = 0.0;
};

}  // namespace com::kest::map::tarnel::geo::rtree::reader
