#pragma once
// The cursor over the areas of the tiles a search visits: the area record, its name list, its
// outline's node records (kind 4) and each node's shape points (kind 10).
#include <cstdint>

#include "engine/access/ElementCursor.h"

namespace com::kest::quor::access {

class AreaCursor : public ElementCursor {
public:
    AreaCursor() : ElementCursor(1, 5) {}

    AreaCursor& operator++() {
        ElementCursor::operator++();
        return *this;
    }

    // The node records of the current area; currentNode 0 when there are no more.
    void firstNode();
    void nextNode();
    // The current node's shape points, the first relative to from; currentPoint 0 at the end.
    void firstShapePoint(const Position& from);
    void nextShapePoint();
    // The current node's point list is stored and present in the tile.
    bool hasShapePoints() { return currentNode != 0 && entryAddress(10, pointListNumber) != 0; }
    // Moves over the following area record without decoding its fields, counting it as
    // nextElement does.
    void skipElement();

    std::uint32_t elementNumber() const { return elementNumber_; }

    std::uint32_t currentNode = 0;
    std::uint32_t nextNodeAddress = 0;
    Position destination{kAbsentCoordinate, kAbsentCoordinate};
    DeltaWidths nodeWidths;
    std::int32_t pointListNumber = -1;
    ShapePointState shape;

private:
    void readRecord(bool first) override;
    void readNode(std::uint32_t at, bool first);

    std::uint32_t pointLists_ = 0;
};

}  // namespace com::kest::quor::access
