#include "engine/access/EdgeCursor.h"

#include "engine/base/BitReader.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

void EdgeCursor::readRecord(bool first) {
    if (first) boxes_ = 0;
    typeIndex = readTypeIndex(edgeTypeCode);
    start.x = readCoordinateX(edgeStartNodeCoordinateX);
    start.y = readCoordinateY(edgeStartNodeCoordinateY);
    oneWay = flag(edgeOneWayFlag);
    bbNumber = present(edgeBBExists) ? static_cast<std::int32_t>(boxes_++) : -1;
    nameListNumber = present(edgeNameList) ? static_cast<std::int32_t>(nameLists_++) : -1;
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
    const bool last = r.readBits(1) != 0;
    readDeltas(edgeDestNodeCoordinateX, edgeDestNodeCoordinateY, header().edgeNodeBits, first, nodeWidths, destination);
    lengthDimension = uses(edgeLengthDimension) ? static_cast<std::int32_t>(r.readBits(header().edgeLengthDimension)) : -1;
    lengthValue = uses(edgeLengthValue) ? static_cast<std::int32_t>(r.readBits(header().edgeLengthValue)) : -1;
    reverse = flag(edgeReverseFlag);
    routing = flag(edgeHasRoutingInformation);
    nodeNameListNumber = present(edgeNodeNameList) ? static_cast<std::int32_t>(nodeNameLists_++) : -1;
    pointListNumber = present(edgePointList) ? static_cast<std::int32_t>(pointLists_++) : -1;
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
