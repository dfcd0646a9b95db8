#pragma once
// The structured entry's process-wide candidate caches, one function per cache, each holding a
// function-local static: built on first use, rebuilt whenever its key changes.
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/geo/FenwoCandidates.h"

namespace com::kest::quor::geo {

CandidateCache<CountryCandidate>& fenwoCountryCache();
CandidateCache<StateCandidate>& fenwoStateCache();

// Places above 20000 inhabitants and all others; the first list's key governs both.
struct CityCaches {
    CandidateCache<CityCandidate> large;
    CandidateCache<CityCandidate> small;
};
CityCaches& fenwoCityCache();
// The point search that fills the city cache.
access::PointSearch& fenwoCitySearch();

// The named roads of the parent's area, by folded name.
CandidateCache<StreetEntry>& fenwoStreetCache();
// The road search that fills the street cache.
access::MultiPolylineSearch& fenwoStreetSearch();
// Named points of interest in a place's area and near a street, by folded name, with the point
// searches that fill them.
CandidateCache<PoiEntry>& fenwoPoiCache();
access::PointSearch& fenwoPoiSearch();
CandidateCache<StreetPoiEntry>& fenwoStreetPoiCache();
access::PointSearch& fenwoStreetPoiSearch();

// 500 m as the ordered searches pack a radius: pieces of one name nearer than this are one street.
access::PackedDistance streetJoinDistance();

}  // namespace com::kest::quor::geo
