#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "engine/access/Database.h"
#include "engine/geo/Address.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"

namespace {

using namespace com::kest::quor::geo;
using com::kest::base::KString;
using com::kest::quor::access::Database;
using com::kest::quor::access::Position;

// Field names, tokens and result texts must not follow the host's locale: a German one would
// write decimal commas, a Turkish one lower-cases "I" to a dotless i.
class UnderHostLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(UnderHostLocale, GivesTheSameResults) {
    if (std::setlocale(LC_ALL, GetParam()) == nullptr) GTEST_SKIP() << GetParam() << " not installed";
    std::locale::global(std::locale(GetParam()));

    EXPECT_EQ(AddressFieldNames::slotOfFieldName(" STREET "), 6u);
    EXPECT_EQ(AddressFieldNames::slotOfFieldName("CITY"), 4u);
    EXPECT_EQ(AddressFieldNames::slotOfFieldName("\xC2\xA0" "city"), 11u);  // no-break space is no C space

    Database db(0);
    db.setLocale("DE");
    SearchConfig config(&db);
    Tokenizer t;
    t.tokenize(KString("[CITY=Ingolstadt] Hauptstr. 5, 12345 [longitude=11,5]"), config);
    ASSERT_EQ(t.tokens.size(), 1u);  // "11,5" is no number: tokenizing ends after the city
    t.tokenize(KString("[CITY=Ingolstadt] Hauptstr. 5, 12345"), config);
    ASSERT_EQ(t.tokens.size(), 4u);
    EXPECT_EQ(t.tokens[0].classes.bits, 1u << kSlotCity);
    EXPECT_EQ(t.tokens[1].text, "Hauptstrasse");
    EXPECT_EQ(t.tokens[3].classes.bits, 1u << kSlotZip);
    t.tokenize(KString("[longitude=11.5][latitude=48.75]"), config);
    EXPECT_EQ(t.position, com::kest::quor::access::lonLatToEngine(11.5, 48.75));

    Address a;
    a.position = Position{0x89ABCDEFu, 0xB3C4D5E6u};
    a.slotValues[kSlotCity] = "Ingolstadt";
    EXPECT_EQ(a.resultText(), "output=Ingolstadt|longitude=13.5999999|latitude=36.4000000|city=Ingolstadt|ptc=(null)");
}

INSTANTIATE_TEST_SUITE_P(Locales, UnderHostLocale, ::testing::Values("de_DE.UTF-8", "tr_TR.UTF-8"));

}  // namespace
