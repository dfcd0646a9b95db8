#include "tolv/base/java/text/SimpleDateFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/DateFormatting.h"
#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/util/Calendar.h"
#include "tolv/base/java/util/SimpleTimeZone.h"

using namespace tolv::base::java;
using velmo::test::dateAt;
using velmo::test::dateFormat;
using velmo::test::dateOf;
using velmo::test::failureOf;
using velmo::test::formattedDate;
using velmo::test::kWindow1937;
using velmo::test::noDate;
using velmo::test::ParsedDate;
using velmo::test::parsedDate;
using velmo::test::str;
using velmo::test::strings;
using velmo::test::utf8;

namespace {

constexpr std::int64_t kHour = 3600000;

// UTC midnights, by hand (days since 1970 times 86400000).
constexpr std::int64_t k20030815 = 1060905600000;
constexpr std::int64_t k19700201 = 2678400000;
constexpr std::int64_t k20360101 = 2082758400000;
constexpr std::int64_t k19380101 = -1009843200000;
constexpr std::int64_t k20370101 = 2114380800000;
constexpr std::int64_t k20030101 = 1041379200000;

}  // namespace

TEST(SimpleDateFormatTest, FormatsEveryLetterByItsRule) {
    // Time 0 in GMT with the built-in symbols; the results follow the letter rules by hand.
    const struct {
        const char* pattern;
        std::int64_t millis;
        const char* text;
    } cases[] = {
        {"yyyy.MM.dd G 'at' HH:mm:ss z", 0, "1970.01.01 n. Chr. at 00:00:00 GMT+00:00"},
        {"EEEE, d. MMMM yyyy", 0, "Donnerstag, 1. Januar 1970"},
        {"EEE / MMM / M", 0, "Do / Jan / 1"},
        {"h:mm a", 0, "12:00 AM"},
        {"k / K / H", 0, "24 / 0 / 0"},
        {"yy / y / yyy / yyyy / yyyyy", 0, "70 / 70 / 70 / 1970 / 1970"},
        {"S / SS / SSS / SSSS", 123, "1 / 12 / 123 / 123"},
        {"''", 0, "'"},
        {"'o''clock'", 0, "o'clock"},
        {"'abc", 0, "abc"},
        {"M/d/yy h:mm a", 0, "1/1/70 12:00 AM"},
        {"hh 'h' a, KK", 13 * kHour + 5 * 60000, "01 h PM, 01"},
        {"D F w W", k20030815, "227 3 33 2"},
        {"G yyyy", -62135769600000 - 86400000, "v. Chr. 0001"},
        {"E''E", 0, "Do'Do"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formattedDate(dateFormat(c.pattern), c.millis), c.text) << c.pattern;
    }
}

TEST(SimpleDateFormatTest, ZoneNamesAndOffsets) {
    const auto east = dateFormat("z zzzz");
    east->setTimeZone(util::TimeZonePtr(new util::SimpleTimeZone(3600000, str("XYZ"))));
    EXPECT_EQ(formattedDate(east, 0), "GMT+01:00 GMT+01:00");
    const auto west = dateFormat("z");
    west->setTimeZone(util::TimeZonePtr(new util::SimpleTimeZone(-(5 * kHour + 30 * 60000), str("XYZ"))));
    EXPECT_EQ(formattedDate(west, 0), "GMT-05:30");
    // January lies outside daylight saving, July inside (2000-07-01 12:00 UTC).
    EXPECT_EQ(formattedDate(dateFormat("z / zzzz", "PST"), 0), "PST / Pacific Standard Time");
    EXPECT_EQ(formattedDate(dateFormat("z / zzzz", "PST"), 962452800000), "PDT / Pacific Daylight Time");
    EXPECT_EQ(formattedDate(dateFormat("z", "EST"), 0), "EST");
}

