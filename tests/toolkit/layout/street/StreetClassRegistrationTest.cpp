#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

using velmo::test::ClassRegistration;

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(StreetClassRegistrationTest, LayerBaseInterfacesAndHitZone) {
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const ClassRegistration cases[] = {
        {"com.kest.map.tarnel.layout.street.MapLayer", object,
         {"com.kest.map.tarnel.util.sdf.Initializable", "com.kest.map.tarnel.util.ResourcesLoadedListener"},
         ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.MapLayerChangedListener", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.StreetMapLayerDatabase", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.StreetMapLayerElevation", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.HitZone", "com.kest.map.tarnel.geo.DoubleGeometry", {},
         ClassRegistration::Makes},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}
