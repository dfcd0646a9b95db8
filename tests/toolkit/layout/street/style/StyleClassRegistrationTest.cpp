#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(StyleClassRegistrationTest, TemplatesAndRecords) {
    using velmo::test::ClassRegistration;
    const char* object = "tolv.base.java.lang.Object";
    const char* base = "com.kest.map.tarnel.layout.street.style.StyleTemplate";
    const ClassRegistration cases[] = {
        {base, object, {"com.kest.map.tarnel.util.sdf.Initializable"}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.style.SymbolStyleTemplate", base, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.style.LineStyleTemplate", base, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.style.AreaStyleTemplate", base, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.style.SymbolStyle", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.style.AreaStyle", "com.kest.map.tarnel.layout.street.style.SymbolStyle", {},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.style.LineStyle", object, {}, ClassRegistration::Makes},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}
