// The date formats and their symbols with locale data present: test list bundles
// "tolv.base.java.text.resources.LocaleElements_xx" (and a zone-data bundle of their own), or a
// properties file that can hold only texts. Each test runs in its own process, so the caches of
// symbols and patterns start empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DateFormatting.h"
#include "support/Failures.h"
#include "support/PresetProperties.h"
#include "support/RecordingClassLoader.h"
#include "support/RuntimeText.h"
#include "support/TemporaryDirectory.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/text/DateFormat.h"
#include "tolv/base/java/text/DateFormatSymbols.h"
#include "tolv/base/java/text/MessageFormat.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/text/resources/DateFormatZoneData.h"
#include "tolv/base/java/util/MissingResourceException.h"

using namespace tolv::base::java;
using velmo::test::bundleRows;
using velmo::test::failureOf;
using velmo::test::locale;
using velmo::test::objects;
using velmo::test::registerListBundle;
using velmo::test::str;
using velmo::test::strings;
using velmo::test::utf8;

namespace {

constexpr const char* kElements = "tolv.base.java.text.resources.LocaleElements";
constexpr const char* kZoneData = "tolv.base.java.text.resources.DateFormatZoneData";

std::vector<std::string> texts(const lang::StringArrayPtr& array) {
    std::vector<std::string> result;
    for (std::int32_t i = 0; i < array->length; ++i) result.push_back(utf8((*array)[i]));
    return result;
}

lang::ObjectPtr englishMonths() {
    return strings({"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                    "November", "December"});
}

lang::ObjectPtr englishDays() {
    return strings({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
}

// Every symbol key, complete; `days` replaces "DayNames".
util::BundleContentsPtr symbolRows(const lang::ObjectPtr& days) {
    return bundleRows({{"Eras", strings({"BC", "AD"})},
                       {"MonthNames", englishMonths()},
                       {"MonthAbbreviations", strings({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
                                                       "Oct", "Nov", "Dec"})},
                       {"DayNames", days},
                       {"DayAbbreviations", strings({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})},
                       {"AmPmMarkers", strings({"am", "pm"})}});
}

text::DateFormatSymbolsPtr symbolsFor(const char* language) {
    return text::DateFormatSymbolsPtr(new text::DateFormatSymbols(locale(language)));
}

bool isBuiltIn(const text::DateFormatSymbolsPtr& s) {
    return utf8((*s->getMonths())[0]) == "Januar" && utf8((*s->getWeekdays())[1]) == "Sonntag";
}

// Nine patterns that all differ: four times, four dates and the join.
lang::StringArrayPtr ninePatterns() {
    return strings({"HH:mm:ss 'Uhr' zzzz", "HH:mm:ss z", "HH:mm:ss", "HH:mm", "EEEE, d. MMMM yyyy", "d. MMMM yyyy",
                    "dd.MM.yyyy", "dd.MM.yy", "{1} {0}"});
}

std::string patternOf(const text::DateFormatPtr& f) { return utf8(text::SimpleDateFormatPtr(f)->toPattern()); }

void expectFixedFactoryPattern(const util::LocalePtr& xx) {
    EXPECT_EQ(patternOf(text::DateFormat::getTimeInstance(text::DateFormat::SHORT, xx)), "M/d/yy h:mm a");
    EXPECT_EQ(patternOf(text::DateFormat::getDateInstance(text::DateFormat::FULL, xx)), "M/d/yy h:mm a");
    EXPECT_EQ(patternOf(text::DateFormat::getDateTimeInstance()), "M/d/yy h:mm a");
}

}  // namespace

TEST(DateFormatLocaleDataTest, CompleteSymbolKeysAreUsed) {
    registerListBundle(std::string(kElements) + "_xx", symbolRows(englishDays()));
    const auto s = symbolsFor("xx");
    EXPECT_EQ(texts(s->getEras()), (std::vector<std::string>{"BC", "AD"}));
    EXPECT_EQ(s->getMonths()->length, 12);
    EXPECT_EQ(utf8((*s->getMonths())[11]), "December");
    EXPECT_EQ(utf8((*s->getShortMonths())[2]), "Mar");
    EXPECT_EQ(texts(s->getWeekdays()), (std::vector<std::string>{"", "Sunday", "Monday", "Tuesday", "Wednesday",
                                                                 "Thursday", "Friday", "Saturday"}));
    EXPECT_EQ(utf8((*s->getShortWeekdays())[7]), "Sat");
    EXPECT_EQ(texts(s->getAmPmStrings()), (std::vector<std::string>{"am", "pm"}));
    // The zones and letters come from the zone data found under its bare name.
    EXPECT_EQ(s->getZoneStrings()->length, 9);
    EXPECT_EQ(utf8(s->getLocalPatternChars()), "GyMdkHmsSEDFwWahKz");
    const text::SimpleDateFormatPtr f(new text::SimpleDateFormat(str("EEEE d MMM yyyy h a G"), locale("xx")));
    f->setTimeZone(velmo::test::zone("GMT"));
    EXPECT_EQ(velmo::test::formattedDate(f, 0), "Thursday 1 Jan 1970 12 am AD");
    // A second instance is answered from the cache and equals the first.
    EXPECT_TRUE(symbolsFor("xx")->equals(s));
}

TEST(DateFormatLocaleDataTest, SixDayNamesLeaveTheLastEntryNull) {
    registerListBundle(std::string(kElements) + "_xx",
                       symbolRows(strings({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"})));
    const lang::StringArrayPtr days = symbolsFor("xx")->getWeekdays();
    ASSERT_EQ(days->length, 8);
    EXPECT_EQ(utf8((*days)[6]), "Friday");
    EXPECT_TRUE((*days)[7].isNull());
}

TEST(DateFormatLocaleDataTest, DataOfTheWrongShapeGivesTheBuiltInSet) {
    registerListBundle(std::string(kElements) + "_a",
                       symbolRows(strings({"1", "2", "3", "4", "5", "6", "7", "8"})));
    util::BundleContentsPtr oneEra = symbolRows(englishDays());
    (*(*oneEra)[0])[1] = strings({"AD"});
    registerListBundle(std::string(kElements) + "_b", oneEra);
    util::BundleContentsPtr elevenMonths = symbolRows(englishDays());
    (*(*elevenMonths)[1])[1] = strings({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
    registerListBundle(std::string(kElements) + "_c", elevenMonths);
    util::BundleContentsPtr textEras = symbolRows(englishDays());
    (*(*textEras)[0])[1] = str("BC");
    registerListBundle(std::string(kElements) + "_d", textEras);
    // Zone data of their own, found before the bare name: rows of four, and short letters.
    registerListBundle(std::string(kElements) + "_e", symbolRows(englishDays()));
    registerListBundle(std::string(kZoneData) + "_e",
                       bundleRows({{"zoneStrings", objects({strings({"PST", "Pacific", "PST", "Pacific Daylight"})})},
                                   {"localPatternChars", str("GyMdkHmsSEDFwWahKz")}}));
    registerListBundle(std::string(kElements) + "_f", symbolRows(englishDays()));
    registerListBundle(std::string(kZoneData) + "_f",
                       bundleRows({{"zoneStrings", objects({strings({"PST", "a", "b", "c", "d"})})},
                                   {"localPatternChars", str("GyMd")}}));
    registerListBundle(std::string(kElements) + "_g", symbolRows(englishDays()));
    registerListBundle(std::string(kZoneData) + "_g",
                       bundleRows({{"zoneStrings", objects({})}, {"localPatternChars", str("GyMdkHmsSEDFwWahKz")}}));
    for (const char* language : {"a", "b", "c", "d", "e", "f", "g"}) {
        EXPECT_TRUE(isBuiltIn(symbolsFor(language))) << language;
    }
    // Rows of five texts given as plain object arrays are taken.
    registerListBundle(std::string(kElements) + "_h", symbolRows(englishDays()));
    registerListBundle(std::string(kZoneData) + "_h",
                       bundleRows({{"zoneStrings", objects({objects({str("QQQ"), str("a"), str("b"), str("c"), str("d")})})},
                                   {"localPatternChars", str("abcdefghijklmnopqr")}}));
    const auto h = symbolsFor("h");
    EXPECT_FALSE(isBuiltIn(h));
    EXPECT_EQ(h->zoneIndexOf(str("qqq")), 0);
    EXPECT_EQ(utf8(h->getLocalPatternChars()), "abcdefghijklmnopqr");
}

TEST(DateFormatLocaleDataTest, APropertiesBundleHoldsOnlyTexts) {
    const velmo::test::TemporaryDirectory dir;
    dir.writeFile("tolv/base/java/text/resources/LocaleElements_xx.properties",
                  "Eras=BC\nMonthNames=January\nDayNames=Sunday\nAmPmMarkers=am\nDateTimePatterns=HH:mm\n");
    const velmo::test::WorkingDirectoryGuard inside(dir.path());
    const velmo::test::PresetProperties preset{{"user.language", "xx"}, {"user.region", ""}};
    const util::LocalePtr xx = locale("xx");
    EXPECT_TRUE(isBuiltIn(symbolsFor("xx")));
    expectFixedFactoryPattern(xx);
    EXPECT_THROW(text::SimpleDateFormatPtr(new text::SimpleDateFormat()), util::MissingResourceExceptionPtr);
}

TEST(DateFormatLocaleDataTest, TheFactoriesUseTheDateTimePatterns) {
    registerListBundle(std::string(kElements) + "_xx", bundleRows({{"DateTimePatterns", ninePatterns()}}));
    const velmo::test::PresetProperties preset{{"user.language", "xx"}, {"user.region", ""}};
    const util::LocalePtr xx = locale("xx");
    using text::DateFormat;
    EXPECT_EQ(patternOf(DateFormat::getTimeInstance(DateFormat::SHORT, xx)), "HH:mm");
    EXPECT_EQ(patternOf(DateFormat::getTimeInstance(DateFormat::FULL, xx)), "HH:mm:ss 'Uhr' zzzz");
    EXPECT_EQ(patternOf(DateFormat::getDateInstance(DateFormat::SHORT, xx)), "dd.MM.yy");
    EXPECT_EQ(patternOf(DateFormat::getDateInstance(DateFormat::LONG, xx)), "d. MMMM yyyy");
    EXPECT_EQ(patternOf(DateFormat::getDateTimeInstance(DateFormat::SHORT, DateFormat::SHORT, xx)), "dd.MM.yy HH:mm");
    EXPECT_EQ(patternOf(DateFormat::getDateTimeInstance(DateFormat::FULL, DateFormat::MEDIUM, xx)),
              "EEEE, d. MMMM yyyy HH:mm:ss");
    EXPECT_EQ(patternOf(DateFormat::getDateTimeInstance()), "dd.MM.yyyy HH:mm:ss");
    EXPECT_EQ(utf8(text::SimpleDateFormatPtr(new text::SimpleDateFormat())->toPattern()), "dd.MM.yy HH:mm");
    EXPECT_EQ(utf8(text::SimpleDateFormatPtr(text::SimpleDateFormat::classInfo()->newInstance())->toPattern()),
              "dd.MM.yy HH:mm");
    // Style places of a message write back as they were given.
    for (const char* pattern : {"{0,date,short}", "{0,time}", "{0,date}", "{0,date,full}", "{0,time,long}",
                                "{0,date,yyyy}"}) {
        EXPECT_EQ(utf8(text::MessageFormatPtr(new text::MessageFormat(str(pattern)))->toPattern()), pattern);
    }
    // A time place with a pattern of its own is a date place with that pattern.
    EXPECT_EQ(utf8(text::MessageFormatPtr(new text::MessageFormat(str("{0,time,HH}")))->toPattern()), "{0,date,HH}");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>(
                  [&] { text::SimpleDateFormatPtr(new text::SimpleDateFormat(-1, -1, xx)); }),
              "No date or time style specified");
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(
                  [&] { text::SimpleDateFormatPtr(new text::SimpleDateFormat(9, -1, xx)); }),
              "Array index out of range: 9");
}

TEST(DateFormatLocaleDataTest, EightPatternsFallBackToTheFixedPattern) {
    const lang::StringArrayPtr nine = ninePatterns();
    const lang::StringArrayPtr eight(new lang::StringArray(8));
    for (std::int32_t i = 0; i < 8; ++i) (*eight)[i] = (*nine)[i];
    registerListBundle(std::string(kElements) + "_xx", bundleRows({{"DateTimePatterns", eight}}));
    const velmo::test::PresetProperties preset{{"user.language", "xx"}, {"user.region", ""}};
    expectFixedFactoryPattern(locale("xx"));
    EXPECT_EQ(velmo::test::missingResource([] { text::SimpleDateFormatPtr(new text::SimpleDateFormat()); }),
              (velmo::test::MissingResource{"Can't find resource", "velmo.test.TestListBundle", "DateTimePatterns"}));
}

TEST(DateFormatLocaleDataTest, ANullPatternFallsBackToTheFixedPattern) {
    const lang::StringArrayPtr patterns = ninePatterns();
    (*patterns)[4] = lang::StringPtr();
    registerListBundle(std::string(kElements) + "_xx", bundleRows({{"DateTimePatterns", patterns}}));
    const velmo::test::PresetProperties preset{{"user.language", "xx"}, {"user.region", ""}};
    expectFixedFactoryPattern(locale("xx"));
}

TEST(DateFormatLocaleDataTest, TheZoneDataIsFoundUnderItsBareNameForAnyLocale) {
    for (const char* language : {"xx", "de", "en"}) {
        // Through the two-argument form, which asks the system class loader, and through a loader of its own.
        const util::ResourceBundlePtr bundle = util::ResourceBundle::getBundle(str(kZoneData), locale(language, "US"));
        EXPECT_EQ(bundle->getClass().get(), text::resources::DateFormatZoneData::classInfo().get()) << language;
        velmo::test::RecordingClassLoader* loader = new velmo::test::RecordingClassLoader();
        const lang::ClassLoaderPtr hold(loader);
        const util::ResourceBundlePtr loaded = util::ResourceBundle::getBundle(str(kZoneData), locale(language), hold);
        EXPECT_EQ(loaded->getClass().get(), text::resources::DateFormatZoneData::classInfo().get()) << language;
    }
}
