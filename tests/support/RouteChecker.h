#pragma once
// Checks a route path against the road-map builder's model alone: consecutive elements meet, map
// elements exist and are driven in a direction their element allows, the path runs from the start
// to the destination, and what it costs by the model's stored lengths.
#include <string>

#include "engine/routing/Path.h"
#include "support/RoadMapBuilder.h"

namespace velmo::testsupport {

struct RouteCheck {
    bool valid = true;
    std::string problem;      // the first fault found
    double roadMetres = 0.0;  // stored lengths of the map elements, a part in proportion to its share
    double linkMetres = 0.0;  // planar lengths of the straight connections
    std::size_t elements = 0;
    // The cost in metres over speed, the default profile's speeds by default.
    double cost(double roadSpeed = 1.0, double offroadSpeed = 0.1) const {
        return roadMetres / roadSpeed + linkMetres / offroadSpeed;
    }
};

// Positions closer than toleranceMetres count as one (cut points and attached ends are found by
// nearest-point searches). unitsXPerMetre is the builder's scale.
RouteCheck checkRoute(const com::kest::quor::access::Path& path, const RoadMaps& maps, TilePoint start,
                      TilePoint destination, double unitsXPerMetre, double toleranceMetres = 0.5);

}  // namespace velmo::testsupport
