#include "engine/access/PolylineSearch.h"

namespace com::kest::quor::access {

bool PolylineSearchBase::stepEdge() {
    const std::uint8_t ended = allElements != 0 ? kWalkNotStarted : kWalkEnded;
    if (walk != kOnEdge) {
        if (!onElement()) return false;
        cursor.firstNode();
        if (cursor.currentNode == 0) {
            walk = ended;
            return false;
        }
        resetNames();
        segmentStart = cursor.start;
        segmentEnd = cursor.destination;
        edgeIndex = 1;
        walk = kOnEdge;
        return true;
    }
    if (cursor.filter().directionRestriction == 0 || direction != 0) {
        resetNames();
        const Position end = segmentEnd;
        cursor.nextNode();
        if (cursor.currentNode == 0) {
            edgeIndex = 0;
            walk = ended;
            return false;
        }
        ++edgeIndex;
        segmentStart = end;
        segmentEnd = cursor.destination;
        return true;
    }
    // The reversed visit reads nothing again.
    direction = 1;
    return true;
}

void PolylineSearchBase::resetNames() {
    names.stale = 1;
    names.staleCount = 1;
    names.count = elementNameCount >= 0 ? static_cast<std::uint32_t>(elementNameCount) : 0;
    segmentBox = BoundingBoxRegion();
    direction = 0;
}

void PolylineSearchBase::collectNames(NameRecordList& list) {
    if (elementNameCount < 0) {
        list.count = 0;
        elementNameCount = static_cast<std::int32_t>(
            appendNames<ElementCursor>(list, cursor, cursor.name, &ElementCursor::firstName, &ElementCursor::nextName));
    } else {
        list.count = static_cast<std::uint32_t>(elementNameCount);
    }
    if (firstNamesOnly == 0) {
        appendNames<EdgeCursor>(list, cursor, cursor.nodeName, &EdgeCursor::firstNodeName, &EdgeCursor::nextNodeName);
    }
}

bool PolylineSearchBase::stepElementUnless(bool stay) {
    elementNameCount = -1;
    if (cursor.current == 0 && cursor.next == 1) {
        cursor.begin();
    } else if (allElements == 0 || !onElement()) {
        return false;
    } else if (!stay) {
        ++cursor;
    }
    box = BoundingBoxRegion();
    resetNames();
    return onElement();
}

}  // namespace com::kest::quor::access
