#pragma once
// The result of a route: road elements of the open maps (whole or cut), and straight connections
// between two positions. A path holds ids and cut positions only; the points are read on demand
// through the database's own element search or put together in the path's one scratch trace.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/ElementId.h"
#include "engine/access/Position.h"
#include "engine/routing/EdgeTrace.h"
#include "engine/routing/ElementRef.h"

namespace com::kest::quor::access {

struct PathElement {
    // The directed element (2k and 2k + 1 are the two ways of edge k); number 0 is a straight
    // connection with map index 0.
    ElementId element{};
    // Where the used part begins and ends; the invalid position stands for the element's entry
    // and far end.
    Position from = Position::invalid;
    Position to = Position::invalid;
};

class Path {
public:
    explicit Path(Database* database);
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    // A copy of the other path's database, scratch trace (not its names) and elements; the id
    // stays, the change count rises by one.
    void assign(const Path& other);
    // Inserts before the element at index, or appends when index is not below the count.
    // Reversed: from and to swap and a non-zero element number gets its lowest bit toggled.
    void addElement(const ElementId& element, const Position& from, const Position& to, bool reverse,
                    std::uint32_t index);
    void addConnection(const Position& from, const Position& to, bool reverse, std::uint32_t index);
    // Inserts the elements as they stand, in their order, before the element at index (appends
    // when index is not below the count); the change count rises by one per element.
    void addElements(std::span<const PathElement> block, std::uint32_t index);
    // Every element gone; the change count rises by one.
    void eraseElements();

    const PathElement* elements() const { return elements_.data(); }
    const PathElement* elementsEnd() const { return elements_.data() + elements_.size(); }
    std::size_t elementCount() const { return elements_.size(); }

    // The element's geometry: the database's element search standing on a whole map element, else
    // the scratch trace filled with a straight connection or the used part of a map element (no
    // points when there is nothing to read). Usable until the next call on this path or the next
    // use of the database's element search.
    routing::ElementRef elementRef(const PathElement& element);
    // The same through a search and a trace of the caller's own, which nothing else moves; the
    // path's scratch trace, its current reference and the database's search stay as they are.
    routing::ElementRef elementRef(const PathElement& element, PolylineSearch& search, routing::EdgeTrace& trace) const;

    std::uint32_t id() const { return id_; }
    std::uint32_t changeCount() const { return changeCount_; }
    // How many references elementRef has handed out; a cursor tells from it that another reader
    // moved the scratch trace or the search under it.
    std::uint32_t elementRefCount() const { return elementRefCount_; }
    Database* database() const { return database_; }
    const routing::EdgeTrace& scratch() const { return scratch_; }
    const routing::ElementRef& current() const { return current_; }

private:
    std::vector<PathElement>::iterator insertionPoint(std::uint32_t index);
    routing::ElementRef readElement(const PathElement& element, PolylineSearch* search, routing::EdgeTrace& trace) const;

    std::uint32_t id_;
    std::uint32_t changeCount_ = 0;
    Database* database_;
    routing::EdgeTrace scratch_;
    routing::ElementRef current_{scratch_};
    std::uint32_t elementRefCount_ = 0;
    std::vector<PathElement> elements_;
};

}  // namespace com::kest::quor::access
