#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(SymbolClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    using velmo::test::ClassRegistration;
    const char* painter = "com.kest.map.tarnel.layout.street.symbol.SymbolPainter";
    const ClassRegistration cases[] = {
        // An interface names the interface it extends as its superclass.
        {painter, "com.kest.map.tarnel.util.sdf.Initializable", {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic", "tolv.base.java.lang.Object", {painter},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.symbol.SymbolPainterVector", "tolv.base.java.lang.Object", {painter},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.symbol.SymbolPainterSVG",
         "com.kest.map.tarnel.layout.street.symbol.SymbolPainterVector", {}, ClassRegistration::Makes},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}
