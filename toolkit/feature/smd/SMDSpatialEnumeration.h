#pragma once
// The window enumeration of one section load: the passing leaf entries of the section's tree,
// skipping the records whose feature the target collection already holds before their bytes are
// read. Ids are idBase + the record's file offset; the id filter works on file offsets.
//
// A record that cannot be read (a short file) throws: the load that reads it ends.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/geo/rtree/SpatialEnumerationDataBuffer.h"
#include "toolkit/geo/rtree/reader/SpatialEnumerationIntReader.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SMDSpatialEnumeration, geo::rtree::reader::SpatialEnumerationIntReaderPtr);
class SMDSpatialEnumeration
    : public java::lang::Extends<SMDSpatialEnumeration, geo::rtree::reader::SpatialEnumerationIntReader,
                                 geo::rtree::SpatialEnumerationDataBuffer> {
    TOLV_CLASS(SMDSpatialEnumeration, "com.kest.map.tarnel.feature.smd.SMDSpatialEnumeration", None)
public:
    SMDSpatialEnumeration(const java::lang::IntArrayPtr& window, std::int32_t width, std::int32_t height,
                          const java::lang::LongArrayPtr& offsets, const geo::rtree::reader::SpatialIndexIntReaderPtr& tree,
                          const FeatureCollectionPtr& target, std::int64_t base);
    SMDSpatialEnumeration(const SMDSpatialEnumeration&) = default;
    ~SMDSpatialEnumeration() override;

    using SpatialEnumerationIntReader::next;
    // The next record not yet held, its bytes at position 0 of buffer and its entry rectangle in
    // rectangle; its id, or -1 at the end.
    std::int64_t next(const util::DataBufferPtr& buffer, const geo::rtree::RectanglePtr& rectangle) override;

    util::io::DataReaderPtr dataReader;
    FeatureCollectionPtr collection;
    std::int64_t idBase;
};

}  // namespace com::kest::map::tarnel::feature::smd
