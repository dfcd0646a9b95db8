// The element and edge tests of the edge search and the test of the composed-edge search.
#include "engine/access/EdgeTest.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/SearchSteps.h"
#include "engine/base/NamedPools.h"

namespace com::kest::quor::access {

namespace {

// Moves the cursor from the tile's first element to element n; false, with the rest of the tile
// skipped, when the tile ends first.
bool moveToElement(EdgeCursor& c, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
        if (c.next == 0) {
            c.skipRestOfTile = 1;
            return false;
        }
        if (i + 1 < n) {
            c.skipElement();
        } else {
            c.nextElement();
        }
    }
    return c.current != 0;
}

}  // namespace

bool PolylineSearch::acceptElement() {
    EdgeCursor& c = cursor;
    const SearchState& st = c.state();
    if (c.newTile != 0) c.resetCrossBand();
    const bool addressed = st.state == 2 || st.state == 3;
    if (addressed) {
        const std::uint32_t target = st.element.number;
        if (c.newTile != 0) {
            // Targets before the first node chain are entry addresses, the others record addresses.
            const std::uint32_t firstChain = c.entryAddress(7, 0);
            targetIsRecord = firstChain != 0 && target >= firstChain ? 1 : 0;
            if (targetIsRecord != 0 && !moveToElement(c, c.elementOfRecordAddress(target))) return false;
        }
        if (targetIsRecord == 0) {
            // The element asked for by its entry address is taken as it is, whatever the filter.
            if (c.mapIndex == st.element.mapIndex() && c.current == target) return true;
            if (st.element.mapIndex() < c.mapIndex || (st.element.mapIndex() == c.mapIndex && target < c.current)) {
                c.skipRestOfTile = 1;
            }
            return false;
        }
    }
    const Region& region = *c.filter().region;
    const bool dummy = region.kind() == Region::kDummy;
    if (crossOrdered(c) && (!dummy || st.state == 1 || st.state == 4)) {
        box = BoundingBoxRegion();
        if (!c.admitByCrossBand(elementBox())) return false;
    }
    if (st.state == 4 && elementBox().packedDistanceTo(st.position) > st.maxDistance) return false;
    const std::uint32_t m = minimumSizeOf(c);
    if (!tileSizeAdmits(c, m)) return false;
    if (!dummy && !region.intersects(elementBox())) return false;
    return m == 0 || elementSizeAdmits(c, elementBox(), m);
}

bool PolylineSearch::acceptEdge() { return checkMode == 0 || edgeTestPasses(*this); }

const char* PolylineSearch::nameTypeAt(std::uint32_t i) {
    const NameRecordList& list = currentNames();
    const char* type = i < list.count ? list[i].typeName() : nullptr;
    return type != nullptr ? type : base::internNameType("");
}

bool MultiPolylineSearch::accept() {
    EdgeCursor& c = cursor;
    const SearchState& st = c.state();
    marker = -1;
    if (c.newTile != 0) c.resetCrossBand();
    if ((st.state == 2 || st.state == 3) && !positionAtAddress(c)) return false;
    const MapFilter* filter = c.currentMapFilter();
    if (filter == nullptr || !namesMatchRestriction(*filter)) return false;
    const std::uint32_t m = minimumSizeOf(c);
    if (!tileSizeAdmits(c, m)) return false;
    const Region& region = *c.filter().region;
    if (region.kind() != Region::kDummy) {
        if (!region.contains(c.start)) {
            if (crossOrdered(c) && !c.admitByCrossBand(boundingBox())) return false;
            if (!region.intersects(boundingBox())) return false;
        }
    } else if (st.state == 4 && crossOrdered(c) && !c.admitByCrossBand(boundingBox())) {
        return false;
    }
    if (st.state == 1 && !(c.start == st.position)) return false;
    if (st.state == 4 && boundingBox().packedDistanceTo(st.position) > st.maxDistance) return false;
    return m == 0 || elementSizeAdmits(c, boundingBox(), m);
}

}  // namespace com::kest::quor::access
