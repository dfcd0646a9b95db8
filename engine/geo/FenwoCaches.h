#pragma once
// The structured entry's process-wide candidate caches, one function per cache, each holding a
// function-local static: built on first use, rebuilt whenever its key changes.
#include "engine/geo/FenwoCandidates.h"

namespace com::kest::quor::geo {

CandidateCache<CountryCandidate>& fenwoCountryCache();
CandidateCache<StateCandidate>& fenwoStateCache();

}  // namespace com::kest::quor::geo
