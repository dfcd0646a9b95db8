#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(TerrainClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.layout.street.terrain.GradientColorFunction", "tolv.base.java.lang.Object",
         "com.kest.map.tarnel.layout.street.terrain.ColorFunction", true},
        {"com.kest.map.tarnel.layout.street.terrain.ContourColorFunction", "tolv.base.java.lang.Object",
         "com.kest.map.tarnel.layout.street.terrain.ColorFunction", false},
        {"com.kest.map.tarnel.layout.street.terrain.StreetMapLayerTerrain", "com.kest.map.tarnel.layout.street.StreetMapLayerFeature",
         "com.kest.map.tarnel.terrain.ElevationDatabaseListener", true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
