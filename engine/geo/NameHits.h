#pragma once
// What the geocoder's name passes share: the order of found names, the element ids a name is
// borne by, the average name length of a table, and the positions and clusters of the elements
// that carry a postcode.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/FilterSet.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::access {
class Database;
class NameRecord;
class NameRecordList;
}  // namespace com::kest::quor::access

namespace com::kest::quor::base {
class NameTable;
}

namespace com::kest::quor::geo {

// An element id with the name it was found by.
struct NamedElement {
    access::ElementId id;
    std::uint32_t nameIndex = 0;  // in the pass's name list
};

// Variant 0 of the phrase, the folded form its searches use; empty for a phrase without variants.
const com::kest::base::KString& phraseVariantZero(const QueryPhrase& phrase);

// By (penalty, map index, table, number), the penalty being the record's extra word; records
// equal in all four keep no defined order.
void sortNameRecordsByPenalty(access::NameRecordList& names);

// The ids of the elements that bear the name, in list order, each with the name's map index. A
// name whose map is gone or whose list cannot be read adds none.
void appendNameElements(access::NameRecord& name, com::kest::base::KVector<access::ElementId>& out);

// The street and point-of-interest passes' choice among the names a phrase found: each name at
// most three bytes longer (folded) than the variant, any name with longNames, is appended to names
// with its penalty (extra + 20) x 5 minus its similarity to the variant and the phrase index.
void keepFoundNames(access::NameRecordList& found, const com::kest::base::KString& variant, std::uint32_t phraseIndex,
                    bool longNames, access::NameRecordList& names);
// Sorted by penalty, at most the first 100; true when any remain.
bool sortAndCutNames(access::NameRecordList& names);

// Whether the id lies in the set: the first range whose highest included id is not less than it,
// and that range's lowest included id not greater.
bool intervalSetHolds(const access::FilterSet& set, const access::ElementId& id);

// The ids the names are borne by, in name order; with restrictToRegion only those within the
// ranges of the elements a road filter over the region lets through. True when any were added.
bool collectNamedElements(access::Database& database, const access::Region& region, bool restrictToRegion,
                          access::NameRecordList& names, com::kest::base::KVector<NamedElement>& out);

// The phrase loop of the name passes: search(i, phrase, variant) for each phrase i of the list that
// accept takes and whose variant 0 has at least minBytes, returning the names found; a phrase is
// passed over once a phrase before it that starts at the same token found some.
template <typename Accept, typename Search>
void searchPhrases(const Tokenizer& tokenizer, Accept accept, std::size_t minBytes, Search search);

// The early end of the street and point-of-interest passes: more than 30 hits, three times their
// number more than maxNum, and the last scoring lower than the one before it.
template <typename Hit>
bool hitsEndEarly(const com::kest::base::KVector<std::unique_ptr<Hit>>& hits, std::int32_t maxNum);

// Bytes per name of a bit-coded text table with names; 0.0 for every other table.
double averageNameLength(const base::NameTable* table);

// The positions of the elements that carry a postcode, tried as point, composed road, area and
// edge in turn: a point's position, the four corners of a box, an edge's two end points. text
// takes the first "Postleitzahl" name met while it is empty.
void collectPostcodePositions(const access::Database& database, std::span<const access::ElementId> ids,
                              com::kest::base::KString& text, com::kest::base::KVector<access::Position>& out);

// Positions grouped in order: each joins the first cluster whose box centre lies less than
// 100 km away, else it starts one.
com::kest::base::KVector<access::BoundingBoxRegion> clusterPositions(std::span<const access::Position> positions);

// The circle of a cluster: 1.5 times the distance from the box centre to its minimum corner, at
// least 40 km before the factor.
double clusterRadius(const access::BoundingBoxRegion& cluster);

template <typename Accept, typename Search>
void searchPhrases(const Tokenizer& tokenizer, Accept accept, std::size_t minBytes, Search search) {
    com::kest::base::KVector<std::uint32_t> foundStarts;
    for (std::uint32_t i = 0; i < tokenizer.phrases.size(); ++i) {
        const QueryPhrase& phrase = tokenizer.phrases[i];
        if (!accept(phrase)) continue;
        if (std::find(foundStarts.begin(), foundStarts.end(), phrase.first) != foundStarts.end()) continue;
        const com::kest::base::KString& variant = phraseVariantZero(phrase);
        if (variant.size() < minBytes) continue;
        if (search(i, phrase, variant) > 0) foundStarts.push_back(phrase.first);
    }
}

template <typename Hit>
bool hitsEndEarly(const com::kest::base::KVector<std::unique_ptr<Hit>>& hits, std::int32_t maxNum) {
    const std::size_t n = hits.size();
    return n > 30 && scaledCountExceedsMaxNum(static_cast<std::uint32_t>(n), 3, maxNum) &&
           hits[n - 1]->score < hits[n - 2]->score;
}

}  // namespace com::kest::quor::geo
