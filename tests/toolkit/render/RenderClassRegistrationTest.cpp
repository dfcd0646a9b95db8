#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(RenderClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.render.RenderColor", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.render.RenderFont", "tolv.base.java.lang.Object", nullptr, false},
        {"com.kest.map.tarnel.render.RenderImage", "tolv.base.java.lang.Interface", nullptr, false},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
