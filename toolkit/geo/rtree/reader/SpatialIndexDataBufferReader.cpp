#include "toolkit/geo/rtree/reader/SpatialIndexDataBufferReader.h"

#include "toolkit/geo/rtree/reader/SpatialEnumerationDataBufferReader.h"
#include "toolkit/geo/rtree/reader/VicinityEnumerationDataBufferReader.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

namespace lang = java::lang;

SpatialIndexDataBufferReader::SpatialIndexDataBufferReader(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader,
                                                           std::int32_t root) {
    open(reader, root);
}

SpatialIndexDataBufferReader::~SpatialIndexDataBufferReader() = default;

bool SpatialIndexDataBufferReader::leafValuesAreLengths() const { return true; }

SpatialEnumerationDataBufferPtr SpatialIndexDataBufferReader::getSpatialEnumeration(const lang::IntArrayPtr& rectangles,
                                                                                    std::int32_t minWidth,
                                                                                    std::int32_t minHeight,
                                                                                    const lang::LongArrayPtr& ids) {
    return SpatialEnumerationDataBufferPtr(
        new SpatialEnumerationDataBufferReader(rectangles, minWidth, minHeight, ids, SpatialIndexIntReaderPtr(this)));
}

void SpatialIndexDataBufferReader::insert(const RectanglePtr&, const ::com::kest::map::tarnel::util::DataBufferPtr&) {
    throwReadOnly();
}

VicinityEnumerationDataBufferPtr SpatialIndexDataBufferReader::dataBufferVicinityEnumeration(
    const VicinityMeasureRectPtr& measure) {
    return VicinityEnumerationDataBufferPtr(new VicinityEnumerationDataBufferReader(measure, SpatialIndexIntReaderPtr(this)));
}

SpatialEnumerationDataBufferPtr SpatialIndexDataBufferReader::dataBufferSpatialEnumeration(
    const lang::IntArrayPtr& rectangles, std::int32_t minWidth, std::int32_t minHeight) {
    return SpatialEnumerationDataBufferPtr(
        new SpatialEnumerationDataBufferReader(rectangles, minWidth, minHeight, SpatialIndexIntReaderPtr(this)));
}

TOLV_REGISTER_CLASS_AT_LOAD(SpatialIndexDataBufferReader)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
