// The walk over the single edges of a composed edge.
#include "engine/access/EdgeTest.h"
#include "engine/access/MultiPolylineSearch.h"

namespace com::kest::quor::access {

namespace {

// The compiled direction restriction is 0 while the walk moves, whatever happens.
class OnceEach {
public:
    explicit OnceEach(InternFilter& filter) : filter_(filter), saved_(filter.directionRestriction) {
        filter.directionRestriction = 0;
    }
    ~OnceEach() { filter_.directionRestriction = saved_; }
    OnceEach(const OnceEach&) = delete;
    OnceEach& operator=(const OnceEach&) = delete;

private:
    InternFilter& filter_;
    std::uint8_t saved_;
};

}  // namespace

bool MultiPolylineSearch::EdgeWalk::begin(std::uint8_t walkMode) {
    mode = walkMode;
    valid = 0;
    node_ = 0;
    if (!search.hasElement()) return false;
    OnceEach once(cursor.filter());
    cursor.firstNode();
    if (cursor.currentNode == 0) return false;
    segmentStart = cursor.start;
    segmentEnd = cursor.destination;
    direction = 0;
    edgeIndex = 1;
    return settle();
}

bool MultiPolylineSearch::EdgeWalk::next() {
    if (valid == 0) return false;
    OnceEach once(cursor.filter());
    if (cursor.currentNode != node_) {
        cursor.firstNode();
        while (cursor.currentNode != 0 && cursor.currentNode != node_) cursor.nextNode();
    }
    if (!stepRecord()) {
        valid = 0;
        return false;
    }
    return settle();
}

bool MultiPolylineSearch::EdgeWalk::settle() {
    for (;;) {
        segmentBox = BoundingBoxRegion();
        markNamesStale();
        if (mode == 0 || edgeTestPasses(*this)) {
            node_ = cursor.currentNode;
            if (names.stale != 0) collectNames();
            valid = 1;
            return true;
        }
        if (!stepRecord()) {
            valid = 0;
            return false;
        }
    }
}

bool MultiPolylineSearch::EdgeWalk::stepRecord() {
    if (cursor.nextNodeAddress == 0) return false;
    segmentStart = segmentEnd;
    cursor.nextNode();
    segmentEnd = cursor.destination;
    ++edgeIndex;
    return true;
}

void MultiPolylineSearch::EdgeWalk::collectNames() {
    names.count = 0;
    appendNames<ElementCursor>(names, cursor, cursor.name, &ElementCursor::firstName, &ElementCursor::nextName);
    appendNames<EdgeCursor>(names, cursor, cursor.nodeName, &EdgeCursor::firstNodeName, &EdgeCursor::nextNodeName);
    names.stale = 0;
}

bool MultiPolylineSearch::EdgeWalk::namesPass(const MapFilter& filter) {
    if (nameRestrictionIsOpen(filter)) return true;
    if (names.stale != 0) collectNames();
    return namesMatch(filter, names);
}

const BoundingBoxRegion& MultiPolylineSearch::EdgeWalk::pointBox() {
    if (segmentBox.init()) return segmentBox;
    EdgePointIterator& it = search.iterator;
    it.begin(0, segmentStart, 0.0, BoundingBoxRegion());
    for (; it.valid != 0; it.advance()) segmentBox.extend(it.position);
    return segmentBox;
}

}  // namespace com::kest::quor::access
