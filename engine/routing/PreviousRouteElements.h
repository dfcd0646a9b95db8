#pragma once
// The elements of a router's earlier results, kept sorted so that the edge costs can count how
// often an edge was used before (the alternative-route penalty).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/access/ElementId.h"

namespace com::kest::quor::routing {

class PreviousRouteElements {
public:
    // The entries with the id's map index and element number; word 0 takes no part.
    std::uint32_t count(const access::ElementId& id) const;

    // Adds the ids with a non-zero element number; entries already present stay before equal new
    // ones. The searched range becomes the whole list.
    void add(std::span<const access::ElementId> ids);

    void clear();

    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    const std::vector<access::ElementId>& elements() const { return entries; }

private:
    std::vector<access::ElementId> entries;
    // The searched range, as indexes into entries.
    std::size_t rangeBegin = 0;
    std::size_t rangeEnd = 0;
};

}  // namespace com::kest::quor::routing
