// Runs in the executable that holds the whole runtime library: the classes of locales, bundles,
// zones, dates and calendars must be known by name from the library's load on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ClassRegistrations.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/util/SystemClassLoader.h"

using namespace tolv::base::java;

namespace {

using velmo::test::ClassRegistration;

const ClassRegistration kRegistrations[] = {
    {"tolv.base.java.util.Locale", "tolv.base.java.lang.Object",
     {"tolv.base.java.lang.Cloneable", "tolv.base.java.io.Serializable"}, ClassRegistration::None},
    {"tolv.base.java.util.ResourceBundle", "tolv.base.java.lang.Object", {}, ClassRegistration::None},
    {"tolv.base.java.util.ListResourceBundle", "tolv.base.java.util.ResourceBundle", {}, ClassRegistration::None},
    {"tolv.base.java.util.PropertyResourceBundle", "tolv.base.java.util.ResourceBundle", {}, ClassRegistration::None},
    {"tolv.base.java.util.MissingResourceException", "tolv.base.java.lang.RuntimeException", {}, ClassRegistration::None},
    {"tolv.base.java.text.resources.LocaleData", "tolv.base.java.lang.Object", {}, ClassRegistration::Makes},
    {"tolv.base.java.util.TimeZone", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, ClassRegistration::None},
    {"tolv.base.java.util.SimpleTimeZone", "tolv.base.java.util.TimeZone", {}, ClassRegistration::None},
    {"tolv.base.java.util.TimeZoneData", "tolv.base.java.lang.Object", {}, ClassRegistration::Makes},
    {"tolv.base.java.util.Date", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, ClassRegistration::Makes},
    {"tolv.base.java.util.Calendar", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, ClassRegistration::None},
    {"tolv.base.java.util.GregorianCalendar", "tolv.base.java.util.Calendar", {}, ClassRegistration::Makes},
};

}  // namespace

TEST(LocaleAndTimeRegistryTest, EveryClassIsKnownFromTheStart) {
    for (const ClassRegistration& r : kRegistrations) velmo::test::expectRegistration(r);
}

TEST(LocaleAndTimeRegistryTest, DatesAndCalendarsMadeByNameHoldTheCurrentTime) {
    const lang::ObjectPtr date = lang::Class::forName(lang::String::fromUTF8("tolv.base.java.util.Date"))->newInstance();
    const lang::ObjectPtr calendar =
        lang::Class::forName(lang::String::fromUTF8("tolv.base.java.util.GregorianCalendar"))->newInstance();
    const std::int64_t now = lang::System::currentTimeMillis();
    EXPECT_LE(std::abs(util::DatePtr(date)->getTime() - now), 1000);
    EXPECT_LE(std::abs(util::GregorianCalendarPtr(calendar)->getTimeInMillis() - now), 1000);
}
