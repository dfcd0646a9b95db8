#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/geo/Address.h"

namespace {

using namespace com::kest::quor::geo;
using com::kest::quor::access::Position;

constexpr Position kSomewhere{0x89ABCDEFu, 0xB3C4D5E6u};

Address filled(std::initializer_list<std::pair<std::uint32_t, const char*>> slots, Position at = kSomewhere) {
    Address a;
    a.position = at;
    for (const auto& [slot, value] : slots) a.slotValues[slot] = value;
    return a;
}

TEST(Address, NewRecordIsEmpty) {
    const Address a;
    EXPECT_EQ(a.position, Position::invalid);
    EXPECT_TRUE(a.scoreMissing());
    EXPECT_EQ(a.score.mean, 0.0);
    EXPECT_TRUE(a.extraFields.empty());
    EXPECT_EQ(Address::filledSlotCount(a), 0u);
    for (std::uint32_t i = 0; i < ADDRESS_SLOT_COUNT; ++i) {
        EXPECT_TRUE(a.slotValues[i].empty());
        EXPECT_EQ(a.slotScores[i].weight, 0.0);
        EXPECT_EQ(a.slotTypeCodes[i], nullptr);
    }
    // Building a record builds the field-name table.
    EXPECT_EQ(AddressFieldNames::slotName(kSlotCity), "city");
}

TEST(Address, CopyAssignmentAndClear) {
    Address a = filled({{kSlotStreet, "Hauptstraße"}, {kSlotHouseNumber, "5"}});
    a.slotScores[kSlotStreet] = WeightedScore{0.75, 2.0};
    a.slotTypeCodes[kSlotSight] = com::kest::quor::base::TypeCode::lookup(true, "71010810");
    a.score = WeightedScore{0.5, 11.0};
    a.extraFields["country"] = "Deutschland";

    const Address copy(a);
    Address assigned;
    assigned = a;
    for (const Address* b : {&copy, static_cast<const Address*>(&assigned)}) {
        EXPECT_EQ(b->position, kSomewhere);
        EXPECT_EQ(b->slotValues[kSlotStreet], "Hauptstraße");
        EXPECT_EQ(b->slotValues[kSlotHouseNumber], "5");
        EXPECT_EQ(b->slotScores[kSlotStreet].mean, 0.75);
        EXPECT_EQ(b->slotScores[kSlotStreet].weight, 2.0);
        EXPECT_EQ(b->slotTypeCodes[kSlotSight], a.slotTypeCodes[kSlotSight]);
        EXPECT_EQ(b->score.weight, 11.0);
        EXPECT_EQ(b->extraFields.at("country"), "Deutschland");
        EXPECT_EQ(Address::filledSlotCount(*b), 2u);
    }
    a = a;
    EXPECT_EQ(a.slotValues[kSlotStreet], "Hauptstraße");

    a.clear();
    EXPECT_EQ(a.position, Position::invalid);
    EXPECT_TRUE(a.scoreMissing());
    EXPECT_TRUE(a.extraFields.empty());
    EXPECT_EQ(Address::filledSlotCount(a), 0u);
    EXPECT_EQ(a.slotScores[kSlotStreet].weight, 0.0);
    EXPECT_EQ(a.slotTypeCodes[kSlotSight], nullptr);
}

TEST(Address, ShortText) {
    const struct {
        Address address;
        const char* text;
    } cases[] = {
        {filled({{kSlotStreet, "Hauptstraße"}}, Position::invalid), "UNDEFINED"},
        {filled({}), ""},
        {filled({{kSlotSight, "Stadtpark"}}), "Stadtpark"},
        {filled({{kSlotSight, "Stadtpark"}, {kSlotStreet, "Hauptstraße"}, {kSlotCity, "Neustadt"}}),
         "Stadtpark (Neustadt)"},
        {filled({{kSlotStreet, "Hauptstraße"}, {kSlotHouseNumber, "5"}, {kSlotCity, "Neustadt"}}),
         "Hauptstraße 5 (Neustadt)"},
        {filled({{kSlotStreet, "Hauptstraße"}, {kSlotCrossing, "Müllerstraße"}, {kSlotCity, "Neustadt"},
                 {kSlotDistrict, "Nord"}}),
         "Hauptstraße/Müllerstraße (Neustadt/Nord)"},
        // The crossing only without a house number; nothing after it: no parenthesis.
        {filled({{kSlotStreet, "Hauptstraße"}, {kSlotHouseNumber, "5"}, {kSlotCrossing, "Müllerstraße"}}),
         "Hauptstraße 5"},
        {filled({{kSlotCity, "Neustadt"}}), "Neustadt"},
        {filled({{kSlotCity, "Neustadt"}, {kSlotDistrict, "Neustadt"}}), "Neustadt"},
        {filled({{kSlotDistrict, "Nord"}, {kSlotCountry, "Deutschland"}}), "Nord"},
        {filled({{kSlotStreet, "Hauptstraße"}, {kSlotCountry, "Deutschland"}}), "Hauptstraße (Deutschland)"},
        {filled({{kSlotCountry, "Deutschland"}}), "Deutschland"},
        {filled({{kSlotState, "Bayern"}, {kSlotCounty, "Landkreis"}}), "Landkreis"},
        {filled({{kSlotZip, "12345"}, {kSlotState, "Bayern"}}), "Bayern"},
        {filled({{kSlotStreet, "Hauptstraße"}, {kSlotZip, "12345"}, {kSlotCountry, "Deutschland"}}),
         "Hauptstraße (12345)"},
        {filled({{kSlotHouseNumber, "5"}, {kSlotCrossing, "Müllerstraße"}}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.address.toText(), c.text);
}

// Expected numbers: Python's "%.7f" % (x * 360 / 2**32 - 180) and (y * 180 / 2**32 - 90), run once.
TEST(Address, ResultText) {
    Address full = filled({{kSlotCountry, "Deutschland"}, {kSlotZip, "12345"}, {kSlotCity, "Neustadt"},
                           {kSlotStreet, "Hauptstraße"}, {kSlotHouseNumber, "5"}});
    EXPECT_EQ(full.resultText(),
              "output=Hauptstraße 5 (Neustadt)|longitude=13.5999999|latitude=36.4000000|country=Deutschland"
              "|zip=12345|city=Neustadt|street=Hauptstraße|housenumber=5|ptc=(null)");

    const struct {
        Position position;
        const char* text;
    } positions[] = {
        {Position::invalid, "output=UNDEFINED|longitude=179.9999999|latitude=-41.9095084|ptc=(null)"},
        {Position{0, 0}, "output=|longitude=-180.0000000|latitude=-90.0000000|ptc=(null)"},
        {Position{0x80000000u, 0x80000000u}, "output=|longitude=0.0000000|latitude=0.0000000|ptc=(null)"},
        {Position{1, 0xFFFFFFFFu}, "output=|longitude=-179.9999999|latitude=90.0000000|ptc=(null)"},
    };
    for (const auto& p : positions) {
        Address a;
        a.position = p.position;
        EXPECT_EQ(a.resultText(), p.text);
    }
}

TEST(Address, ResultTextExtraFieldsInByteOrderAndSightCode) {
    Address a = filled({{kSlotSight, "Stadtpark"}, {kSlotCrossing, "x|y=z"}}, Position{0, 0});
    a.slotTypeCodes[kSlotSight] = com::kest::quor::base::TypeCode::lookup(true, "71010810");
    a.extraFields["ab"] = "3";
    a.extraFields["\xC3\xA4"] = "4";
    a.extraFields["a"] = "1";
    a.extraFields["Z"] = "2";
    EXPECT_EQ(a.resultText(),
              "output=Stadtpark|longitude=-180.0000000|latitude=-90.0000000|sight=Stadtpark|crossing=x|y=z"
              "|Z=2|a=1|ab=3|\xC3\xA4=4|ptc=71010810");
}

TEST(Address, ComputeScoreFoldsSlotMeansWithUnitWeights) {
    Address a;
    a.slotScores[kSlotCity] = WeightedScore{1.0, 3.0};
    a.slotScores[kSlotStreet] = WeightedScore{0.5, 1.0};
    ASSERT_TRUE(a.scoreMissing());
    a.computeScore();
    EXPECT_FALSE(a.scoreMissing());
    EXPECT_DOUBLE_EQ(a.score.mean, 1.5 / 11.0);
    EXPECT_DOUBLE_EQ(a.score.weight, 11.0);
}

TEST(Address, ComputeScoreReadsRaisedWeights) {
    AddressFieldNames::ensure();
    AddressFieldNames::slotWeights()[kSlotCity] = 1.2;
    AddressFieldNames::slotWeights()[kSlotDistrict] = 1.2;
    Address a;
    a.slotScores[kSlotCity] = WeightedScore{1.0, 1.0};
    a.slotScores[kSlotStreet] = WeightedScore{0.5, 1.0};
    a.computeScore();
    EXPECT_DOUBLE_EQ(a.score.mean, (1.2 * 1.0 + 0.5) / 11.4);
    EXPECT_DOUBLE_EQ(a.score.weight, 11.4);
}

TEST(Address, NameTypeConstants) {
    const struct {
        const char* (*get)();
        const char* text;
    } cases[] = {
        {nameTypeStreetName, "Strassenname"},    {nameTypeHouseNumber, "Hausnummer"},
        {nameTypeCityName, "Stadtname"},         {nameTypePostcode, "Postleitzahl"},
        {nameTypePostcodeLeft, "Postleitzahl (links)"}, {nameTypePostcodeRight, "Postleitzahl (rechts)"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.get(), c.text);
        EXPECT_EQ(c.get(), com::kest::quor::base::internNameType(c.text, 0, false));
    }
}

}  // namespace
