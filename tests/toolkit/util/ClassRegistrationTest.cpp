#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(ToolkitUtilClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.util.table.OOHashtable", "com.kest.sdf.util.SDFHashtable", nullptr, true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
