#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(MatcherClassRegistrationTest, MatchersPatternAndVariationList) {
    using velmo::test::ClassRegistration;
    const char* object = "tolv.base.java.lang.Object";
    const char* base = "com.kest.map.tarnel.layout.street.style.StyleMatcher";
    const ClassRegistration cases[] = {
        {base, object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.style.SymbolStyleMatcher", base, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.style.AreaStyleMatcher", base, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.style.LineStyleMatcher", base, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.style.VariationList", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.style.MatcherPattern", object, {}, ClassRegistration::Makes},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}
