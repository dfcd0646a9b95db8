#pragma once
// The filter set: disjoint ranges of element ids or tile bit addresses (16-bit map index and 32-bit
// number), kept as a joining interval set, so that a range added next to, over or between others
// merges with them. An id's key holds the map index above the number, so the key order is the id
// order (map index, then number) and the successor of a number 4294967295 carries into the map
// index.
#include <cstdint>

#include <boost/icl/discrete_interval.hpp>
#include <boost/icl/interval_set.hpp>

#include "engine/access/ElementId.h"

namespace com::kest::quor::access {

using FilterSetKey = std::uint64_t;

FilterSetKey filterSetKey(std::uint16_t mapIndex, std::uint32_t number);
inline FilterSetKey filterSetKey(const ElementId& id) { return filterSetKey(id.mapIndex(), id.number); }
// The first word is 0.
ElementId elementIdOfKey(FilterSetKey key);

// A range with its two ends and the bounds bits: 2 the lower end is included, 1 the upper end.
class IdInterval : public boost::icl::discrete_interval<FilterSetKey> {
public:
    using Base = boost::icl::discrete_interval<FilterSetKey>;
    static constexpr std::uint8_t kLowerIncluded = 2;
    static constexpr std::uint8_t kUpperIncluded = 1;

    IdInterval() = default;
    IdInterval(const Base& base) : Base(base) {}  // NOLINT: the set's own results convert back
    IdInterval(FilterSetKey lower, FilterSetKey upper, std::uint8_t bounds)
        : Base(lower, upper, boost::icl::interval_bounds(bounds)) {}
    IdInterval(const ElementId& lower, const ElementId& upper, std::uint8_t bounds)
        : IdInterval(filterSetKey(lower), filterSetKey(upper), bounds) {}

    std::uint8_t boundBits() const { return bounds().bits(); }
    // The first and the last id inside the range: an end itself when it is included, else its
    // successor or predecessor.
    ElementId lowestIncluded() const;
    ElementId highestIncluded() const;
};

using FilterSet = boost::icl::interval_set<FilterSetKey, std::less, IdInterval>;

// Adds the range; an empty one adds nothing.
void addAddressRange(FilterSet& set, const IdInterval& range);

}  // namespace com::kest::quor::access

// The interval set builds its results through these, as for the plain discrete interval.
namespace boost::icl {

template <>
struct interval_traits<com::kest::quor::access::IdInterval> {
    using type = com::kest::quor::access::IdInterval;
    using domain_type = com::kest::quor::access::FilterSetKey;
    using domain_compare = std::less<domain_type>;
    static type construct(const domain_type& lower, const domain_type& upper) {
        return type(discrete_interval<domain_type>(lower, upper));
    }
    static domain_type lower(const type& inter) { return inter.lower(); }
    static domain_type upper(const type& inter) { return inter.upper(); }
};

template <>
struct dynamic_interval_traits<com::kest::quor::access::IdInterval> {
    using type = com::kest::quor::access::IdInterval;
    using domain_type = com::kest::quor::access::FilterSetKey;
    using domain_compare = std::less<domain_type>;
    static type construct(const domain_type& lower, const domain_type& upper, interval_bounds bounds) {
        return type(discrete_interval<domain_type>(lower, upper, bounds));
    }
    static type construct_bounded(const bounded_value<domain_type>& lower, const bounded_value<domain_type>& upper) {
        return type(discrete_interval<domain_type>(lower.value(), upper.value(),
                                                   lower.bound().left() | upper.bound().right()));
    }
};

template <>
struct interval_bound_type<com::kest::quor::access::IdInterval> {
    using type = interval_bound_type;
    BOOST_STATIC_CONSTANT(bound_type, value = interval_bounds::dynamic);
};

template <>
struct is_discrete_interval<com::kest::quor::access::IdInterval> {
    using type = is_discrete_interval<com::kest::quor::access::IdInterval>;
    BOOST_STATIC_CONSTANT(bool, value = true);
};

template <>
struct type_to_string<com::kest::quor::access::IdInterval> {
    static std::string apply() { return "IdInterval"; }
};

}  // namespace boost::icl
