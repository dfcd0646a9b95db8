#include "tolv/base/java/text/DateFormatSymbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RuntimeText.h"
#include "support/TestBundles.h"
#include "tolv/base/java/text/resources/DateFormatZoneData.h"

using namespace tolv::base::java;
using velmo::test::str;
using velmo::test::strings;
using velmo::test::utf8;

namespace {

std::vector<std::string> texts(const lang::StringArrayPtr& array) {
    std::vector<std::string> result;
    for (std::int32_t i = 0; i < array->length; ++i) result.push_back(utf8((*array)[i]));
    return result;
}

text::DateFormatSymbolsPtr builtIn() { return text::DateFormatSymbolsPtr(new text::DateFormatSymbols()); }

}  // namespace

TEST(DateFormatSymbolsTest, WithoutLocaleDataTheBuiltInSetIsInstalled) {
    const auto s = builtIn();
    EXPECT_EQ(texts(s->getMonths()),
              (std::vector<std::string>{"Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August",
                                        "September", "Oktober", "November", "Dezember", ""}));
    EXPECT_EQ(texts(s->getShortMonths()), (std::vector<std::string>{"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul",
                                                                    "Aug", "Sep", "Okt", "Nov", "Dez", ""}));
    EXPECT_EQ(texts(s->getWeekdays()), (std::vector<std::string>{"", "Sonntag", "Montag", "Dienstag", "Mittwoch",
                                                                 "Donnerstag", "Freitag", "Samstag"}));
    EXPECT_EQ(texts(s->getShortWeekdays()), (std::vector<std::string>{"", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}));
    EXPECT_EQ(texts(s->getAmPmStrings()), (std::vector<std::string>{"AM", "PM"}));
    EXPECT_EQ(texts(s->getEras()), (std::vector<std::string>{"v. Chr.", "n. Chr."}));
    EXPECT_EQ(utf8(s->getLocalPatternChars()), "GyMdkHmsSEDFwWahKz");
    EXPECT_EQ(utf8(text::DateFormatSymbols::patternChars()), "GyMdkHmsSEDFwWahKz");
    const text::ZoneStringsPtr zones = s->getZoneStrings();
    ASSERT_EQ(zones->length, 9);
    EXPECT_EQ(texts((*zones)[0]), (std::vector<std::string>{"PST", "Pacific Standard Time", "PST",
                                                            "Pacific Daylight Time", "PDT", "San Francisco"}));
    EXPECT_EQ(texts((*zones)[2]), (std::vector<std::string>{"PNT", "Mountain Standard Time", "MST",
                                                            "Mountain Standard Time", "MST", "Phoenix"}));
    EXPECT_EQ(texts((*zones)[8]), (std::vector<std::string>{"AST", "Alaska Standard Time", "AST",
                                                            "Alaska Daylight Time", "ADT", "Anchorage"}));
    EXPECT_EQ(s->zoneIndexOf(str("est")), 4);
    EXPECT_EQ(s->zoneIndexOf(str("AST")), 8);
    EXPECT_EQ(s->zoneIndexOf(str("GMT")), -1);
}

TEST(DateFormatSymbolsTest, GettersAndSettersCopy) {
    const auto s = builtIn();
    (*s->getMonths())[0] = str("x");
    EXPECT_EQ(utf8((*s->getMonths())[0]), "Januar");
    const lang::StringArrayPtr mine = strings({"a", "b"});
    s->setAmPmStrings(mine);
    (*mine)[0] = str("changed");
    EXPECT_EQ(texts(s->getAmPmStrings()), (std::vector<std::string>{"a", "b"}));
    const text::ZoneStringsPtr zones = s->getZoneStrings();
    (*(*zones)[0])[0] = str("XXX");
    EXPECT_EQ(s->zoneIndexOf(str("PST")), 0);
    s->setZoneStrings(zones);
    (*(*zones)[0])[0] = str("PST");
    EXPECT_EQ(s->zoneIndexOf(str("XXX")), 0);
    // The built-in table itself is untouched.
    EXPECT_EQ(builtIn()->zoneIndexOf(str("PST")), 0);
    const lang::StringPtr letters = str("abcdefghijklmnopqr");
    s->setLocalPatternChars(letters);
    EXPECT_NE(s->getLocalPatternChars().get(), letters.get());
    EXPECT_EQ(utf8(s->getLocalPatternChars()), "abcdefghijklmnopqr");
}

TEST(DateFormatSymbolsTest, CloneEqualsAndHash) {
    const auto a = builtIn();
    const auto b = builtIn();
    EXPECT_TRUE(a->equals(b));
    // Row 0 only: the texts of the PST row.
    std::int32_t expected = 0;
    for (const char* t : {"PST", "Pacific Standard Time", "PST", "Pacific Daylight Time", "PDT", "San Francisco"}) {
        expected ^= str(t)->hashCode();
    }
    EXPECT_EQ(a->hashCode(), expected);
    EXPECT_EQ(b->hashCode(), expected);
    const text::DateFormatSymbolsPtr copy(a->clone());
    EXPECT_TRUE(copy->equals(a));
    copy->setAmPmStrings(strings({"vorm.", "nachm."}));
    EXPECT_FALSE(copy->equals(a));
    EXPECT_EQ(texts(a->getAmPmStrings()), (std::vector<std::string>{"AM", "PM"}));
    // A change of a row that does not count for the hash still counts for equality.
    const text::DateFormatSymbolsPtr other(a->clone());
    const text::ZoneStringsPtr zones = other->getZoneStrings();
    (*(*zones)[8])[1] = str("Alaska");
    other->setZoneStrings(zones);
    EXPECT_FALSE(other->equals(a));
    EXPECT_EQ(other->hashCode(), a->hashCode());
    other->setZoneStrings(text::ZoneStringsPtr(new text::ZoneStrings(0)));
    EXPECT_EQ(other->hashCode(), 0);
    EXPECT_EQ(other->zoneIndexOf(str("PST")), -1);
    EXPECT_FALSE(a->equals(lang::ObjectPtr()));
    EXPECT_FALSE(a->equals(str("x")));
}

TEST(DateFormatSymbolsTest, TheZoneDataContentsAreOneSharedArray) {
    const text::resources::DateFormatZoneDataPtr data(new text::resources::DateFormatZoneData());
    const util::BundleContentsPtr first = data->getContents();
    EXPECT_EQ(first.get(), text::resources::DateFormatZoneDataPtr(new text::resources::DateFormatZoneData())->getContents().get());
    ASSERT_EQ(first->length, 2);
    EXPECT_EQ(utf8(lang::StringPtr((*(*first)[0])[0])), "zoneStrings");
    EXPECT_EQ(utf8(lang::StringPtr((*(*first)[1])[0])), "localPatternChars");
    EXPECT_EQ(utf8(lang::StringPtr((*(*first)[1])[1])), "GyMdkHmsSEDFwWahKz");
    const lang::ObjectPtr table = data->getObject(str("zoneStrings"));
    EXPECT_EQ(table.get(), (*(*first)[0])[1].get());
    const text::ZoneStringsPtr rows(table);
    EXPECT_EQ(rows->length, 9);
    EXPECT_EQ(utf8((*(*rows)[6])[2]), "AST");
    // The built-in symbols hold that table object itself: a change to it shows in a new instance
    // (this test runs in a process of its own).
    (*(*rows)[0])[0] = str("QQQ");
    EXPECT_EQ(builtIn()->zoneIndexOf(str("QQQ")), 0);
}
