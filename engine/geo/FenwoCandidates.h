#pragma once
// The candidates of the structured address entry: places, streets and points of interest found in
// the map data, the caches that keep them between queries, their orders and lookup, and the
// context text that names one candidate of a per-run list.
#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <utility>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/geo/AddressFieldNames.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::geo {

// From one process-wide counter: first 1, never reused. Cache keys name a parent candidate by it,
// since a freed candidate's address can come back for another.
std::uint64_t nextCandidateIdentity();

// Copies keep the original's number.
struct CandidateIdentity {
    std::uint64_t identity = nextCandidateIdentity();
};

using MapIndexList = com::kest::base::KVector<std::uint16_t>;

struct StateCandidate : CandidateIdentity {
    com::kest::base::KString name;
    access::Position position = access::Position::invalid;
    MapIndexList mapIndices;
    std::int32_t slot = static_cast<std::int32_t>(ADDRESS_SLOT_COUNT);
};

struct CountryCandidate : StateCandidate {
    com::kest::base::KString iso2;
};

struct CityCandidate : CandidateIdentity {
    com::kest::base::KString name;
    access::Position position = access::Position::invalid;
    access::ElementId element = access::ElementId::zero();
    access::RegionPtr area;
    std::uint32_t population = 0;
    com::kest::base::KString postcode;
    bool isDistrict = false;
};

struct StreetEntry : CandidateIdentity {
    com::kest::base::KString name;
    access::ElementId element = access::ElementId::zero();
};

// Held by value; copies copy every field.
struct StreetCandidate : CandidateIdentity {
    com::kest::base::KString name;
    access::BoundingBoxRegion bounds;
    access::Position position = access::Position::invalid;
    com::kest::base::KVector<access::ElementId> elements;
    bool isPart = false;
};

struct PoiEntry : CandidateIdentity {
    com::kest::base::KString name;  // folded
    access::ElementId element = access::ElementId::zero();
};

struct StreetPoiEntry : CandidateIdentity {
    com::kest::base::KString name;  // folded
    access::ElementId element = access::ElementId::zero();
    std::int32_t streetMatch = 0;   // 0 unchecked, 1 on the context street, 2 not
};

template <typename Candidate>
struct CandidateCache {
    using List = com::kest::base::KVector<std::shared_ptr<Candidate>>;

    // True, the list untouched, for the stored key; otherwise the key is stored, the list emptied
    // and the caller rebuilds it.
    bool checkKey(std::string_view newKey) {
        if (std::string_view(key) == newKey) return true;
        key.assign(newKey.data(), newKey.size());
        list.clear();
        return false;
    }

    List list;
    com::kest::base::KString key;
};

// "[id|change counter]", both decimal: every cache key begins with it.
void writeDatabaseKey(const access::Database& database, std::ostream& out);

// Descending by population, compared unsigned.
struct PopulationGreater {
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return a->population > b->population;
    }
};

// The range of [first, last) equivalent to text under less, by bisection: the first element
// equivalent to the text found, a lower bound before it and an upper bound after it. Prefix
// orders are no strict weak orders on plain-sorted lists, so the range may miss equivalent
// elements and hold others; it always stays within the list.
template <typename Iterator, typename Text, typename Less>
std::pair<Iterator, Iterator> equivalentRange(Iterator first, Iterator last, const Text& text, Less less) {
    auto len = last - first;
    while (len > 0) {
        const auto half = len / 2;
        const Iterator mid = first + half;
        if (less(*mid, text)) {
            first = mid + 1;
            len = len - half - 1;
        } else if (less(text, *mid)) {
            len = half;
        } else {
            Iterator low = first;
            for (auto n = mid - first; n > 0;) {
                const auto h = n / 2;
                if (less(*(low + h), text)) {
                    low += h + 1;
                    n -= h + 1;
                } else {
                    n = h;
                }
            }
            Iterator high = mid + 1;
            for (auto n = (first + len) - high; n > 0;) {
                const auto h = n / 2;
                if (!less(text, *(high + h))) {
                    high += h + 1;
                    n -= h + 1;
                } else {
                    n = h;
                }
            }
            return {low, high};
        }
    }
    return {first, first};
}

void sortMapIndices(MapIndexList& list);
// list sorted ascending.
bool containsMapIndex(const MapIndexList& list, std::uint16_t mapIndex);

// The kinds of list a context names.
enum ContextKind : std::int32_t {
    kContextCountries = 0,
    kContextStates = 1,
    kContextPostcodes = 3,
    kContextCities = 4,
    kContextStreets = 6,
};

// Identity "O" kind "O" position, all decimal.
com::kest::base::KString writeContextText(std::uint64_t searchIdentity, std::int32_t kind, std::uint32_t position);

// A context text read back: false unless it names searchIdentity, has both "O" and ends right
// after the position.
bool readContextText(std::string_view text, std::uint64_t searchIdentity, std::int32_t& kind, std::uint32_t& position);

}  // namespace com::kest::quor::geo
