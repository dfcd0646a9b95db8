#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "support/Failures.h"
#include "support/PresetProperties.h"
#include "support/TemporaryDirectory.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringIndexOutOfBoundsException.h"
#include "tolv/base/java/text/MessageFormat.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/MissingResourceException.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using lang::StringPtr;
using util::Locale;
using util::LocalePtr;
using velmo::test::bundleRows;
using velmo::test::missingResource;
using velmo::test::MissingResource;
using velmo::test::nameTable;
using velmo::test::objects;
using velmo::test::registerListBundle;
using velmo::test::str;
using velmo::test::strings;

using velmo::test::utf8;
using velmo::test::locale;
namespace {

constexpr const char* kElements = "tolv.base.java.text.resources.LocaleElements";

void registerElements(const std::string& suffix, const util::BundleContentsPtr& rows) {
    registerListBundle(kElements + suffix, rows);
}

struct NormalisationCase {
    const char* language;
    const char* country;
    const char* variant;
    const char* storedLanguage;
    const char* storedCountry;
    const char* storedVariant;
};

constexpr NormalisationCase kNormalisation[] = {
    {"EN", "us", "x", "en", "US", "X"},
    {"he", "IL", "", "iw", "IL", ""},
    {"HE", "", "", "iw", "", ""},
    {"yi", "", "", "ji", "", ""},
    {"id", "id", "", "in", "ID", ""},
    {"iw", "", "", "iw", "", ""},
    // Dotted and dotless i are never involved, whatever the process locale.
    {"TR", "it", "i", "tr", "IT", "I"},
    {"iT", "", "", "it", "", ""},
    {"de", "de", "euro_b", "de", "DE", "EURO_B"},
};

struct TextCase {
    const char* language;
    const char* country;
    const char* variant;
    const char* text;
    // Java's String hash of each text, XORed; worked out with a separate script.
    std::int32_t hash;
};

constexpr TextCase kTexts[] = {
    {"en", "US", "", "en_US", 1591},  // 3241 ^ 2718 ^ 0
    {"en", "", "X", "en", 3241 ^ 88},
    {"", "US", "", "_US", 2718},
    {"", "US", "X", "_US_X", 2718 ^ 88},
    {"de", "DE", "EURO", "de_DE_EURO", 2138861},  // 3201 ^ 2177 ^ 2139885
    {"", "", "", "", 0},
    {"tr", "IT", "I", "tr_IT_I", 1820},
    {"it", "", "", "it", 3371},
};

void expectNormalisationTextAndHash() {
    for (const NormalisationCase& c : kNormalisation) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.country + "/" + c.variant);
        const LocalePtr l = locale(c.language, c.country, c.variant);
        EXPECT_EQ(utf8(l->getLanguage()), c.storedLanguage);
        EXPECT_EQ(utf8(l->getCountry()), c.storedCountry);
        EXPECT_EQ(utf8(l->getVariant()), c.storedVariant);
    }
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.text);
        const LocalePtr l = locale(c.language, c.country, c.variant);
        EXPECT_EQ(utf8(l->toString()), c.text);
        EXPECT_EQ(l->hashCode(), c.hash);
        EXPECT_EQ(l->hashCode(), c.hash);
        EXPECT_EQ(LocalePtr(l->clone())->hashCode(), c.hash);
    }
}

}  // namespace

TEST(LocaleTest, NormalisationTextAndHash) { expectNormalisationTextAndHash(); }

TEST(LocaleTest, NormalisationTextAndHashUnderTurkishProcessLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
    expectNormalisationTextAndHash();
    std::setlocale(LC_ALL, "C");
}

TEST(LocaleTest, NormalisationTextAndHashUnderGermanProcessLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    expectNormalisationTextAndHash();
    std::setlocale(LC_ALL, "C");
}

