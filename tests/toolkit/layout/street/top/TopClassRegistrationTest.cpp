#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(TopClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* layer = "com.kest.map.tarnel.layout.street.MapLayer";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.layout.street.top.ScaleBarLayer", layer, nullptr, true},
        {"com.kest.map.tarnel.layout.street.top.StatisticsLayer", layer, nullptr, true},
        {"com.kest.map.tarnel.layout.street.top.CompassLayer", layer, nullptr, true},
        {"com.kest.map.tarnel.layout.street.top.LoadStatusLayer", layer,
         "com.kest.map.tarnel.layout.street.StreetMapLayerDatabase", true},
        {"com.kest.map.tarnel.layout.street.top.LoadStatusLayer", layer,
         "com.kest.map.tarnel.feature.FeatureDatabaseListener", true},
        {"com.kest.map.tarnel.layout.street.top.TextLayer", layer, nullptr, true},
        {"com.kest.map.tarnel.layout.street.top.IconLayer", layer, nullptr, true},
        {"com.kest.map.tarnel.layout.street.top.MapBackground", layer, nullptr, true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
