#include "toolkit/feature/smd/SMDSpatialEnumeration.h"

#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/geo/rtree/reader/ReadFailure.h"

namespace com::kest::map::tarnel::feature::smd {

SMDSpatialEnumeration::SMDSpatialEnumeration(const java::lang::IntArrayPtr& window, std::int32_t width,
                                             std::int32_t height, const java::lang::LongArrayPtr& offsets,
                                             const geo::rtree::reader::SpatialIndexIntReaderPtr& tree,
                                             const FeatureCollectionPtr& target, std::int64_t base)
    : Extends(window, width, height, offsets, tree), dataReader(tree->dataReader), collection(target), idBase(base) {}

SMDSpatialEnumeration::~SMDSpatialEnumeration() = default;

std::int64_t SMDSpatialEnumeration::next(const util::DataBufferPtr& buffer, const geo::rtree::RectanglePtr& rectangle) {
    for (;;) {
        const geo::rtree::reader::SpatialIndexIntReaderStackEntryPtr e = nextEntry(rectangle);
        if (e.isNull()) return -1;
        const std::int64_t id = idBase + e->offset;
        if (!collection.isNull() && !collection->getFeature(id).isNull()) continue;
        geo::rtree::reader::loadDataBlock(dataReader, *e, buffer);
        return id;
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(SMDSpatialEnumeration)

}  // namespace com::kest::map::tarnel::feature::smd