TEST(SimpleDateFormatTest, OnlyTheFirstRunOfAFieldReachesTheFieldPosition) {
    const struct {
        const char* pattern;
        std::int32_t field;
        std::int32_t begin;
        std::int32_t end;
    } cases[] = {
        {"yyyy.MM.dd", text::DateFormat::YEAR_FIELD, 0, 4},
        {"yy-yy", text::DateFormat::YEAR_FIELD, 0, 2},
        {"yyyy.MM.dd", text::DateFormat::MONTH_FIELD, 5, 7},
        {"EEEE, d. MMMM", text::DateFormat::MONTH_FIELD, 15, 21},
        {"'x' z", text::DateFormat::TIMEZONE_FIELD, 2, 11},
        {"yyyy", text::DateFormat::DATE_FIELD, 0, 0},
    };
    for (const auto& c : cases) {
        const text::FieldPositionPtr pos(new text::FieldPosition(c.field));
        dateFormat(c.pattern)->format(dateAt(0), lang::StringBufferPtr(new lang::StringBuffer()), pos);
        EXPECT_EQ(pos->getBeginIndex(), c.begin) << c.pattern;
        EXPECT_EQ(pos->getEndIndex(), c.end) << c.pattern;
    }
}

TEST(SimpleDateFormatTest, ALetterWithoutMeaningThrowsWhenReached) {
    const auto f = dateFormat("yyyy.MM.dd x");
    const lang::StringBufferPtr buffer(new lang::StringBuffer());
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>(
                  [&] { f->format(dateAt(0), buffer, text::FieldPositionPtr(new text::FieldPosition(0))); }),
              "Illegal pattern character 'x'");
    EXPECT_EQ(utf8(buffer->toString()), "1970.01.01 ");
    // Stored unchecked; a letter inside quotes is literal.
    EXPECT_EQ(utf8(f->toPattern()), "yyyy.MM.dd x");
    EXPECT_EQ(formattedDate(dateFormat("'x'"), 0), "x");
}

TEST(SimpleDateFormatTest, ShortSymbolArraysFailAtTheMissingIndex) {
    const auto f = dateFormat("d. MMMM");
    const text::DateFormatSymbolsPtr symbols = f->getDateFormatSymbols();
    symbols->setMonths(strings({"Jan", "Feb", "Mar"}));
    f->setDateFormatSymbols(symbols);
    const lang::StringBufferPtr buffer(new lang::StringBuffer());
    // 2003-05-01: month index 4.
    const std::int64_t may = k20030101 + 120LL * 86400000;
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(
                  [&] { f->format(dateAt(may), buffer, text::FieldPositionPtr(new text::FieldPosition(0))); }),
              "Array index out of range: 4");
    EXPECT_EQ(utf8(buffer->toString()), "1. ");
    EXPECT_EQ(formattedDate(f, k20030101), "1. Jan");
}

TEST(SimpleDateFormatTest, ShortZoneRowsAreSkippedWhenParsingAndFailWhenFormatting) {
    const auto f = dateFormat("z");
    const text::DateFormatSymbolsPtr symbols = f->getDateFormatSymbols();
    const text::ZoneStringsPtr rows(new text::ZoneStrings(3));
    (*rows)[0] = strings({});
    (*rows)[1] = strings({"XXX", "Long"});
    (*rows)[2] = strings({"PST", "Pacific Standard Time", "PST", "Pacific Daylight Time", "PDT"});
    symbols->setZoneStrings(rows);
    f->setDateFormatSymbols(symbols);
    EXPECT_EQ(parsedDate(f, "PDT"), dateOf(7 * kHour, 3));
    // "Long" is in row 1, whose zone XXX is unknown, so the GMT zone's offset.
    EXPECT_EQ(parsedDate(f, "Long"), dateOf(0, 4));
    f->setTimeZone(util::TimeZonePtr(new util::SimpleTimeZone(0, str("xxx"))));
    const lang::StringBufferPtr buffer(new lang::StringBuffer(str("at ")));
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(
                  [&] { f->format(dateAt(0), buffer, text::FieldPositionPtr(new text::FieldPosition(0))); }),
              "Array index out of range: 2");
    EXPECT_EQ(utf8(buffer->toString()), "at ");
}