TEST(LocaleTest, EqualityAndClone) {
    const LocalePtr l = locale("EN", "us", "x");
    EXPECT_TRUE(l->equals(ObjectPtr(locale("en", "US", "X"))));
    EXPECT_TRUE(l->equals(ObjectPtr(l)));
    EXPECT_FALSE(l->equals(ObjectPtr(locale("en", "US", ""))));
    EXPECT_FALSE(l->equals(ObjectPtr(locale("en", "GB", "X"))));
    EXPECT_FALSE(l->equals(ObjectPtr()));
    EXPECT_FALSE(l->equals(ObjectPtr(str("en_US_X"))));

    const LocalePtr copy(l->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), l.get());
    EXPECT_EQ(copy->getClass().get(), Locale::classInfo().get());
    EXPECT_TRUE(copy->equals(ObjectPtr(l)));
    EXPECT_TRUE(l->equals(ObjectPtr(copy)));
    EXPECT_EQ(utf8(copy->toString()), "en_US_X");
}

TEST(LocaleTest, NullTextsAndNullLocalesThrowNullPointerException) {
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>(
                  [] { LocalePtr(new Locale(StringPtr(), str(""), str(""))); }),
              "<no message>");
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>(
                  [] { LocalePtr(new Locale(str(""), str(""), StringPtr())); }),
              "<no message>");
    const LocalePtr l = locale("en", "US", "X");
    for (auto call : {+[](const LocalePtr& x) { x->getDisplayLanguage(LocalePtr()); },
                      +[](const LocalePtr& x) { x->getDisplayCountry(LocalePtr()); },
                      +[](const LocalePtr& x) { x->getDisplayVariant(LocalePtr()); },
                      +[](const LocalePtr& x) { x->getDisplayName(LocalePtr()); }}) {
        EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>([&] { call(l); }), "<no message>");
    }
    // An empty language or variant needs no locale, but a null one is still refused.
    EXPECT_THROW(locale("")->getDisplayLanguage(LocalePtr()), lang::NullPointerExceptionPtr);
}

TEST(LocaleTest, DefaultWithNothingSetIsEnglish) {
    const LocalePtr d = Locale::getDefault();
    EXPECT_EQ(utf8(d->getLanguage()), "en");
    EXPECT_EQ(utf8(d->getCountry()), "");
    EXPECT_EQ(utf8(d->getVariant()), "");
    EXPECT_EQ(Locale::getDefault().get(), d.get());
    EXPECT_EQ(Locale::US().get(), Locale::US().get());
    EXPECT_EQ(utf8(Locale::US()->toString()), "en_US");
}

TEST(LocaleTest, DefaultRegionGivesTheCountry) {
    const velmo::test::PresetProperties preset{{"user.region", "de"}};
    const LocalePtr d = Locale::getDefault();
    EXPECT_EQ(utf8(d->toString()), "en_DE");
    EXPECT_EQ(utf8(d->getVariant()), "");
}

TEST(LocaleTest, DefaultRegionWithAVariant) {
    const velmo::test::PresetProperties preset{{"user.language", "De"}, {"user.region", "DE_EURO"}};
    const LocalePtr d = Locale::getDefault();
    EXPECT_EQ(utf8(d->getLanguage()), "de");
    EXPECT_EQ(utf8(d->getCountry()), "DE");
    EXPECT_EQ(utf8(d->getVariant()), "EURO");
    EXPECT_EQ(Locale::getDefault().get(), d.get());
}

TEST(LocaleTest, WithoutLocaleElements) {
    EXPECT_EQ(utf8(locale("")->getDisplayLanguage(Locale::US())), "");
    EXPECT_EQ(utf8(locale("en", "US")->getDisplayLanguage(Locale::US())), "en");
    EXPECT_EQ(utf8(locale("en", "US")->getDisplayCountry(Locale::US())), "US");
    EXPECT_EQ(utf8(locale("en")->getDisplayCountry(Locale::US())), "");
    EXPECT_EQ(utf8(locale("en", "US")->getDisplayVariant(Locale::US())), "");
    EXPECT_EQ(utf8(locale("")->getISO3Language()), "");
    EXPECT_EQ(utf8(locale("en")->getISO3Country()), "");
    const MissingResource none{"can't find resource for tolv.base.java.text.resources.LocaleElements_en_US",
                               "tolv.base.java.text.resources.LocaleElements_en_US", ""};
    EXPECT_EQ(missingResource([] { locale("en", "US")->getDisplayName(Locale::US()); }), none);
    EXPECT_EQ(missingResource([] { locale("en", "US", "X")->getDisplayVariant(Locale::US()); }), none);
    EXPECT_EQ(missingResource([] { locale("en", "US")->getISO3Language(); }), none);
}

