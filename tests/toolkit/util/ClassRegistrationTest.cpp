#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(ToolkitUtilClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* enumeration = "tolv.base.java.util.Enumeration";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.util.StringTemplate", object, nullptr, true},
        {"com.kest.map.tarnel.util.ParameterEnumeration", object, enumeration, false},
        {"com.kest.map.tarnel.util.StringHelper", object, nullptr, true},
        {"com.kest.map.tarnel.util.Base64Coder", object, nullptr, true},
        {"com.kest.map.tarnel.util.table.OOHashtable", "com.kest.sdf.util.SDFHashtable", nullptr, true},
        {"com.kest.map.tarnel.feature.props.PropertySet", object, nullptr, false},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
