// Runs in the executable that holds the whole runtime library: the classes of locales, bundles,
// zones, dates and calendars must be known by name from the library's load on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/util/SystemClassLoader.h"

using namespace tolv::base::java;

using velmo::test::utf8;
namespace {

struct Registration {
    const char* name;
    const char* superclass;
    std::vector<std::string> interfaces;  // in their order
    bool madeByName;
};

const Registration kRegistrations[] = {
    {"tolv.base.java.util.Locale", "tolv.base.java.lang.Object",
     {"tolv.base.java.lang.Cloneable", "tolv.base.java.io.Serializable"}, false},
    {"tolv.base.java.util.ResourceBundle", "tolv.base.java.lang.Object", {}, false},
    {"tolv.base.java.util.ListResourceBundle", "tolv.base.java.util.ResourceBundle", {}, false},
    {"tolv.base.java.util.PropertyResourceBundle", "tolv.base.java.util.ResourceBundle", {}, false},
    {"tolv.base.java.util.MissingResourceException", "tolv.base.java.lang.RuntimeException", {}, false},
    {"tolv.base.java.text.resources.LocaleData", "tolv.base.java.lang.Object", {}, true},
    {"tolv.base.java.util.TimeZone", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, false},
    {"tolv.base.java.util.SimpleTimeZone", "tolv.base.java.util.TimeZone", {}, false},
    {"tolv.base.java.util.TimeZoneData", "tolv.base.java.lang.Object", {}, true},
    {"tolv.base.java.util.Date", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, true},
    {"tolv.base.java.util.Calendar", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, false},
    {"tolv.base.java.util.GregorianCalendar", "tolv.base.java.util.Calendar", {}, true},
};

}  // namespace

TEST(LocaleAndTimeRegistryTest, EveryClassIsKnownFromTheStart) {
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
        EXPECT_EQ(util::SystemClassLoader::getInstance()->loadClass(lang::String::fromUTF8(r.name)).get(), k.get());
        const lang::ObjectPtr made = k->newInstance();
        EXPECT_EQ(!made.isNull(), r.madeByName);
        if (!made.isNull()) {
            EXPECT_EQ(made->getClass().get(), k.get());
            EXPECT_EQ(made->referenceCount(), 1);
        }
    }
}

TEST(LocaleAndTimeRegistryTest, DatesAndCalendarsMadeByNameHoldTheCurrentTime) {
    const lang::ObjectPtr date = lang::Class::forName(lang::String::fromUTF8("tolv.base.java.util.Date"))->newInstance();
    const lang::ObjectPtr calendar =
        lang::Class::forName(lang::String::fromUTF8("tolv.base.java.util.GregorianCalendar"))->newInstance();
    const std::int64_t now = lang::System::currentTimeMillis();
    EXPECT_LE(std::abs(util::DatePtr(date)->getTime() - now), 1000);
    EXPECT_LE(std::abs(util::GregorianCalendarPtr(calendar)->getTimeInMillis() - now), 1000);
}
