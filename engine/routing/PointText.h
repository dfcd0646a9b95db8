#pragma once
// The engine's text forms of a position, used by every region print.
#include <cstdint>
#include <ostream>

#include "engine/access/Position.h"

namespace com::kest::quor::routing {

// The form that region prints use: 0 (raw words) at load.
extern std::int32_t pointTextForm;

// Form 0 "kvdf[x,y]", 1 "deg[lon,lat]", 2 the two words in binary, 3 "lat,lon", 4 "wr32-" and the
// interleaved low halves; other forms write nothing. The invalid position is "invalid" in every form.
// Forms 1 and 3 leave the stream in fixed notation with 6 decimals.
void pointToText(const access::Position& position, std::ostream& out, std::int32_t form);

}  // namespace com::kest::quor::routing
