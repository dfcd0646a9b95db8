#pragma once
// The one way to read a route element's geometry: either a trace of its own points or an edge
// search standing on an edge, walked the way the search visits it. It owns neither.
#include <cstdint>

#include "base/Containers.h"

#include "engine/access/ElementId.h"
#include "engine/access/PointIterator.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Position.h"
#include "engine/routing/EdgeTrace.h"

namespace com::kest::quor::routing {

class ElementRef {
public:
    explicit ElementRef(EdgeTrace& trace) : trace_(&trace) {}
    explicit ElementRef(access::PolylineSearchBase& search) : search_(&search) {}

    EdgeTrace* trace() const { return trace_; }
    access::PolylineSearchBase* search() const { return search_; }

    // No point to yield: a trace without points, or a search standing on no edge.
    bool isEmpty() const;
    // In traversal order; undefined for an empty reference.
    access::Position firstPosition() const;
    access::Position lastPosition() const;
    // The interned type code; a search's element without a known type gives the empty code.
    const char* typeCode() const;
    // 0 for a code that is no line type.
    std::uint16_t lineTypeIndex() const;
    // A search's directed edge: the record's number made even, plus 1 walking backwards. The
    // search keeps it as its current id.
    access::ElementId elementId() const;
    // Metres: a trace's summed point distances, a search's stored edge length.
    double length() const;
    // The other way round: a search turns its visit direction; a trace reverses its points in
    // place and keeps its id, length and bounds.
    void reverse();
    // The element's first name of the street-name type; false, out empty, when it has none (a
    // straight connection has no names).
    bool name(com::kest::base::KString& out) const;
    // The element's first name of the type given as text; false, out empty, when it has none.
    bool attribute(const char* nameType, com::kest::base::KString& out) const;
    // The reference's points begun in traversal order, unclipped and unthinned.
    access::PointIterator& pointIterator();

private:
    EdgeTrace* trace_ = nullptr;
    access::PolylineSearchBase* search_ = nullptr;
};

}  // namespace com::kest::quor::routing
