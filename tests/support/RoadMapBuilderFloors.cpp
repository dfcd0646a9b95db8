// Floor-map additions of the road-map builder: ways between placed nodes.
#include "support/RoadMapBuilder.h"

namespace velmo::testsupport {

RoadMapBuilder& RoadMapBuilder::straight(const std::string& nodes, const std::string& attributes) {
    Row row = parseRow(nodes, attributes, false);
    addStraightSegments(row);
    rows_.push_back(std::move(row));
    return *this;
}

void RoadMapBuilder::addStraightSegments(const Row& row) {
    for (std::size_t k = 0; k + 1 < row.nodes.size(); ++k) {
        Segment s;
        s.from = row.nodes[k];
        s.to = row.nodes[k + 1];
        if (!row.shapes.empty()) s.shapeNodes = row.shapes[k];
        segments_.push_back(s);
    }
}

}  // namespace velmo::testsupport
