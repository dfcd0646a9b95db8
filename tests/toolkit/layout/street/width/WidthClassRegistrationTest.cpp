#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(WidthClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.layout.street.width.WidthFunctionConstant", "tolv.base.java.lang.Object",
         "com.kest.map.tarnel.layout.street.width.WidthFunction", false},
        {"com.kest.map.tarnel.layout.street.width.WidthFunctionInterval", "tolv.base.java.lang.Object",
         "com.kest.map.tarnel.layout.street.width.WidthFunction", false},
        {"com.kest.map.tarnel.layout.street.width.WidthFunctionFactory", "tolv.base.java.lang.Object", nullptr, true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
