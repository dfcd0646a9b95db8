#pragma once
// The named points of interest of the extract as the tests see them, from the OSM nodes alone: a
// node without a place tag whose first tag besides its names and address maps to a type code
// (the converter's documented rule), with the nearest settlement's name for its town.
#include <string>
#include <vector>

#include "support/OsmExtract.h"

namespace realmap {

namespace ts = velmo::testsupport;

struct OsmPoint {
    std::int64_t id = 0;
    std::string name;
    std::string typeCode;
    std::string town;  // addr:city, else the name of the nearest named place node
    double lon = 0.0;
    double lat = 0.0;
};

std::vector<OsmPoint> namedPointsOfInterest(const ts::OsmExtract& extract);

}  // namespace realmap