TEST(LocaleTest, FindDisplayNameRules) {
    const LocalePtr any = locale("en");
    const ObjectPtr table = nameTable({{"de", "Deutsch"}, {"EN", "English"}, {"fr", "French"}, {"de", "second"}});
    struct Case {
        const char* desired;
        const char* fallback;
        const char* name;
    };
    const Case cases[] = {
        {"de", "fr", "Deutsch"},  // the first row of the desired code
        {"xx", "fr", "French"},   // then the fallback's
        {"xx", "EN", "English"},  // and "EN" as a fallback
        {"xx", "yy", ""},
        {"xx", "xx", ""},
        {"en", "en", ""},  // codes are case-sensitive
        {"EN", "EN", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desired) + "/" + c.fallback);
        EXPECT_EQ(utf8(any->findDisplayName(table, str(c.desired), str(c.fallback))), c.name);
    }
    // Not a table of rows of two texts: no names at all.
    for (const ObjectPtr& bad : {ObjectPtr(), ObjectPtr(str("de")), ObjectPtr(strings({"de", "Deutsch"})),
                                 ObjectPtr(objects({objects({str("de")})})),
                                 ObjectPtr(objects({objects({str("de"), str("Deutsch")}), ObjectPtr()})),
                                 ObjectPtr(objects({objects({str("de"), lang::ObjectPtr()})}))}) {
        EXPECT_EQ(utf8(any->findDisplayName(bad, str("de"), str("de"))), "");
    }
}

// Each phase drops one part of the locale: the variant, the country, then the default locale
// (here "it") and the empty one.
TEST(LocaleTest, DisplayLanguageWalksThePhases) {
    const velmo::test::PresetProperties preset{{"user.language", "it"}};
    registerElements("_de_DE_X", bundleRows({{"Languages", nameTable({{"ja", "Japanisch (X)"}})}}));
    registerElements("_de_DE", bundleRows({{"Languages", nameTable({{"ko", "Koreanisch (DE)"}})}}));
    registerElements("_de", bundleRows({{"Languages", nameTable({{"zh", "Chinesisch"}})}}));
    registerElements("_it", bundleRows({{"Languages", nameTable({{"fr", "francese"}})}}));
    registerElements("", bundleRows({{"Languages", nameTable({{"es", "Spanish"}})}}));
    const LocalePtr inLocale = locale("de", "DE", "X");
    struct Case {
        const char* language;
        const char* name;
    };
    for (const Case& c : {Case{"ja", "Japanisch (X)"}, Case{"ko", "Koreanisch (DE)"}, Case{"zh", "Chinesisch"},
                          Case{"fr", "francese"}, Case{"es", "Spanish"}, Case{"pt", "pt"}}) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(utf8(locale(c.language)->getDisplayLanguage(inLocale)), c.name);
    }
    // The working copies do not touch the locale given.
    EXPECT_EQ(utf8(inLocale->toString()), "de_DE_X");
    EXPECT_EQ(inLocale->hashCode(), locale("de", "DE", "X")->hashCode());
}

