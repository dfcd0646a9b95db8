#include "toolkit/feature/smd/SMDLoadRequest.h"

namespace com::kest::map::tarnel::feature::smd {

SMDLoadRequest::SMDLoadRequest(const geo::rtree::reader::SpatialIndexDataBufferReaderPtr& sectionTree,
                               std::int32_t start, std::int32_t end)
    : region(new geo::BoundingRegion()), tree(sectionTree), dataStart(start), dataEnd(end) {}

SMDLoadRequest::~SMDLoadRequest() = default;

TOLV_REGISTER_CLASS_AT_LOAD(SMDLoadRequest)

}  // namespace com::kest::map::tarnel::feature::smd
