#include "engine/access/EdgeCursor.h"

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

std::uint32_t EdgeCursor::entryBits() const {
    const MapHeader& h = header();
    const auto d = static_cast<std::uint32_t>(depth);
    std::uint32_t bits = 1;
    if (h.uses(edgeTypeCode)) bits += typeCodeWidth();
    if (h.uses(edgeStartNodeCoordinateX)) bits += h.coordinateX > d ? h.coordinateX - d : 0;
    if (h.uses(edgeStartNodeCoordinateY)) bits += h.coordinateY > d ? h.coordinateY - d : 0;
    if (h.uses(edgeOneWayFlag)) bits += h.flagBits;
    if (h.uses(edgeBBExists)) ++bits;
    if (h.uses(edgeNameList)) ++bits;
    return bits;
}

bool EdgeCursor::seekElement(std::uint32_t e, std::uint32_t boxes, std::uint32_t nameLists) {
    if (node() == nullptr) return false;
    decodeKindsUpTo(2);
    if (decodedListCount(2) == 0 || e >= recordCount(2)) return false;
    // Entries have one size, so decoding the list to its end inside the tile bounds them all.
    const std::uint64_t at64 = std::uint64_t{listAddress(2, 0)} + std::uint64_t{e} * entryBits();
    if (at64 >= tile().ownDataEnd()) return false;
    const auto at = static_cast<std::uint32_t>(at64);
    BitReader& r = reader();
    r.setPosition(at);
    const bool last = r.readBits(1) != 0;
    elementNumber_ = e;
    boxes_ = boxes;
    nameLists_ = nameLists;
    readRecord(false);
    current = at;
    next = last ? 0 : r.position();
    return true;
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

}  // namespace com::kest::quor::access
