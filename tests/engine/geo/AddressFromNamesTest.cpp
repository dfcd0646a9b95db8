// A point's names and its map's groups fill an address's empty slots, on the town's postcode
// points and the village. Expected slots follow the three steps by hand from the town's names and
// its maps' groups (A: Deutschland/Germany, Bayern/Bavaria; B: Deutschland only).
#include "engine/geo/AddressFromNames.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/access/PointSearch.h"
#include "engine/geo/Address.h"
#include "support/GeocodingTownFixture.h"

namespace com::kest::quor::geo {
namespace {

namespace ts = velmo::testsupport;
using Slots = std::map<std::uint32_t, std::string>;

Slots filled(const Address& a) {
    Slots out;
    for (std::uint32_t s = 0; s < ADDRESS_SLOT_COUNT; ++s) {
        if (!a.slotValues[s].empty()) out[s] = std::string(a.slotValues[s]);
    }
    return out;
}

class AddressFromNames : public ts::GeocodingTownFixture {
protected:
    void SetUp() override { town_ = openTown(); }

    // The point search standing on the town's point of that type code and name.
    bool standOn(access::PointSearch& s, const ts::RoadMapModel& map, const std::string& typeCode,
                 const std::string& nameType, const std::string& text) {
        const ts::PoiModel* p = town_.poi(map, typeCode, nameType, text);
        if (p == nullptr) return false;
        access::ExternFilter f;
        f.addTypeCodes(typeCode);
        for (bool ok = s.begin(db, f); ok; ok = s.valid != 0) {
            if (s.cursor.mapIndex == map.index && s.cursor.current == p->recordAddress) return true;
            s.next();
        }
        return false;
    }

    ts::GeocodingTown town_;
};

TEST_F(AddressFromNames, PostcodeSidesStaatAndMapGroups) {
    const std::string pc = ts::kPostcodePointCode;
    struct Case {
        const char* locale;  // the database's
        bool village;
        std::string typeCode, nameType, text;
        bool full;  // every slot "x" before the call
        Slots expected;
    };
    const Case table[] = {
        // Sides equal: their zip.
        {nullptr, false, pc, "Postleitzahl (rechts)", "12345", false,
         {{kSlotCountry, "Deutschland"}, {kSlotState, "Bayern"}, {kSlotZip, "12345"}}},
        // Sides differ, no other postcode: no zip.
        {nullptr, false, pc, "Postleitzahl (rechts)", "12346", false, {{kSlotCountry, "Deutschland"}, {kSlotState, "Bayern"}}},
        // Sides differ: the zip of the point's own postcode name stays.
        {nullptr, false, pc, "Postleitzahl", "12340", false,
         {{kSlotCountry, "Deutschland"}, {kSlotState, "Bayern"}, {kSlotZip, "12340"}}},
        // One side only: its zip.
        {nullptr, false, pc, "Postleitzahl (links)", "12346", false,
         {{kSlotCountry, "Deutschland"}, {kSlotState, "Bayern"}, {kSlotZip, "12346"}}},
        // One side replaces the postcode name; the point's own country wins over the map's.
        {nullptr, false, pc, "Staat", "Oesterreich", false,
         {{kSlotCountry, "Oesterreich"}, {kSlotState, "Bayern"}, {kSlotZip, "12345"}}},
        // A postcode name alone fills the zip.
        {nullptr, false, pc, "Postleitzahl", "12346", false,
         {{kSlotCountry, "Deutschland"}, {kSlotState, "Bayern"}, {kSlotZip, "12346"}}},
        // The map group in the database's locale.
        {"en", false, pc, "Postleitzahl", "12346", false,
         {{kSlotCountry, "Germany"}, {kSlotState, "Bavaria"}, {kSlotZip, "12346"}}},
        // Map B: a country, no state; the settlement's name fills the district.
        {nullptr, true, "71010860", "Stadtname", "Altdorf", false, {{kSlotCountry, "Deutschland"}, {kSlotDistrict, "Altdorf"}}},
        {"en", true, "71010860", "Stadtname", "Altdorf", false, {{kSlotCountry, "Deutschland"}, {kSlotDistrict, "Altdorf"}}},
        // A full address changes only by the postcode sides.
        {nullptr, false, pc, "Postleitzahl (links)", "12346", true, {}},
        {nullptr, false, pc, "Postleitzahl (rechts)", "12346", true, {}},
    };
    for (const Case& c : table) {
        const std::string label = c.nameType + "=" + c.text + (c.locale ? " en" : "") + (c.full ? " full" : "");
        db.setLocale(c.locale);
        access::PointSearch s;
        ASSERT_TRUE(standOn(s, c.village ? town_.village() : town_.town(), c.typeCode, c.nameType, c.text)) << label;
        Address a;
        Slots expected = c.expected;
        if (c.full) {
            for (std::uint32_t slot = 0; slot < ADDRESS_SLOT_COUNT; ++slot) {
                a.slotValues[slot] = "x";
                expected[slot] = "x";
            }
            if (c.nameType == "Postleitzahl (links)") expected[kSlotZip] = "12346";  // one side only
        }
        fillAddressFromNames(a, s, db);
        EXPECT_EQ(filled(a), expected) << label;
    }
    db.setLocale(nullptr);
}

TEST_F(AddressFromNames, AFirstNameOfASlotWinsAndFilledSlotsStay) {
    // House-number point 1: "Strassenname" Hauptstraße, then "Hausnummer" 1.
    access::PointSearch s;
    ASSERT_TRUE(standOn(s, town_.town(), "2353000", "Hausnummer", "1"));
    Address a;
    a.slotValues[kSlotStreet] = "Nebenweg";
    fillAddressFromNames(a, s, db);
    EXPECT_EQ(filled(a),
              (Slots{{kSlotCountry, "Deutschland"}, {kSlotState, "Bayern"}, {kSlotStreet, "Nebenweg"}, {kSlotHouseNumber, "1"}}));
}

TEST_F(AddressFromNames, OffAPointNothingChanges) {
    access::PointSearch s;  // never begun
    Address a;
    a.slotValues[kSlotCity] = "Neustadt";
    fillAddressFromNames(a, s, db);
    ASSERT_TRUE(standOn(s, town_.town(), ts::kPostcodePointCode, "Postleitzahl (links)", "12346"));
    s.next();  // past the last postcode point
    while (s.valid != 0) s.next();
    fillAddressFromNames(a, s, db);
    EXPECT_EQ(filled(a), (Slots{{kSlotCity, "Neustadt"}}));
}

}  // namespace
}  // namespace com::kest::quor::geo
