#include "toolkit/geo/rtree/reader/SpatialIndexIntReaderNode.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

namespace lang = java::lang;

SpatialIndexIntReaderNode::SpatialIndexIntReaderNode(std::int32_t n)
    : count(n), x1(new lang::IntArray(n)), y1(new lang::IntArray(n)), x2(new lang::IntArray(n)),
      y2(new lang::IntArray(n)), values(new lang::IntArray(n)) {}

SpatialIndexIntReaderNode::~SpatialIndexIntReaderNode() = default;

TOLV_REGISTER_CLASS_AT_LOAD(SpatialIndexIntReaderNode)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
