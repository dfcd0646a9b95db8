#pragma once
// The cursor over the edges of the tiles a search visits: the record, its name list and stored
// bounding box (kind 6), its node records (kind 7) with their name lists (kind 11) and shape
// points (kind 12).
#include <cstdint>

#include "engine/access/ElementCursor.h"

namespace com::kest::quor::access {

class EdgeCursor : public ElementCursor {
public:
    EdgeCursor() : ElementCursor(2, 8) {}

    EdgeCursor& operator++() {
        ElementCursor::operator++();
        return *this;
    }

    // The node records of the current edge; currentNode 0 when there are no more.
    void firstNode();
    void nextNode();
    // The stored box of the current edge into boxMin and boxMax; boxAddress 0 when it has none.
    void readBoundingBox();
    // The current node's name list.
    void firstNodeName();
    void nextNodeName();
    // The current node's shape points, the first relative to from; currentPoint 0 at the end.
    void firstShapePoint(const Position& from);
    void nextShapePoint();
    // The current node's point list is stored and present in the tile.
    bool hasShapePoints() { return currentNode != 0 && entryAddress(12, pointListNumber) != 0; }

    std::uint32_t elementNumber() const { return elementNumber_; }
    // The edge-box and name-list counters as they stood before the current element was read.
    std::uint32_t boxesBefore() const { return boxes_ - (bbNumber >= 0 ? 1u : 0u); }
    std::uint32_t nameListsBefore() const { return nameLists_ - (nameListNumber >= 0 ? 1u : 0u); }

    // Moves over the following edge entry without decoding it, counting its element, box and
    // name-list numbers as nextElement does.
    void skipElement();
    // The size of one entry of the tile's edge list, which has entries of one size: the fields
    // exactly as the entry reader takes them.
    std::uint32_t entryBits() const;
    // The number of edge elements of the tile (decoding its lists up to the edges).
    std::uint32_t elementCount();
    // The element whose node chain starts at or before the bit address; the last one when none
    // starts after it. Below elementCount, or 0 for a tile without edges.
    std::uint32_t elementOfRecordAddress(std::uint32_t a);
    // Decodes entry e directly, its box and name-list numbers continuing from the counters; false,
    // with no current element, when the tile has no entry e.
    bool seekElement(std::uint32_t e, std::uint32_t boxCounter, std::uint32_t nameListCounter);
    // Extends the box by the current element: its stored box, else its start and node positions.
    void extendByElement(BoundingBoxRegion& into);

    // What reading an element's entry leaves in the cursor, and what reading one of its node
    // records leaves: put back, the cursor stands on that element and record exactly as if it had
    // read them, in the same tile.
    struct ElementState {
        std::uint32_t current = 0;
        std::uint32_t next = 0;
        Position start{kAbsentCoordinate, kAbsentCoordinate};
        std::int32_t typeIndex = -1;
        std::int32_t nameListNumber = -1;
        std::int32_t bbNumber = -1;
        std::uint32_t elementNumber = 0;
        std::uint32_t nameLists = 0;
        std::uint32_t boxes = 0;
        std::uint8_t oneWay = 0;
    };
    struct NodeState {
        std::uint32_t currentNode = 0;
        std::uint32_t nextNodeAddress = 0;
        Position destination{kAbsentCoordinate, kAbsentCoordinate};
        std::int32_t lengthDimension = -1;
        std::int32_t lengthValue = -1;
        // The node-name and point-list counters after the record; its own lists are the last
        // numbers counted when it has them.
        std::uint32_t nodeNameLists = 0;
        std::uint32_t pointLists = 0;
        std::uint8_t widthX = 0;
        std::uint8_t widthY = 0;
        // reverse, routing, has node names, has a point list: bits 0 to 3.
        std::uint8_t flags = 0;
    };
    ElementState elementState() const;
    void restoreElement(const ElementState& s);
    NodeState nodeState() const;
    void restoreNode(const NodeState& s);

    std::uint8_t oneWay = 0;
    std::int32_t bbNumber = -1;
    std::uint32_t boxAddress = 0;
    Position boxMin{kAbsentCoordinate, kAbsentCoordinate};
    Position boxMax{kAbsentCoordinate, kAbsentCoordinate};

    std::uint32_t currentNode = 0;
    std::uint32_t nextNodeAddress = 0;
    Position destination{kAbsentCoordinate, kAbsentCoordinate};
    DeltaWidths nodeWidths;
    std::int32_t lengthDimension = -1;
    std::int32_t lengthValue = -1;
    std::uint8_t reverse = 0;
    std::uint8_t routing = 0;
    std::int32_t nodeNameListNumber = -1;
    std::int32_t pointListNumber = -1;
    NameListState nodeName;
    ShapePointState shape;

private:
    void readRecord(bool first) override;
    void readNode(std::uint32_t at, bool first);

    std::uint32_t boxes_ = 0;
    std::uint32_t nodeNameLists_ = 0;
    std::uint32_t pointLists_ = 0;
};

}  // namespace com::kest::quor::access