TEST(SimpleDateFormatTest, ParsesTheTableOfPatterns) {
    // The window starts on 1937-01-01; expected times by hand in UTC.
    const struct {
        const char* pattern;
        const char* text;
        ParsedDate result;
    } cases[] = {
        {"yyyyMMdd", "20030815", dateOf(k20030815, 8)},
        {"d.M", "1. 2", dateOf(k19700201, 4)},
        {"d MMMM", "1 Januar", dateOf(0, 8)},
        {"d MMMM", "1 januar", dateOf(0, 8)},
        {"d MMMM", "1  Januar", noDate(0)},
        {"d MMM", "1 Feb", dateOf(k19700201, 5)},
        {"yy", "36", dateOf(k20360101, 2)},
        {"yy", "38", dateOf(k19380101, 2)},
        {"yy", "37", dateOf(kWindow1937, 2)},
        {"yy", "1937", dateOf(kWindow1937, 4)},
        {"z yyyy", "GMT+01:30 2003", dateOf(k20030101 - 90 * 60000, 14)},
        {"z yyyy", "GMT+0130 2003", dateOf(k20030101 - 90 * 60000, 13)},
        {"z yyyy", "GMT+1:30 2003", dateOf(k20030101 - 90 * 60000, 13)},
        {"z yyyy", "gmt-2 2003", dateOf(k20030101 + 2 * kHour, 10)},
        {"z", "GMT", dateOf(0, 3)},
        {"z", "-0800", dateOf(8 * kHour, 5)},
        {"z", "+5", dateOf(-5 * kHour, 2)},
        {"z", "PDT", dateOf(8 * kHour - kHour, 3)},
        {"z", "AST", dateOf(4 * kHour, 3)},
        {"z", "est", dateOf(5 * kHour, 3)},
        {"z", "Alaska Standard Time", dateOf(9 * kHour, 20)},
        {"EEEE", "xyz", dateOf(0, 0)},
        {"EEE d", "Fr 2", dateOf(86400000, 4)},
        {"h:mm a", "12:30 PM", dateOf(12 * kHour + 30 * 60000, 8)},
        {"k", "24", dateOf(0, 2)},
        {"HH:mm:ss.SSS", "01:02:03.004", dateOf(kHour + 2 * 60000 + 3004, 12)},
        // Before the cutover the calendar is Julian: 1 BC, a leap year, ends two days before the
        // proleptic Gregorian 1 AD (-62135596800000).
        {"G yyyy", "v. Chr. 1", dateOf(-62135596800000 - (2 + 366LL) * 86400000, 9)},
        {"d/M", "1/x", noDate(0)},
        {"d 'x'", "1 y", noDate(0)},
    };
    for (const auto& c : cases) EXPECT_EQ(parsedDate(dateFormat(c.pattern), c.text), c.result) << c.pattern << " on " << c.text;
    // A window starting later moves 37 into the next century.
    const auto later = dateFormat("yy");
    later->setTwoDigitYearStart(dateAt(-1028332800000));
    EXPECT_EQ(parsedDate(later, "37"), dateOf(k20370101, 2));
}

TEST(SimpleDateFormatTest, AFailureAtPositionZeroIsNoProgress) {
    const auto f = dateFormat("EEEE");
    try {
        f->parse(str("xyz"));
        FAIL() << "no exception";
    } catch (const text::ParseExceptionPtr& e) {
        EXPECT_EQ(utf8(e->getMessage()), "Unparseable date: \"xyz\"");
        EXPECT_EQ(e->getErrorOffset(), 0);
    }
    // Away from 0 the same failure is one.
    EXPECT_EQ(parsedDate(dateFormat("'a'EEEE"), "axyz"), noDate(0));
}

TEST(SimpleDateFormatTest, TheEndOfTheTextIsAMismatch) {
    const struct {
        const char* pattern;
        const char* text;
        std::int32_t start;
        ParsedDate result;
    } cases[] = {
        {"d'x'", "1", 0, noDate(0)},          // a quoted character
        {"d''", "1", 0, noDate(0)},           // an empty quoted text
        {"'o''clock'", "o", 0, noDate(0)},    // a quote after a closing quote
        {"d//", "1/", 0, noDate(0)},          // a literal not directly after a field
        {"d/", "1", 0, noDate(0)},            // a literal after a field
        {"z", "GMT+1", 0, dateOf(-kHour, 5)}, // no colon after the hours
        {"'a'z", "aGMT+", 0, noDate(0)},
        // A failure at position 0 is no progress.
        {"z", "GMT+", 0, dateOf(0, 0)},
        {"d", "1", -1, noDate(-1)},
        {"d", "1", 2, noDate(2)},
        {"d", "x1", 1, dateOf(0, 2)},
        {"'o''clock'", "o'clock", 0, dateOf(0, 7)},
        {"d 'abc", "2 abc", 0, dateOf(86400000, 5)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsedDate(dateFormat(c.pattern), c.text, c.start), c.result) << c.pattern << " on " << c.text;
    }
}

