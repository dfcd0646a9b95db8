// The number formats and their symbols with locale data present: a test list bundle
// "tolv.base.java.text.resources.LocaleElements" for the locale "xx", or a properties file that
// can hold only texts.
#include <gtest/gtest.h>

#include "support/NumberFormatting.h"
#include "support/PresetProperties.h"
#include "support/RuntimeText.h"
#include "support/TemporaryDirectory.h"
#include "support/TestBundles.h"
#include "tolv/base/java/text/DecimalFormat.h"
#include "tolv/base/java/text/DecimalFormatSymbols.h"
#include "tolv/base/java/text/NumberFormat.h"

using namespace tolv::base::java;
using velmo::test::bundleRows;
using velmo::test::decimalFormat;
using velmo::test::formatted;
using velmo::test::locale;
using velmo::test::missingResource;
using velmo::test::MissingResource;
using velmo::test::objects;
using velmo::test::registerListBundle;
using velmo::test::str;
using velmo::test::strings;
using velmo::test::utf8;

namespace {

constexpr const char* kElements = "tolv.base.java.text.resources.LocaleElements";

lang::ObjectPtr englishElements() {
    return strings({".", ",", ";", "%", "0", "#", "-", "E", "\u2030", "INF", "NaN"});
}

lang::ObjectPtr dollars() { return strings({"$", "USD", "."}); }

std::string patternOf(const text::NumberFormatPtr& f) { return utf8(text::DecimalFormatPtr(f)->toPattern()); }

void expectBuiltInSymbols(const text::DecimalFormatSymbolsPtr& s) {
    EXPECT_EQ(s->getDecimalSeparator(), u',');
    EXPECT_EQ(s->getGroupingSeparator(), u'.');
    EXPECT_EQ(utf8(s->getInfinity()), "\u221E");
    EXPECT_EQ(utf8(s->getCurrencySymbol()), "EURO");
    EXPECT_EQ(s->getMonetaryDecimalSeparator(), u',');
}

}  // namespace

TEST(NumberFormatLocaleDataTest, TheBundleDrivesFactoriesAndSymbols) {
    const velmo::test::PresetProperties preset{{"user.language", "xx"}, {"user.region", ""}};
    registerListBundle(std::string(kElements) + "_xx",
                       bundleRows({{"NumberPatterns", strings({"#,##0.0", "'$'#,##0.00", "0%"})},
                                   {"NumberElements", englishElements()},
                                   {"CurrencyElements", dollars()}}));
    const util::LocalePtr xx = locale("xx");
    EXPECT_EQ(patternOf(text::NumberFormat::getNumberInstance(xx)), "#,##0.0");
    EXPECT_EQ(formatted(text::NumberFormat::getNumberInstance(xx), 1234.56), "1,234.6");
    EXPECT_EQ(formatted(text::NumberFormat::getCurrencyInstance(xx), 5.0), "$5.00");
    EXPECT_EQ(formatted(text::NumberFormat::getPercentInstance(xx), -0.25), "-25%");
    EXPECT_EQ(formatted(text::NumberFormat::getInstance(xx), 0.0 / 0.0), "NaN");

    const text::DecimalFormatSymbolsPtr s(new text::DecimalFormatSymbols(xx));
    EXPECT_EQ(s->getDecimalSeparator(), u'.');
    EXPECT_EQ(s->getGroupingSeparator(), u',');
    EXPECT_EQ(s->getPerMill(), u'\u2030');
    EXPECT_EQ(utf8(s->getInfinity()), "INF");
    EXPECT_EQ(utf8(s->getNaN()), "NaN");
    EXPECT_EQ(utf8(s->getCurrencySymbol()), "$");
    EXPECT_EQ(utf8(s->getInternationalCurrencySymbol()), "USD");
    EXPECT_EQ(s->getMonetaryDecimalSeparator(), u'.');

    // The default locale is xx: the pattern constructors take its symbols, the one without
    // arguments its first pattern as well.
    EXPECT_EQ(formatted(decimalFormat("\u00A4#,##0.00"), 1234.5), "$1,234.50");
    EXPECT_EQ(formatted(decimalFormat("\u00A4\u00A4 0"), 5.0), "USD 5");
    const text::DecimalFormatPtr byDefault(new text::DecimalFormat());
    EXPECT_EQ(utf8(byDefault->toPattern()), "#,##0.0");
    EXPECT_TRUE(byDefault->equals(text::NumberFormat::getNumberInstance(xx)));
    const lang::ObjectPtr byName = text::DecimalFormat::classInfo()->newInstance();
    EXPECT_TRUE(byDefault->equals(byName));
}

