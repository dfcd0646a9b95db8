#include "engine/routing/Path.h"

#include <atomic>
#include <utility>

#include "engine/access/PolylineSearch.h"
#include "engine/routing/PartialEdgeTrace.h"

namespace com::kest::quor::access {

namespace {

// Incremented first, so the first path is 1; 0 is skipped on wrap, so a router's "never built"
// pair (0, 0) matches no path.
std::uint32_t nextPathId() {
    static std::atomic<std::uint32_t> counter{0};
    std::uint32_t id = counter.fetch_add(1, std::memory_order_relaxed) + 1u;
    while (id == 0) id = counter.fetch_add(1, std::memory_order_relaxed) + 1u;
    return id;
}

bool isInvalid(const Position& p) { return p == Position::invalid; }

}  // namespace

Path::Path(Database* database) : id_(nextPathId()), database_(database) {}

void Path::assign(const Path& other) {
    ++changeCount_;
    if (&other == this) return;
    database_ = other.database_;
    scratch_.length = other.scratch_.length;
    scratch_.points = other.scratch_.points;
    scratch_.typeCode = other.scratch_.typeCode;
    scratch_.elementId = other.scratch_.elementId;
    scratch_.bounds = other.scratch_.bounds;
    scratch_.lineTypeIndex = other.scratch_.lineTypeIndex;
    elements_ = other.elements_;
}

std::vector<PathElement>::iterator Path::insertionPoint(std::uint32_t index) {
    return index < elements_.size() ? elements_.begin() + index : elements_.end();
}

void Path::addElement(const ElementId& element, const Position& from, const Position& to, bool reverse,
                      std::uint32_t index) {
    ++changeCount_;
    PathElement e{element, from, to};
    if (reverse) {
        std::swap(e.from, e.to);
        if (e.element.number != 0) e.element.number ^= 1u;
    }
    elements_.insert(insertionPoint(index), e);
}

void Path::addConnection(const Position& from, const Position& to, bool reverse, std::uint32_t index) {
    addElement(ElementId{}, from, to, reverse, index);
}

void Path::addElements(std::span<const PathElement> block, std::uint32_t index) {
    changeCount_ += static_cast<std::uint32_t>(block.size());
    elements_.insert(insertionPoint(index), block.begin(), block.end());
}

void Path::eraseElements() {
    elements_.clear();
    ++changeCount_;
}

routing::ElementRef Path::elementRef(const PathElement& e) {
    ++elementRefCount_;
    current_ = readElement(e, database_ != nullptr ? &database_->polylineSearch : nullptr, scratch_);
    return current_;
}

routing::ElementRef Path::elementRef(const PathElement& e, PolylineSearch& search, routing::EdgeTrace& trace) const {
    return readElement(e, &search, trace);
}

routing::ElementRef Path::readElement(const PathElement& e, PolylineSearch* search, routing::EdgeTrace& trace) const {
    const bool fromValid = !isInvalid(e.from);
    const bool toValid = !isInvalid(e.to);
    if (e.element.number != 0 && database_ != nullptr && search != nullptr) {
        const bool found = PolylineSearch::beginAtElement(*database_, e.element, *search);
        if (!fromValid && !toValid) return routing::ElementRef(*search);
        // A search standing on no element has no part to cut out.
        if (found && search->valid != 0 && search->hasElement()) {
            routing::partialEdgeTrace(trace, *search, e.from, e.to);
        } else {
            trace.reset();
        }
    } else if (e.element.number == 0 && fromValid && toValid) {
        trace.reset();
        trace.addPoint(e.from);
        trace.addPoint(e.to);
    } else {
        trace.reset();
    }
    return routing::ElementRef(trace);
}

}  // namespace com::kest::quor::access
