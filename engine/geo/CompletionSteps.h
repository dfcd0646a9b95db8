#pragma once
// Steps the completion around a position shares between its slots.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/Position.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::geo::completion {

// Walks the areas of the filter that contain the position; of those that nameOf gives a name
// (nameOf(search, out) true), the one with the strictly smallest extent writes out. The search ends
// released. False when none gave a name.
template <typename NameOf>
bool smallestContainingArea(access::PolygonSearch& search, const access::ExternFilter& filter,
                            const access::Database& database, const access::Position& position, NameOf nameOf,
                            com::kest::base::KString& out);

// The group value of the key in the database's locale of the map that holds the nearest point within
// 10000 m; false when there is none or the map has no such value.
bool nearestPointGroupValue(const access::Database& database, const access::Position& position, const char* key,
                            com::kest::base::KString& out);

// Metres between two positions.
double metresBetween(const access::Position& a, const access::Position& b);

}  // namespace com::kest::quor::geo::completion

#include "engine/geo/FuzzySearch.h"

namespace com::kest::quor::geo::completion {

template <typename NameOf>
bool smallestContainingArea(access::PolygonSearch& search, const access::ExternFilter& filter,
                            const access::Database& database, const access::Position& position, NameOf nameOf,
                            com::kest::base::KString& out) {
    bool found = false;
    access::PackedDistance smallest = 0xFFFFFFFFu;
    com::kest::base::KString name;
    for (search.beginOrderedByDistance(database, filter, position, 0.0, 0); search.valid != 0; search.next()) {
        if (!nameOf(search, name)) continue;
        const access::PackedDistance extent = FuzzySearch::areaExtent(search);
        if (extent < smallest) {
            smallest = extent;
            out = name;
            found = true;
        }
    }
    search.stop();
    return found;
}

}  // namespace com::kest::quor::geo::completion
