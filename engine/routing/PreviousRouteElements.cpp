#include "engine/routing/PreviousRouteElements.h"

#include <algorithm>
#include <iterator>

namespace com::kest::quor::routing {

using access::ElementId;
using access::ElementIdLess;

std::uint32_t PreviousRouteElements::count(const ElementId& id) const {
    if (entries.empty()) return 0;
    const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(rangeBegin);
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(rangeEnd);
    std::uint32_t n = 0;
    for (auto it = std::lower_bound(begin, end, id, ElementIdLess()); it != end && *it == id; ++it) ++n;
    return n;
}

void PreviousRouteElements::add(std::span<const ElementId> ids) {
    const std::size_t old = entries.size();
    entries.reserve(old + ids.size());
    for (const ElementId& id : ids) {
        if (id.number != 0) entries.push_back(id);
    }
    const auto middle = entries.begin() + static_cast<std::ptrdiff_t>(old);
    // Stable, so equal new ids keep their path order as well.
    std::stable_sort(middle, entries.end(), ElementIdLess());
    std::inplace_merge(entries.begin(), middle, entries.end(), ElementIdLess());
    rangeBegin = 0;
    rangeEnd = entries.size();
}

void PreviousRouteElements::clear() {
    entries.clear();
    rangeBegin = rangeEnd = 0;
}

}  // namespace com::kest::quor::routing
