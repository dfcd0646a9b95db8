#pragma once
// The query state of one feature-data section of a map file: made when the sections are read,
// reset and filled for every load.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/feature/smd/RefineIndex.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/rtree/reader/SpatialIndexDataBufferReader.h"

namespace com::kest::map::tarnel::feature::smd {

TOLV_DECLARE_PTR(SMDLoadRequest, java::lang::ObjectPtr);
class SMDLoadRequest : public java::lang::Extends<SMDLoadRequest, java::lang::Object> {
    TOLV_CLASS(SMDLoadRequest, "com.kest.map.tarnel.feature.smd.SMDLoadRequest", None)
public:
    using RefineIndexes = java::lang::TypedObjectArray<RefineIndexPtr>;
    using RefineIndexesPtr = java::lang::TypedObjectArrayPtr<RefineIndexPtr>;

    SMDLoadRequest(const geo::rtree::reader::SpatialIndexDataBufferReaderPtr& sectionTree, std::int32_t start,
                   std::int32_t end);
    // Shares the references, copies the numbers.
    SMDLoadRequest(const SMDLoadRequest&) = default;
    ~SMDLoadRequest() override;

    bool active = false;
    geo::BoundingRegionPtr region;
    java::lang::LongArrayPtr ids;
    std::int32_t minWidth = java::lang::Integer::MAX_VALUE;
    std::int32_t minHeight = java::lang::Integer::MAX_VALUE;
    double maxPrecision = 0.0;
    geo::rtree::reader::SpatialIndexDataBufferReaderPtr tree;
    RefineIndexesPtr refineIndexes;
    std::int32_t singleTypeIndex = -1;
    std::int32_t dataStart;
    std::int32_t dataEnd;
};

}  // namespace com::kest::map::tarnel::feature::smd
