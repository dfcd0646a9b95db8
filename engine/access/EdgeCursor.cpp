#include "engine/access/EdgeCursor.h"

#include <algorithm>

#include "engine/base/BitReader.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

void EdgeCursor::readRecord(bool first) {
    if (first) boxes_ = 0;
    readHead(edgeTypeCode, edgeStartNodeCoordinateX, edgeStartNodeCoordinateY);
    oneWay = flag(edgeOneWayFlag);
    bbNumber = present(edgeBBExists) ? static_cast<std::int32_t>(boxes_++) : -1;
    nameListNumber = readNameListBit(edgeNameList);
}

void EdgeCursor::skipElement() {
    bool last = false;
    if (!skipHead(edgeTypeCode, edgeStartNodeCoordinateX, edgeStartNodeCoordinateY, last)) return;
    if (uses(edgeOneWayFlag)) {
        BitReader& r = reader();
        r.setPosition(static_cast<std::uint32_t>(std::uint64_t{r.position()} + header().flagBits));
    }
    if (present(edgeBBExists)) ++boxes_;
    readNameListBit(edgeNameList);
    skipTail(last);
}

std::uint32_t EdgeCursor::entryBits() const {
    std::uint32_t bits = 1 + headBits(edgeTypeCode, edgeStartNodeCoordinateX, edgeStartNodeCoordinateY);
    if (uses(edgeOneWayFlag)) bits += header().flagBits;
    if (uses(edgeBBExists)) ++bits;
    if (uses(edgeNameList)) ++bits;
    return bits;
}

std::uint32_t EdgeCursor::elementCount() {
    if (node() == nullptr) return 0;
    decodeKindsUpTo(2);
    return decodedListCount(2) == 0 ? 0 : recordCount(2);
}

std::uint32_t EdgeCursor::elementOfRecordAddress(std::uint32_t a) {
    const std::uint32_t n = elementCount();
    if (n == 0) return 0;
    decodeKindsUpTo(7);
    const std::uint32_t chains = std::min(n, decodedListCount(7));
    for (std::uint32_t i = 1; i < chains; ++i) {
        if (a < listAddress(7, i)) return i - 1;
    }
    return n - 1;
}

bool EdgeCursor::seekElement(std::uint32_t e, std::uint32_t boxCounter, std::uint32_t nameListCounter) {
    if (e >= elementCount()) {
        current = 0;
        next = 0;
        pending_ = 0;
        return false;
    }
    boxes_ = boxCounter;
    nameLists_ = nameListCounter;
    elementNumber_ = e;
    // Entries of one size inside the decoded list: the address stays below the list's end.
    readEntry(static_cast<std::uint32_t>(std::uint64_t{entryAddress(2, 0)} + std::uint64_t{e} * entryBits()), false);
    return true;
}

void EdgeCursor::extendByElement(BoundingBoxRegion& into) {
    if (bbNumber != -1) {
        readBoundingBox();
        if (boxAddress != 0) {
            into.extend(boxMin);
            into.extend(boxMax);
            return;
        }
    }
    into.extend(start);
    for (firstNode(); currentNode != 0; nextNode()) into.extend(destination);
}

void EdgeCursor::readBoundingBox() {
    boxAddress = current == 0 ? 0 : entryAddress(6, bbNumber);
    if (boxAddress == 0) return;
    reader().setPosition(boxAddress);
    boxMin.x = readCoordinateX(edgeBBMinCoordinateX);
    boxMin.y = readCoordinateY(edgeBBMinCoordinateY);
    boxMax.x = readCoordinateX(edgeBBMaxCoordinateX);
    boxMax.y = readCoordinateY(edgeBBMaxCoordinateY);
}

void EdgeCursor::readNode(std::uint32_t at, bool first) {
    BitReader& r = reader();
    r.setPosition(at);
    const MapHeader& h = header();
    const std::uint32_t flagBits = h.flagBits;
    const std::uint32_t tail[6] = {h.uses(edgeLengthDimension) ? h.edgeLengthDimension : 0,
                                   h.uses(edgeLengthValue) ? h.edgeLengthValue : 0,
                                   h.uses(edgeReverseFlag) ? flagBits : 0,
                                   h.uses(edgeHasRoutingInformation) ? flagBits : 0,
                                   h.uses(edgeNodeNameList) ? 1u : 0u,
                                   h.uses(edgePointList) ? 1u : 0u};
    std::uint32_t v[6];
    const bool last = readStepRecord(edgeDestNodeCoordinateX, edgeDestNodeCoordinateY, h.edgeNodeBits, first, nodeWidths,
                                     destination, 6, tail, v);
    lengthDimension = h.uses(edgeLengthDimension) ? static_cast<std::int32_t>(v[0]) : -1;
    lengthValue = h.uses(edgeLengthValue) ? static_cast<std::int32_t>(v[1]) : -1;
    reverse = v[2] != 0 ? 1 : 0;
    routing = v[3] != 0 ? 1 : 0;
    nodeNameListNumber = v[4] != 0 ? static_cast<std::int32_t>(nodeNameLists_++) : -1;
    pointListNumber = v[5] != 0 ? static_cast<std::int32_t>(pointLists_++) : -1;
    currentNode = at;
    nextNodeAddress = last ? 0 : r.position();
}

