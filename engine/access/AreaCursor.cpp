#include "engine/access/AreaCursor.h"

#include "engine/base/BitReader.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

void AreaCursor::readRecord(bool) {
    readHead(areaTypeCode, areaStartNodeCoordinateX, areaStartNodeCoordinateY);
    nameListNumber = readNameListBit(areaNameList);
}

void AreaCursor::skipElement() { skipRecord(areaTypeCode, areaStartNodeCoordinateX, areaStartNodeCoordinateY, areaNameList); }

void AreaCursor::readNode(std::uint32_t at, bool first) {
    BitReader& r = reader();
    r.setPosition(at);
    const MapHeader& h = header();
    const std::uint32_t tail[1] = {h.uses(areaPointList) ? 1u : 0u};
    std::uint32_t v[1];
    const bool last = readStepRecord(areaDestNodeCoordinateX, areaDestNodeCoordinateY, h.areaNodeBits, first, nodeWidths,
                                     destination, 1, tail, v);
    pointListNumber = v[0] != 0 ? static_cast<std::int32_t>(pointLists_++) : -1;
    currentNode = at;
    nextNodeAddress = last ? 0 : r.position();
}

void AreaCursor::firstNode() {
    const std::uint32_t a = current == 0 ? 0 : entryAddress(4, elementNumber_);
    currentNode = 0;
    nextNodeAddress = 0;
    pointListNumber = -1;
    if (a == 0) return;
    destination = start;
    pointLists_ = subCounter(4, elementNumber_, 0);
    readNode(a, true);
}

void AreaCursor::nextNode() {
    if (nextNodeAddress == 0) {
        currentNode = 0;
        return;
    }
    readNode(nextNodeAddress, false);
}

void AreaCursor::firstShapePoint(const Position& from) { firstListPoint(shape, 10, currentNode == 0 ? -1 : pointListNumber, from); }

void AreaCursor::nextShapePoint() { nextListPoint(shape, 10); }

}  // namespace com::kest::quor::access
