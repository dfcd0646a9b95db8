#include "tolv/base/java/text/DecimalFormatSymbols.h"

#include <gtest/gtest.h>

#include "support/RuntimeText.h"
#include "support/TestBundles.h"

using namespace tolv::base::java;
using velmo::test::str;
using velmo::test::utf8;

namespace {

using Symbols = text::DecimalFormatSymbolsPtr;

// The built-in German-style values, field by field.
void expectBuiltIn(const Symbols& s) {
    EXPECT_EQ(s->getDecimalSeparator(), u',');
    EXPECT_EQ(s->getGroupingSeparator(), u'.');
    EXPECT_EQ(s->getPatternSeparator(), u';');
    EXPECT_EQ(s->getPercent(), u'%');
    EXPECT_EQ(s->getZeroDigit(), u'0');
    EXPECT_EQ(s->getDigit(), u'#');
    EXPECT_EQ(s->getMinusSign(), u'-');
    EXPECT_EQ(s->getExponentialSymbol(), u'E');
    EXPECT_EQ(s->getPerMill(), u'\u2030');
    EXPECT_EQ(utf8(s->getInfinity()), "\u221E");
    EXPECT_EQ(utf8(s->getNaN()), "\uFFFD");
    EXPECT_EQ(utf8(s->getCurrencySymbol()), "EURO");
    EXPECT_EQ(utf8(s->getInternationalCurrencySymbol()), "EURO");
    EXPECT_EQ(s->getMonetaryDecimalSeparator(), u',');
}

}  // namespace

TEST(DecimalFormatSymbolsTest, WithoutLocaleDataTheBuiltInValues) {
    expectBuiltIn(Symbols(new text::DecimalFormatSymbols(velmo::test::locale("xx"))));
    expectBuiltIn(Symbols(new text::DecimalFormatSymbols(velmo::test::locale("en", "US"))));
    expectBuiltIn(Symbols(new text::DecimalFormatSymbols()));
    // (('0' * 37) + '.') * 37 + ','
    EXPECT_EQ(Symbols(new text::DecimalFormatSymbols())->hashCode(), 67458);
}

TEST(DecimalFormatSymbolsTest, EqualityLeavesOutTheExponentCharacter) {
    const Symbols a(new text::DecimalFormatSymbols());
    const Symbols b(new text::DecimalFormatSymbols());
    b->setExponentialSymbol(u'e');
    EXPECT_TRUE(a->equals(b));
    EXPECT_EQ(a->hashCode(), b->hashCode());
    EXPECT_FALSE(a->equals(lang::ObjectPtr()));
    EXPECT_FALSE(a->equals(str("x")));
    b->setNaN(str("NaN"));
    EXPECT_FALSE(a->equals(b));
    b->setNaN(str("\uFFFD"));  // by content
    EXPECT_TRUE(a->equals(b));
    b->setMonetaryDecimalSeparator(u'.');
    EXPECT_FALSE(a->equals(b));
}

TEST(DecimalFormatSymbolsTest, AClonesChangesStayItsOwn) {
    const Symbols source(new text::DecimalFormatSymbols());
    const Symbols copy(source->clone());
    EXPECT_TRUE(copy->equals(source));
    EXPECT_NE(copy.get(), source.get());
    copy->setDecimalSeparator(u'.');
    copy->setCurrencySymbol(str("$"));
    EXPECT_EQ(source->getDecimalSeparator(), u',');
    EXPECT_EQ(utf8(source->getCurrencySymbol()), "EURO");
    EXPECT_FALSE(copy->equals(source));
    EXPECT_NE(copy->hashCode(), source->hashCode());
    source->readObject();
    expectBuiltIn(source);
}
