#include <gtest/gtest.h>

#include "engine/base/NamedPools.h"
#include "engine/geo/AddressFieldNames.h"

namespace {

using namespace com::kest::quor::geo;
using com::kest::quor::base::internNameType;
using com::kest::quor::base::nameTypePool;

TEST(AddressFieldNames, FieldNamesAreTrimmedAndLowerCased) {
    const struct {
        const char* text;
        std::uint32_t slot;
    } cases[] = {
        {" street ", 6}, {"STREET", 6}, {"\tCountry\n", 0}, {"housenumber", 9}, {"crossing", 10},
        {"sight", 8},    {"", 11},      {"Strassenname", 11}, {"street number", 11}, {"zip ", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressFieldNames::slotOfFieldName(c.text), c.slot) << '"' << c.text << '"';
}

TEST(AddressFieldNames, SlotNamesInSlotOrder) {
    AddressFieldNames::ensure();
    const char* names[] = {"country", "state",        "county", "zip",         "city",    "district",
                           "street",  "streetnumber", "sight",  "housenumber", "crossing"};
    for (std::uint32_t i = 0; i < ADDRESS_SLOT_COUNT; ++i) {
        EXPECT_EQ(AddressFieldNames::slotName(i), names[i]);
        EXPECT_EQ(AddressFieldNames::slotWeight(i), 1.0);
    }
}

TEST(AddressFieldNames, NameTypeAliases) {
    AddressFieldNames::ensure();
    const struct {
        const char* nameType;
        std::uint32_t slot;
    } cases[] = {
        {"Staat", 0},     {"Land", 1},         {"Landkreis", 2},      {"Postleitzahl", 3}, {"Gemeinde", 4},
        {"Stadtname", 5}, {"Strassenname", 6}, {"Strassennummer", 7}, {"Hausnummer", 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddressFieldNames::slotOfNameType(internNameType(c.nameType, 0, false)), c.slot) << c.nameType;
    }
    // Looked up by the interned pointer: an equal text elsewhere is no alias.
    const char copy[] = "Staat";
    EXPECT_EQ(AddressFieldNames::slotOfNameType(copy), 11u);
    EXPECT_EQ(AddressFieldNames::slotOfNameType(internNameType("sight")), 11u);
    EXPECT_EQ(AddressFieldNames::slotOfNameType(internNameType("crossing")), 11u);
    EXPECT_EQ(AddressFieldNames::slotOfNameType(nullptr), 11u);
}

TEST(AddressFieldNames, FilledOnceHoweverOftenEnsured) {
    const std::uint32_t before = nameTypePool().size();
    for (int i = 0; i < 5; ++i) AddressFieldNames::ensure();
    AddressFieldNames::build();
    EXPECT_EQ(AddressFieldNames::nameTypeSlotMap().size(), 9u);
    EXPECT_EQ(nameTypePool().size(), before + 9);
}

TEST(AddressFieldNames, NameTypeInternedLaterFindsItsSlot) {
    // The table interns its aliases, so a name table read afterwards gets the same pointer.
    ASSERT_EQ(internNameType("Postleitzahl", 0, false), nullptr);
    AddressFieldNames::ensure();
    const char* later = internNameType("Postleitzahl", 0, true);
    EXPECT_EQ(AddressFieldNames::slotOfNameType(later), 3u);
}

}  // namespace