TEST(NumberFormatLocaleDataTest, ArraysOfTheWrongShapeFallBack) {
    const velmo::test::PresetProperties preset{{"user.language", "xx"}, {"user.region", ""}};
    registerListBundle(std::string(kElements) + "_xx",
                       bundleRows({{"NumberPatterns", strings({"0.0", "0.00"})},
                                   {"NumberElements", strings({".", ",", ";", "%", "0", "#", "-", "E", "\u2030", "INF"})},
                                   {"CurrencyElements", dollars()}}));
    const util::LocalePtr xx = locale("xx");
    EXPECT_EQ(patternOf(text::NumberFormat::getNumberInstance(xx)), "#,##0.###");
    EXPECT_EQ(patternOf(text::NumberFormat::getCurrencyInstance(xx)), "#,##0.00 \u20AC");
    EXPECT_EQ(patternOf(text::NumberFormat::getPercentInstance(xx)), "#,##0%");
    EXPECT_EQ(formatted(text::NumberFormat::getCurrencyInstance(xx), 1234.5), "1.234,50 \u20AC");
    expectBuiltInSymbols(text::DecimalFormatSymbolsPtr(new text::DecimalFormatSymbols(xx)));
    EXPECT_EQ(missingResource([] { text::DecimalFormatPtr(new text::DecimalFormat()); }),
              (MissingResource{"Can't find resource", "velmo.test.TestListBundle", "NumberPatterns"}));
    EXPECT_EQ(missingResource([] { text::DecimalFormat::classInfo()->newInstance(); }),
              (MissingResource{"Can't find resource", "velmo.test.TestListBundle", "NumberPatterns"}));
}

TEST(NumberFormatLocaleDataTest, NullAndEmptyEntriesFallBackWhereACharacterIsRead) {
    struct Case {
        const char* language;
        lang::ObjectPtr numberElements;
        lang::ObjectPtr currencyElements;
        bool builtIn;
    };
    const Case cases[] = {
        {"xa", objects({str("."), str(","), str(";"), str("%"), str("0"), lang::ObjectPtr(), str("-"), str("E"),
                        str("\u2030"), str("INF"), str("NaN")}),
         dollars(), true},
        {"xb", strings({"", ",", ";", "%", "0", "#", "-", "E", "\u2030", "INF", "NaN"}), dollars(), true},
        {"xc", strings({".", ",", ";", "%", "0", "#", "-", "E", "", "INF", "NaN"}), dollars(), true},
        {"xd", englishElements(), strings({"$", "USD", ""}), true},
        {"xe", englishElements(), strings({"$", "USD"}), true},
        {"xf", englishElements(), str("$"), true},
        // Whole texts may be empty.
        {"xg", strings({".", ",", ";", "%", "0", "#", "-", "E", "\u2030", "", ""}), strings({"", "", "."}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        registerListBundle(std::string(kElements) + "_" + c.language,
                           bundleRows({{"NumberElements", c.numberElements}, {"CurrencyElements", c.currencyElements}}));
        const text::DecimalFormatSymbolsPtr s(new text::DecimalFormatSymbols(locale(c.language)));
        if (c.builtIn) {
            expectBuiltInSymbols(s);
        } else {
            EXPECT_EQ(s->getDecimalSeparator(), u'.');
            EXPECT_EQ(utf8(s->getInfinity()), "");
            EXPECT_EQ(utf8(s->getCurrencySymbol()), "");
        }
    }
}

TEST(NumberFormatLocaleDataTest, APropertiesBundleHoldsOnlyTexts) {
    const velmo::test::TemporaryDirectory dir;
    dir.writeFile("tolv/base/java/text/resources/LocaleElements_xx.properties",
                  "NumberPatterns=0.00\nNumberElements=.\nCurrencyElements=$\n");
    const velmo::test::WorkingDirectoryGuard inside(dir.path());
    const velmo::test::PresetProperties preset{{"user.language", "xx"}, {"user.region", ""}};
    const util::LocalePtr xx = locale("xx");
    EXPECT_EQ(patternOf(text::NumberFormat::getNumberInstance(xx)), "#,##0.###");
    EXPECT_EQ(patternOf(text::NumberFormat::getPercentInstance(xx)), "#,##0%");
    expectBuiltInSymbols(text::DecimalFormatSymbolsPtr(new text::DecimalFormatSymbols(xx)));
    EXPECT_EQ(formatted(decimalFormat("\u00A4 0"), 5.0), "EURO 5");
    EXPECT_EQ(missingResource([] { text::DecimalFormatPtr(new text::DecimalFormat()); }),
              (MissingResource{"Can't find resource", "tolv.base.java.util.PropertyResourceBundle", "NumberPatterns"}));
}

TEST(NumberFormatLocaleDataTest, WithoutLocaleDataTheDefaultConstructorThrows) {
    const velmo::test::PresetProperties preset{{"user.language", "xx"}, {"user.region", ""}};
    EXPECT_THROW(text::DecimalFormatPtr(new text::DecimalFormat()), util::MissingResourceExceptionPtr);
    EXPECT_THROW(text::DecimalFormat::classInfo()->newInstance(), util::MissingResourceExceptionPtr);
}
