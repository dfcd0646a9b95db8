// Runs in the executable that holds the whole runtime library: the text format classes must be
// known by name from the library's load on.
#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/MissingResourceException.h"

using namespace tolv::base::java;
using velmo::test::ClassRegistration;

namespace {

const ClassRegistration kRegistrations[] = {
    {"tolv.base.java.text.FieldPosition", "tolv.base.java.lang.Object", {}, ClassRegistration::None},
    {"tolv.base.java.text.ParsePosition", "tolv.base.java.lang.Object", {}, ClassRegistration::None},
    {"tolv.base.java.text.ParseException", "tolv.base.java.lang.Exception", {}, ClassRegistration::None},
    {"tolv.base.java.text.Format", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, ClassRegistration::None},
    {"tolv.base.java.text.Utility", "tolv.base.java.lang.Object", {}, ClassRegistration::Makes},
    {"tolv.base.java.text.DigitList", "tolv.base.java.lang.Object", {"tolv.base.java.lang.Cloneable"},
     ClassRegistration::Makes},
    // Cloneable comes from Format.
    {"tolv.base.java.text.NumberFormat", "tolv.base.java.text.Format", {}, ClassRegistration::None},
    {"tolv.base.java.text.DecimalFormatSymbols", "tolv.base.java.lang.Object",
     {"tolv.base.java.lang.Cloneable", "tolv.base.java.io.Serializable"}, ClassRegistration::Makes},
    // Its factory needs the default locale's data, and there are none.
    {"tolv.base.java.text.DecimalFormat", "tolv.base.java.text.NumberFormat", {}, ClassRegistration::Throws},
    {"tolv.base.java.text.ChoiceFormat", "tolv.base.java.text.NumberFormat", {}, ClassRegistration::None},
    {"tolv.base.java.text.DateFormatSymbols", "tolv.base.java.lang.Object",
     {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Cloneable"}, ClassRegistration::Makes},
    {"tolv.base.java.text.resources.DateFormatZoneData", "tolv.base.java.util.ListResourceBundle", {},
     ClassRegistration::Makes},
    // Cloneable comes from Format.
    {"tolv.base.java.text.DateFormat", "tolv.base.java.text.Format", {}, ClassRegistration::None},
    // Its factory needs the default locale's date-time patterns, and there are none.
    {"tolv.base.java.text.SimpleDateFormat", "tolv.base.java.text.DateFormat", {}, ClassRegistration::Throws},
    {"tolv.base.java.text.MessageFormat", "tolv.base.java.text.Format", {}, ClassRegistration::None},
};

}  // namespace

TEST(TextRegistryTest, EveryClassIsKnownFromTheStart) {
    for (const ClassRegistration& r : kRegistrations) velmo::test::expectRegistration(r);
    EXPECT_THROW(lang::Class::forName(lang::String::fromUTF8("tolv.base.java.text.DecimalFormat"))->newInstance(),
                 util::MissingResourceExceptionPtr);
    EXPECT_THROW(lang::Class::forName(lang::String::fromUTF8("tolv.base.java.text.SimpleDateFormat"))->newInstance(),
                 util::MissingResourceExceptionPtr);
}
