// Runs in the executable that holds the whole runtime library: the text format classes must be
// known by name from the library's load on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/MissingResourceException.h"

using namespace tolv::base::java;

using velmo::test::utf8;

namespace {

struct Registration {
    const char* name;
    const char* superclass;
    std::vector<std::string> interfaces;  // in their order
    bool hasFactory;
};

const Registration kRegistrations[] = {
    {"tolv.base.java.text.FieldPosition", "tolv.base.java.lang.Object", {}, false},
    {"tolv.base.java.text.ParsePosition", "tolv.base.java.lang.Object", {}, false},
    {"tolv.base.java.text.ParseException", "tolv.base.java.lang.Exception", {}, false},
    {"tolv.base.java.text.Format", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, false},
    {"tolv.base.java.text.Utility", "tolv.base.java.lang.Object", {}, true},
    {"tolv.base.java.text.DigitList", "tolv.base.java.lang.Object", {"tolv.base.java.lang.Cloneable"}, true},
    // Cloneable comes from Format.
    {"tolv.base.java.text.NumberFormat", "tolv.base.java.text.Format", {}, false},
    {"tolv.base.java.text.DecimalFormatSymbols", "tolv.base.java.lang.Object",
     {"tolv.base.java.lang.Cloneable", "tolv.base.java.io.Serializable"}, true},
    {"tolv.base.java.text.DecimalFormat", "tolv.base.java.text.NumberFormat", {}, true},
};

}  // namespace

TEST(TextRegistryTest, EveryClassIsKnownFromTheStart) {
    for (const Registration& r : kRegistrations) {
        SCOPED_TRACE(r.name);
        const lang::ClassPtr k = lang::Class::forName(lang::String::fromUTF8(r.name));
        ASSERT_FALSE(k.isNull());
        EXPECT_EQ(utf8(k->getName()), r.name);
        ASSERT_FALSE(k->getSuperclass().isNull());
        EXPECT_EQ(utf8(k->getSuperclass()->getName()), r.superclass);
        const lang::ClassArrayPtr interfaces = k->getInterfaces();
        ASSERT_FALSE(interfaces.isNull());
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < interfaces->length; ++i) names.push_back(utf8((*interfaces)[i]->getName()));
        EXPECT_EQ(names, r.interfaces);
        if (std::string(r.name) == "tolv.base.java.text.DecimalFormat") {
            // Its factory needs the default locale's data, and there are none.
            EXPECT_THROW(k->newInstance(), util::MissingResourceExceptionPtr);
            continue;
        }
        const lang::ObjectPtr made = k->newInstance();
        EXPECT_EQ(!made.isNull(), r.hasFactory);
        if (!made.isNull()) {
            EXPECT_EQ(made->getClass().get(), k.get());
            EXPECT_EQ(made->referenceCount(), 1);
        }
    }
}
