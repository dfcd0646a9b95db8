#pragma once
// Re-reading elements the geocoder keeps by id: a point or polygon search put on one element, a
// search state over a list of elements, a name of a given type on the current point, the feature
// range of a name, a map predicate over a list of maps and the unique step over element ids.
#include <algorithm>
#include <cstdint>
#include <span>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/NameRecord.h"

namespace com::kest::quor::access {
class Database;
class PointSearch;
class PolygonSearch;
struct SearchState;
}  // namespace com::kest::quor::access

namespace com::kest::quor::geo {

// Puts the search on the element through a filter that restricts nothing, unless it stands there
// already (map index and element number; the first word is not compared). Without such an
// element the search ends up at its end.
access::PointSearch& seekPointElement(const access::Database& database, const access::ElementId& id,
                                      access::PointSearch& search);
access::PolygonSearch& seekPolygonElement(const access::Database& database, const access::ElementId& id,
                                          access::PolygonSearch& search);

// State 3 over the ids in order, the first current (the zero id for none).
void setElementList(access::SearchState& state, std::span<const access::ElementId> ids);

// The current point's first name of that interned type, resolved first when asked; null for none,
// a null type or a search on no point.
access::NameRecord* findNameOfType(access::PointSearch& search, const char* nameType, bool resolve);

inline access::NameFeatureCursor nameFeaturesBegin(const access::NameRecord& record) { return record.featuresBegin(); }
inline access::NameFeatureCursor nameFeaturesEnd(const access::NameRecord& record) { return record.featuresEnd(); }

// Accepts the maps of a list of map indexes; an empty list accepts every map.
class MapListSelector : public access::MapPredicate {
public:
    explicit MapListSelector(std::span<const std::uint16_t> mapIndexes);
    bool accept(const base::Map& map) const override;

    com::kest::base::KVector<std::uint16_t> maps;  // ascending
};

// Drops every id equal to its predecessor (map index and element number) from a sorted range,
// keeping the first of each run; the new end.
template <typename Iterator>
Iterator uniqueElementIds(Iterator first, Iterator last) {
    return std::unique(first, last);
}

}  // namespace com::kest::quor::geo
