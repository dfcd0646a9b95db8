#pragma once
// The fixture town opened in a test's database.
#include "support/GeocodingTown.h"
#include "support/RoadMapFixture.h"

namespace velmo::testsupport {

// Opens the maps in the fixture's database, A first, so that their map indexes are known; map C
// comes third, only with withMapC.
class GeocodingTownFixture : public RoadMapFixture {
protected:
    GeocodingTown openTown(bool withMapC = false) {
        const RoadMapBuilder b = geocodingTownBuilder(withMapC);
        GeocodingTown town;
        town.maps = open(b);
        town.unitsXPerMetre = b.unitsXPerMetre();
        return town;
    }
};

}  // namespace velmo::testsupport