TEST(LocaleTest, DisplayNamesWithoutPatterns) {
    registerElements("_en", bundleRows({{"Languages", nameTable({{"en", "English"}, {"fr", "French"}})},
                                        {"Countries", nameTable({{"US", "United States"}})},
                                        {"%%X", str("Xname")}}));
    const LocalePtr en = locale("en");
    EXPECT_EQ(utf8(locale("en", "US", "X")->getDisplayName(en)), "English (United States,Xname)");
    EXPECT_EQ(utf8(locale("en", "US", "X_Y")->getDisplayName(en)), "English (United States,Xname,Y)");
    EXPECT_EQ(utf8(locale("en", "US", "_X__Y_")->getDisplayVariant(en)), "Xname,Y");
    EXPECT_EQ(utf8(locale("en", "US")->getDisplayName(en)), "English (United States)");
    EXPECT_EQ(utf8(locale("fr")->getDisplayName(en)), "French");
    EXPECT_EQ(utf8(locale("", "US", "X")->getDisplayName(en)), "United States (Xname)");
    EXPECT_EQ(utf8(locale("", "", "")->getDisplayName(en)), "");
    // A code without a name stands for itself.
    EXPECT_EQ(utf8(locale("xx", "ZZ")->getDisplayName(en)), "xx (ZZ)");
    EXPECT_EQ(utf8(locale("en", "US", "X")->getDisplayVariant(en)), "Xname");
}