void EdgeCursor::firstNode() {
    const std::uint32_t a = current == 0 ? 0 : entryAddress(7, elementNumber_);
    currentNode = 0;
    nextNodeAddress = 0;
    nodeNameListNumber = -1;
    pointListNumber = -1;
    if (a == 0) return;
    destination = start;
    nodeNameLists_ = subCounter(7, elementNumber_, 0);
    pointLists_ = subCounter(7, elementNumber_, 1);
    readNode(a, true);
}

void EdgeCursor::nextNode() {
    if (nextNodeAddress == 0) {
        currentNode = 0;
        return;
    }
    readNode(nextNodeAddress, false);
}

void EdgeCursor::firstNodeName() {
    firstListName(nodeName, 11, currentNode == 0 ? -1 : nodeNameListNumber, edgeNodeNameType, edgeNodeNameIndex);
}

void EdgeCursor::nextNodeName() { nextListName(nodeName, edgeNodeNameType, edgeNodeNameIndex); }

void EdgeCursor::firstShapePoint(const Position& from) { firstListPoint(shape, 12, currentNode == 0 ? -1 : pointListNumber, from); }

void EdgeCursor::nextShapePoint() { nextListPoint(shape, 12); }

EdgeCursor::ElementState EdgeCursor::elementState() const {
    ElementState s;
    s.current = current;
    s.next = next;
    s.start = start;
    s.typeIndex = typeIndex;
    s.nameListNumber = nameListNumber;
    s.bbNumber = bbNumber;
    s.elementNumber = elementNumber_;
    s.nameLists = nameLists_;
    s.boxes = boxes_;
    s.oneWay = oneWay;
    return s;
}

void EdgeCursor::restoreElement(const ElementState& s) {
    pending_ = 0;
    current = s.current;
    next = s.next;
    start = s.start;
    typeIndex = s.typeIndex;
    nameListNumber = s.nameListNumber;
    bbNumber = s.bbNumber;
    elementNumber_ = s.elementNumber;
    nameLists_ = s.nameLists;
    boxes_ = s.boxes;
    oneWay = s.oneWay;
}

EdgeCursor::NodeState EdgeCursor::nodeState() const {
    NodeState s;
    s.currentNode = currentNode;
    s.nextNodeAddress = nextNodeAddress;
    s.destination = destination;
    s.lengthDimension = lengthDimension;
    s.lengthValue = lengthValue;
    s.nodeNameLists = nodeNameLists_;
    s.pointLists = pointLists_;
    // Widths are field sizes of at most 32 bits.
    s.widthX = static_cast<std::uint8_t>(nodeWidths.x);
    s.widthY = static_cast<std::uint8_t>(nodeWidths.y);
    s.flags = static_cast<std::uint8_t>((reverse != 0 ? 1 : 0) | (routing != 0 ? 2 : 0) | (nodeNameListNumber >= 0 ? 4 : 0) |
                                        (pointListNumber >= 0 ? 8 : 0));
    return s;
}

void EdgeCursor::restoreNode(const NodeState& s) {
    currentNode = s.currentNode;
    nextNodeAddress = s.nextNodeAddress;
    destination = s.destination;
    lengthDimension = s.lengthDimension;
    lengthValue = s.lengthValue;
    nodeNameLists_ = s.nodeNameLists;
    pointLists_ = s.pointLists;
    nodeWidths.x = s.widthX;
    nodeWidths.y = s.widthY;
    reverse = (s.flags & 1) != 0 ? 1 : 0;
    routing = (s.flags & 2) != 0 ? 1 : 0;
    nodeNameListNumber = (s.flags & 4) != 0 ? static_cast<std::int32_t>(s.nodeNameLists - 1) : -1;
    pointListNumber = (s.flags & 8) != 0 ? static_cast<std::int32_t>(s.pointLists - 1) : -1;
}

}  // namespace com::kest::quor::access
