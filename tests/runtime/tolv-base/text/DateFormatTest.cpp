#include "tolv/base/java/text/DateFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "support/DateFormatting.h"
#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/MissingResourceException.h"

using namespace tolv::base::java;
using velmo::test::dateAt;
using velmo::test::failureOf;
using velmo::test::locale;
using velmo::test::str;
using velmo::test::utf8;

namespace {

std::string patternOf(const text::DateFormatPtr& f) { return utf8(text::SimpleDateFormatPtr(f)->toPattern()); }

}  // namespace

TEST(DateFormatTest, WithoutLocaleDataEveryFactoryGivesTheFixedPattern) {
    EXPECT_EQ(patternOf(text::DateFormat::getDateTimeInstance()), "M/d/yy h:mm a");
    for (std::int32_t style = text::DateFormat::FULL; style <= text::DateFormat::SHORT; ++style) {
        EXPECT_EQ(patternOf(text::DateFormat::getTimeInstance(style, locale("de", "DE"))), "M/d/yy h:mm a");
        EXPECT_EQ(patternOf(text::DateFormat::getDateInstance(style, locale("en"))), "M/d/yy h:mm a");
        EXPECT_EQ(patternOf(text::DateFormat::getDateTimeInstance(style, style, locale("fr"))), "M/d/yy h:mm a");
    }
    // The style and no-argument constructors need the locale's patterns.
    EXPECT_THROW(text::SimpleDateFormatPtr(new text::SimpleDateFormat()), util::MissingResourceExceptionPtr);
    EXPECT_THROW(text::SimpleDateFormatPtr(new text::SimpleDateFormat(3, 7, locale("en"))),
                 util::MissingResourceExceptionPtr);
}

TEST(DateFormatTest, StylesOutsideTheFourAreRejectedFirst) {
    using text::DateFormat;
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([] { DateFormat::getTimeInstance(4, locale("en")); }),
              "Illegal time style 4");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([] { DateFormat::getDateInstance(-1, locale("en")); }),
              "Illegal date style -1");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>(
                  [] { DateFormat::getDateTimeInstance(7, 0, locale("en")); }),
              "Illegal date style 7");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>(
                  [] { DateFormat::getDateTimeInstance(0, -5, locale("en")); }),
              "Illegal time style -5");
}

TEST(DateFormatTest, FormatsNumbersAndDatesOnly) {
    const text::DateFormatPtr f = text::DateFormat::getDateTimeInstance();
    f->setTimeZone(velmo::test::zone("GMT"));
    const std::string ofDate = utf8(f->format(dateAt(0)));
    EXPECT_EQ(ofDate, "1/1/70 12:00 AM");
    EXPECT_EQ(utf8(f->format(lang::ObjectPtr(new lang::Long(std::int64_t{0})))), ofDate);
    EXPECT_EQ(utf8(f->format(lang::ObjectPtr(dateAt(86400000)))), "1/2/70 12:00 AM");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { f->format(lang::ObjectPtr(str("x"))); }),
              "Cannot format given Object as a Date");
}

TEST(DateFormatTest, ParseOfTheWholeTextOrParseException) {
    const text::DateFormatPtr f = velmo::test::dateFormat("M/d/yy h:mm a");
    try {
        f->parse(str("x"));
        FAIL() << "no exception";
    } catch (const text::ParseExceptionPtr& e) {
        EXPECT_EQ(utf8(e->getMessage()), "Unparseable date: \"x\"");
        EXPECT_EQ(e->getErrorOffset(), 0);
    }
    EXPECT_EQ(f->parse(str("1/2/70 1:30 PM"))->getTime(), 86400000 + 13 * 3600000 + 30 * 60000);
    // parseObject goes through the same parse.
    const text::ParsePositionPtr pos(new text::ParsePosition(0));
    EXPECT_EQ(util::DatePtr(f->parseObject(str("1/1/70 12:00 AM"), pos))->getTime(), 0);
    EXPECT_EQ(pos->getIndex(), 15);
}

TEST(DateFormatTest, ClonesAreIndependentAndFactoryResultsEqual) {
    const text::DateFormatPtr a = text::DateFormat::getDateInstance(text::DateFormat::SHORT, locale("en"));
    const text::DateFormatPtr b = text::DateFormat::getDateInstance(text::DateFormat::SHORT, locale("en"));
    EXPECT_TRUE(a->equals(b));
    EXPECT_EQ(a->hashCode(), b->hashCode());
    a->setTimeZone(velmo::test::zone("GMT"));
    const text::DateFormatPtr copy(a->clone());
    EXPECT_EQ(utf8(copy->format(dateAt(0))), utf8(a->format(dateAt(0))));
    copy->setTimeZone(velmo::test::zone("PST"));
    copy->setLenient(false);
    EXPECT_EQ(utf8(a->getTimeZone()->getID()), "GMT");
    EXPECT_TRUE(a->isLenient());
    EXPECT_EQ(utf8(copy->format(dateAt(0))), "12/31/69 4:00 PM");
    EXPECT_EQ(utf8(a->format(dateAt(0))), "1/1/70 12:00 AM");
    EXPECT_NE(copy->getCalendar().get(), a->getCalendar().get());
    EXPECT_NE(copy->getNumberFormat().get(), a->getNumberFormat().get());
    // A pattern format hashes its pattern.
    EXPECT_EQ(a->hashCode(), str("M/d/yy h:mm a")->hashCode());
}
