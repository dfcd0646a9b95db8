#include "engine/access/FilterSet.h"

namespace com::kest::quor::access {

FilterSetKey filterSetKey(std::uint16_t mapIndex, std::uint32_t number) {
    return (FilterSetKey{mapIndex} << 32) | number;
}

ElementId elementIdOfKey(FilterSetKey key) {
    ElementId id;
    id.number = static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
    id.mapWord = static_cast<std::uint32_t>((key >> 32) & 0xFFFFu);
    return id;
}

ElementId IdInterval::lowestIncluded() const { return elementIdOfKey(boost::icl::first(*this)); }

ElementId IdInterval::highestIncluded() const { return elementIdOfKey(boost::icl::last(*this)); }

void addAddressRange(FilterSet& set, const IdInterval& range) {
    if (boost::icl::is_empty(range)) return;
    set.add(range);
}

}  // namespace com::kest::quor::access