TEST(LocaleTest, ThreeLetterCodes) {
    registerElements("_en_US", bundleRows({{"LocaleString", str("en_US")},
                                           {"ShortLanguage", str("eng")},
                                           {"ShortCountry", str("USA")}}));
    registerElements("_en", bundleRows({{"LocaleString", str("en")}, {"ShortLanguage", str("eng")}}));
    registerElements("_fr", bundleRows({{"LocaleString", str("fr_FR")}, {"ShortCountry", str("FRA")}}));
    registerElements("_de", bundleRows({{"LocaleString", str("d")}}));
    EXPECT_EQ(utf8(locale("en", "US")->getISO3Language()), "eng");
    EXPECT_EQ(utf8(locale("en", "US")->getISO3Country()), "USA");
    EXPECT_EQ(utf8(locale("en", "US")->checkCountryInstalled()), "US");
    // en_GB finds its parent en: the language is that bundle's own, the country text is too short.
    EXPECT_EQ(utf8(locale("en", "GB")->getISO3Language()), "eng");
    EXPECT_THROW(locale("en", "GB")->getISO3Country(), lang::StringIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(locale("de")->getISO3Language(), lang::StringIndexOutOfBoundsExceptionPtr);

    const MissingResource notInstalled{"Requested resource bundle not installed", "LocaleElements", "LocaleString"};
    // fr_BE is answered by fr, whose own country is FR; ja by the default locale's en.
    EXPECT_EQ(missingResource([] { locale("fr", "BE")->getISO3Country(); }), notInstalled);
    EXPECT_EQ(missingResource([] { locale("ja")->getISO3Language(); }), notInstalled);
    // An installed bundle without the entry.
    EXPECT_EQ(missingResource([] { locale("fr", "FR")->getISO3Language(); }),
              (MissingResource{"Can't find resource", "velmo.test.TestListBundle", "ShortLanguage"}));
}

TEST(LocaleTest, MalformedNameTablesCountAsMissing) {
    registerElements("_de", bundleRows({{"Languages", str("fr=Französisch")}}));
    registerElements("_it", bundleRows({{"Languages", objects({objects({str("fr")})})}}));
    registerElements("_pt", bundleRows({{"Languages", objects({str("fr"), str("francês")})}}));
    registerElements("", bundleRows({{"Languages", nameTable({{"fr", "French"}})}}));
    for (const char* inLanguage : {"de", "it", "pt"}) {
        SCOPED_TRACE(inLanguage);
        EXPECT_EQ(utf8(locale("fr")->getDisplayLanguage(locale(inLanguage))), "French");
    }
}

// A properties file can only hold texts, so its "Languages" is never a table; the bundle itself
// is found, as the variant name shows.
TEST(LocaleTest, PropertiesFileLocaleElementsGiveNoNameTable) {
    const velmo::test::TemporaryDirectory dir;
    dir.writeFile("tolv/base/java/text/resources/LocaleElements_xx.properties",
                  "Languages=fr\nCountries=FR\n%%V=Vee\n");
    const velmo::test::WorkingDirectoryGuard inside(dir.path());
    const LocalePtr xx = locale("xx");
    EXPECT_EQ(utf8(locale("fr", "FR", "V")->getDisplayLanguage(xx)), "fr");
    EXPECT_EQ(utf8(locale("fr", "FR", "V")->getDisplayCountry(xx)), "FR");
    EXPECT_EQ(utf8(locale("fr", "FR", "V")->getDisplayVariant(xx)), "Vee");
}

TEST(LocaleTest, FormatNameList) {
    EXPECT_EQ(utf8(Locale::formatNameList(lang::StringArrayPtr(), strings({"a", "b", "c"}))), "a,b,c");
    EXPECT_EQ(utf8(Locale::formatNameList(lang::StringArrayPtr(), strings({"a"}))), "a");
    EXPECT_EQ(utf8(Locale::formatNameList(lang::StringArrayPtr(), strings({}))), "");
    // With patterns, element 1 gets the count and the items.
    EXPECT_EQ(utf8(Locale::formatNameList(strings({"{0}", "{1}", "{0},{1}"}), strings({"a", "b"}))), "a");
    EXPECT_EQ(utf8(Locale::formatNameList(strings({"{0}", "{0}:{2}/{1}", "{0},{1}"}), strings({"a", "b"}))), "2:b/a");
}

namespace {

const char* const kDisplayPattern = "{0,choice,0#|1#{1}|2#{1} [{2}]}";
const char* const kListPattern = "{0,choice,0#|1#{1}|2#{1}+{2}|3#{1}+{2}+{3}}";
const char* const kPairPattern = "{0}+{1}";

void registerNamedElements(const lang::ObjectPtr& patterns) {
    registerElements("_en", bundleRows({{"Languages", nameTable({{"en", "English"}})},
                                        {"Countries", nameTable({{"US", "United States"}})},
                                        {"LocaleNamePatterns", patterns}}));
}

}  // namespace

TEST(LocaleTest, DisplayNamesWithPatterns) {
    registerNamedElements(strings({kDisplayPattern, kListPattern, kPairPattern}));
    const LocalePtr en = locale("en");
    EXPECT_EQ(utf8(locale("en", "US")->getDisplayName(en)), "English [United States]");
    EXPECT_EQ(utf8(locale("en", "US", "X_Y")->getDisplayName(en)), "English [United States+X+Y]");
    EXPECT_EQ(utf8(locale("en")->getDisplayName(en)), "English");
    EXPECT_EQ(utf8(locale("en", "US", "X_Y")->getDisplayVariant(en)), "X+Y");
    const lang::StringArrayPtr patterns = strings({kDisplayPattern, kListPattern, kPairPattern});
    EXPECT_EQ(utf8(Locale::formatNameList(patterns, strings({"a", "b", "c", "d", "e"}))), "a+b+c+d+e");
    EXPECT_EQ(utf8(Locale::formatNameList(patterns, strings({"a"}))), "a");
    // composeNameList joins the first two until three are left.
    const text::MessageFormatPtr pair(new text::MessageFormat(str("({0}/{1})")));
    const lang::StringArrayPtr five = Locale::composeNameList(pair, strings({"a", "b", "c", "d", "e"}));
    ASSERT_EQ(five->length, 3);
    EXPECT_EQ(utf8((*five)[0]), "((a/b)/c)");
    EXPECT_EQ(utf8((*five)[2]), "e");
    const lang::StringArrayPtr three = strings({"a", "b", "c"});
    EXPECT_EQ(Locale::composeNameList(pair, three).get(), three.get());
}

TEST(LocaleTest, ShortOrNullNamePatternsCountAsMissing) {
    registerNamedElements(strings({kDisplayPattern, kListPattern}));
    registerElements("_fr", bundleRows({{"Languages", nameTable({{"en", "English"}})},
                                        {"Countries", nameTable({{"US", "United States"}})},
                                        {"LocaleNamePatterns", [] {
                                             const lang::StringArrayPtr withNull =
                                                 strings({kDisplayPattern, kListPattern, kPairPattern});
                                             (*withNull)[1] = lang::StringPtr();
                                             return lang::ObjectPtr(withNull);
                                         }()}}));
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(utf8(locale("en", "US", "X_Y")->getDisplayName(locale(language))), "English (United States,X,Y)");
    }
}
