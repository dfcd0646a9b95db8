#pragma once
// What the points of one element tell about its shape: headings at both ends, the turns at its
// start and inside it, its length and the point from which the next element's turn is measured.
// Angles are turn angles in degrees, 0 to 360: 180 straight on, above a left turn; a heading is
// the turn angle of a path arriving heading north (180 north, 90 east, 270 west, 0 south).
#include <cstdint>
#include <span>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/AdjacencySearch.h"
#include "engine/access/PointIterator.h"
#include "engine/access/Position.h"
#include "engine/routing/ElementRef.h"

namespace com::kest::quor::guidance {

struct ElementMeasure {
    double minTurn = -1.0;
    double maxTurn = -1.0;
    double startHeading = -1.0;
    double endHeading = -1.0;
    double lastHeading = -1.0;
    double entryTurn = 0.0;
    double otherTurn = 0.0;
    double length = 0.0;
    std::int32_t pointCount = 0;
    access::Position approachPoint = access::Position::invalid;
    access::Position secondLastPoint = access::Position::invalid;
};

// Measures the points the iterator yields from where it stands; approach and other may be
// Position::invalid. False, with the measure holding what was counted, for fewer than two points.
bool measurePositions(std::span<const access::Position> points, const access::Position& approach,
                      const access::Position& other, ElementMeasure& out);
bool measurePoints(access::PointIterator& points, const access::Position& approach, const access::Position& other,
                   ElementMeasure& out);
bool measureElement(routing::ElementRef& element, const access::Position& approach, const access::Position& other,
                    ElementMeasure& out);
// The adjacency search's current edge, walked the way the search leaves the junction.
bool measureSearchEdge(access::AdjacencySearch& search, const access::Position& approach, const access::Position& other,
                       ElementMeasure& out);

// The speed in metres per second of a speed-limit text: a whole positive number, optionally
// followed by "kmh", "kph" or "mph" (blanks and "/" ignored); -2 when it cannot be read.
double speedLimitValue(std::string_view text);
// -1 for an element without a speed limit.
double speedLimitOf(const routing::ElementRef& element);

}  // namespace com::kest::quor::guidance
