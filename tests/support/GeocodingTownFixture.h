#pragma once
// The fixture town opened in a test's database.
#include "support/GeocodingTown.h"
#include "support/RoadMapFixture.h"

namespace velmo::testsupport {

// Opens both maps in the fixture's database, A first, so that their map indexes are known.
class GeocodingTownFixture : public RoadMapFixture {
protected:
    GeocodingTown openTown() {
        const RoadMapBuilder b = geocodingTownBuilder();
        GeocodingTown town;
        town.maps = open(b);
        town.unitsXPerMetre = b.unitsXPerMetre();
        return town;
    }
};

}  // namespace velmo::testsupport
