#include "engine/routing/ElementRef.h"

#include <algorithm>

#include "engine/geo/Address.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::routing {

bool ElementRef::isEmpty() const { return trace_ != nullptr ? trace_->points.empty() : !search_->hasElement(); }

access::Position ElementRef::firstPosition() const {
    if (trace_ != nullptr) return trace_->points.front();
    return search_->direction != 0 ? search_->segmentEnd : search_->segmentStart;
}

access::Position ElementRef::lastPosition() const {
    if (trace_ != nullptr) return trace_->points.back();
    return search_->direction != 0 ? search_->segmentStart : search_->segmentEnd;
}

const char* ElementRef::typeCode() const {
    if (trace_ != nullptr) return trace_->typeCode;
    return search_->cursor.hasTile() ? search_->cursor.typeCode() : emptyTypeCodeName();
}

std::uint16_t ElementRef::lineTypeIndex() const {
    if (trace_ != nullptr) return trace_->lineTypeIndex;
    const TypeCodeEntry* entry = TypeCodeEntry::existing(typeCode());
    return entry != nullptr ? entry->lineTypeIndex : 0;
}

access::ElementId ElementRef::elementId() const {
    if (trace_ != nullptr) return trace_->elementId;
    search_->current.number = search_->edgeNumber();
    search_->current.mapWord = search_->cursor.mapIndex;
    return search_->current;
}

double ElementRef::length() const {
    if (trace_ != nullptr) return trace_->length;
    const access::EdgeCursor& c = search_->cursor;
    const base::Map* map = c.position().map;
    // A record without length fields has no stated length.
    if (map == nullptr || c.lengthDimension < 0 || c.lengthValue < 0) return 0.0;
    return map->decodeEdgeLength(static_cast<std::uint32_t>(c.lengthDimension), static_cast<std::uint32_t>(c.lengthValue));
}

void ElementRef::reverse() {
    if (trace_ != nullptr) {
        std::reverse(trace_->points.begin(), trace_->points.end());
    } else {
        search_->direction = search_->direction != 0 ? 0 : 1;
    }
}

namespace {

// A search collects its element's names when they are stale; a trace holds what was copied into it.
access::NameRecordList& namesOf(EdgeTrace* trace, access::PolylineSearchBase* search) {
    if (trace != nullptr) return trace->names;
    access::NameRecordList& names = search->names;
    if (names.stale != 0) {
        search->collectNames(names);
        names.stale = 0;
        names.staleCount = 0;
    }
    return names;
}

}  // namespace

bool ElementRef::name(com::kest::base::KString& out) const {
    out.clear();
    if (trace_ != nullptr && trace_->elementId.number == 0) return false;
    const char* type = geo::nameTypeStreetName();
    return type != nullptr && namesOf(trace_, search_).getNameOfType(type, out);
}

bool ElementRef::attribute(const char* nameType, com::kest::base::KString& out) const {
    out.clear();
    if (nameType == nullptr || (trace_ != nullptr && trace_->elementId.number == 0)) return false;
    return namesOf(trace_, search_).getNameOfTypeText(nameType, out);
}

access::PointIterator& ElementRef::pointIterator() {
    if (trace_ != nullptr) return trace_->pointIterator();
    return search_->pointIterator(0.0);
}

}  // namespace com::kest::quor::routing
