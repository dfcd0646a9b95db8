#pragma once
// The fixture town opened in a test's database.
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"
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

// The town (A and B) opened for one of the geocoder's passes: the German locale, a run's options in
// it and a tokenizer.
class GeocodingPassFixture : public GeocodingTownFixture {
protected:
    void SetUp() override {
        town = openTown();
        db.setLocale("de");
        config.locale = com::kest::quor::access::Database::getLocale(&db);
    }
    // The position metres east and north of the plan's origin.
    com::kest::quor::access::Position at(double east, double north) const {
        const TilePoint p = town.onPlan(east, north);
        return com::kest::quor::access::Position{p.x, p.y};
    }

    GeocodingTown town;
    com::kest::quor::geo::SearchConfig config{&db};
    com::kest::quor::geo::Tokenizer tokenizer;
};

}  // namespace velmo::testsupport
