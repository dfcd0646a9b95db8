#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(SdfUtilClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* enumeration = "tolv.base.java.util.Enumeration";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.sdf.util.SDFHashtable", object, nullptr, true},
        {"com.kest.sdf.util.OOKeyEnumerator", object, enumeration, false},
        {"com.kest.sdf.util.OOValueEnumerator", object, enumeration, false},
        {"com.kest.sdf.util.StringUtil", object, nullptr, true},
        {"com.kest.sdf.util.SDFStringTokenizer", object, enumeration, true},
        {"com.kest.sdf.util.WildcardMatcher", object, nullptr, false},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
