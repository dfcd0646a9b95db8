#pragma once
// One refinement block of a feature-data section: its precision threshold, then the tree of its
// shape parts right behind it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/reader/SpatialIndexDataBufferReader.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RefineIndex, geo::rtree::reader::SpatialIndexDataBufferReaderPtr);
class RefineIndex : public java::lang::Extends<RefineIndex, geo::rtree::reader::SpatialIndexDataBufferReader> {
    TOLV_CLASS(RefineIndex, "com.kest.map.tarnel.feature.smd.RefineIndex", None)
public:
    // Reads the 8-byte little-endian threshold at the position and opens the tree behind it.
    RefineIndex(const util::io::DataReaderPtr& reader, std::int32_t position);
    RefineIndex(const RefineIndex&) = default;
    ~RefineIndex() override;

    double threshold = 0.0;
};

}  // namespace com::kest::map::tarnel::feature::smd