TEST(SimpleDateFormatTest, OffsetsOutOfRangeAndStrictCalendarsFail) {
    // 596:31 is the last minute below 2^31 milliseconds.
    EXPECT_EQ(parsedDate(dateFormat("'a'z"), "aGMT+99999999"), noDate(0));
    EXPECT_EQ(parsedDate(dateFormat("'a'z"), "aGMT+596:32"), noDate(0));
    EXPECT_EQ(parsedDate(dateFormat("'a'z"), "a-59632"), noDate(0));
    EXPECT_EQ(parsedDate(dateFormat("z"), "GMT-596:31"), dateOf(596 * kHour + 31 * 60000, 10));
    const auto strict = dateFormat("MM");
    strict->setLenient(false);
    EXPECT_EQ(parsedDate(strict, "13"), noDate(0));
    // Lenient: month 13 of 1970 is January 1971.
    EXPECT_EQ(parsedDate(dateFormat("MM"), "13"), dateOf(365LL * 86400000, 2));
}

TEST(SimpleDateFormatTest, ADaylightZoneCarriesOneHourOfAParsedOffset) {
    // PST uses daylight saving: -0800 becomes zone offset -9 h and one daylight hour, which
    // together give the instant of the offset.
    EXPECT_EQ(parsedDate(dateFormat("z", "PST"), "-0800"), dateOf(8 * kHour, 5));
    EXPECT_EQ(parsedDate(dateFormat("z yyyy", "PST"), "GMT+01:00 2003"), dateOf(k20030101 - kHour, 14));
    // The zone's own rows give the named offsets whatever the calendar's zone.
    EXPECT_EQ(parsedDate(dateFormat("z", "PST"), "EDT"), dateOf(4 * kHour, 3));
}

TEST(SimpleDateFormatTest, TranslatesPatternLetters) {
    const auto f = dateFormat("yyyy 'x' MM");
    EXPECT_EQ(utf8(f->toLocalizedPattern()), "yyyy 'x' MM");
    const text::DateFormatSymbolsPtr symbols = f->getDateFormatSymbols();
    symbols->setLocalPatternChars(str("GjMtkHmsSEDFwWahKz"));
    f->setDateFormatSymbols(symbols);
    EXPECT_EQ(utf8(f->toLocalizedPattern()), "jjjj 'x' MM");
    f->applyLocalizedPattern(str("tt.MM.jj"));
    EXPECT_EQ(utf8(f->toPattern()), "dd.MM.yy");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { dateFormat("yyyy x")->toLocalizedPattern(); }),
              "Illegal pattern  character 'x'");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { dateFormat("yyyy 'x")->toLocalizedPattern(); }),
              "Unfinished quote in pattern");
}

TEST(SimpleDateFormatTest, CloneEqualsAndHash) {
    const auto f = dateFormat("yyyy.MM.dd HH:mm");
    const text::SimpleDateFormatPtr copy(f->clone());
    EXPECT_TRUE(copy->equals(f));
    EXPECT_EQ(copy->hashCode(), f->hashCode());
    EXPECT_EQ(copy->hashCode(), str("yyyy.MM.dd HH:mm")->hashCode());
    copy->setTimeZone(velmo::test::zone("PST"));
    EXPECT_FALSE(copy->equals(f));
    EXPECT_EQ(formattedDate(f, 0), "1970.01.01 00:00");
    EXPECT_EQ(formattedDate(copy, 0), "1969.12.31 16:00");
    // The calendars' times do not take part.
    const auto other = dateFormat("yyyy.MM.dd HH:mm");
    formattedDate(other, 123456789);
    EXPECT_TRUE(other->equals(f));
    other->applyPattern(str("yyyy"));
    EXPECT_FALSE(other->equals(f));
}
