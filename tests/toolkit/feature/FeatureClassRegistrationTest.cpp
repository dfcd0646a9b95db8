#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(FeatureClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* propertySet = "com.kest.map.tarnel.feature.props.PropertySet";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.feature.Feature", object, nullptr, true},
        {propertySet, object, nullptr, false},
        {"com.kest.map.tarnel.feature.props.EmptyPropertySet", propertySet, nullptr, true},
        {"com.kest.map.tarnel.feature.props.ArrayPropertySet", propertySet, nullptr, true},
        {"com.kest.map.tarnel.feature.props.ArrayPropertiesEnumeration", object, "tolv.base.java.util.Enumeration",
         false},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
