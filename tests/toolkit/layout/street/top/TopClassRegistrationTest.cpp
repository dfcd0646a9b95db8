#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(TopClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.layout.street.top.ScaleBarLayer", "com.kest.map.tarnel.layout.street.MapLayer",
         nullptr, true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
