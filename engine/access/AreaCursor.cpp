#include "engine/access/AreaCursor.h"

#include "engine/base/BitReader.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

void AreaCursor::readRecord(bool) {
    readHead(areaTypeCode, areaStartNodeCoordinateX, areaStartNodeCoordinateY);
    nameListNumber = readNameListBit(areaNameList);
}

void AreaCursor::skipElement() {
    if (next == 0 || node() == nullptr) {
        current = 0;
        return;
    }
    current = next;
    BitReader& r = reader();
    r.setPosition(current);
    const bool last = r.readBits(1) != 0;
    const MapHeader& h = header();
    const auto d = static_cast<std::uint32_t>(depth);
    std::uint64_t skip = 0;
    if (h.uses(areaTypeCode)) skip += typeCodeWidth();
    if (h.uses(areaStartNodeCoordinateX)) skip += h.coordinateX > d ? h.coordinateX - d : 0;
    if (h.uses(areaStartNodeCoordinateY)) skip += h.coordinateY > d ? h.coordinateY - d : 0;
    // Decoding walked this list to its end inside the tile, so the sum stays below 2^32.
    r.setPosition(static_cast<std::uint32_t>(r.position() + skip));
    readNameListBit(areaNameList);
    ++elementNumber_;
    next = last ? 0 : r.position();
}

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
