// The element ids a name's feature list holds, read in whole words only: a list whose data block
// the map cuts in the middle of a word reads no id past the cut (and nothing out of bounds, which
// the sanitizer build checks).
#include "engine/geo/NameHits.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/access/NameRecord.h"
#include "engine/base/Map.h"
#include "support/MapFixture.h"
#include "support/NameSectionWriter.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;
using com::kest::quor::geo::appendNameElements;

class NameHitsLists : public ts::MapFixture {};

// "Berlin" lists 7, 8, 9 (bytes 0 to 12 of the data block), "Celle" 3, 4 (bytes 12 to 20).
TEST_F(NameHitsLists, FeatureListCutInTheMiddleOfAWord) {
    const struct {
        const char* label;
        std::uint32_t dataEnd;  // bytes; 20 is the whole block
        std::vector<std::uint32_t> berlin;
        std::vector<std::uint32_t> celle;
    } cases[] = {
        {"whole", 20, {7, 8, 9}, {3, 4}},
        {"half a word off the last list", 18, {7, 8, 9}, {}},
        {"inside the second list's first word", 14, {7, 8, 9}, {}},
        {"inside the first list", 10, {}, {}},
        {"no data", 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ts::NameImage image(ts::asciiFoldingTime, true);
        auto& places = image.names->text("Ort", {"Berlin", "Celle"});
        places.featureIndex = true;
        places.features = {{"Berlin", {7, 8, 9}}, {"Celle", {3, 4}}};
        places.featureOverrides.dataEnd = c.dataEnd;
        com::kest::quor::base::Map* map = loadImage(image.image.build());
        ASSERT_NE(map, nullptr);
        const auto read = [&](std::uint32_t number) {
            NameRecord r(map->mapIndex(), 0, number, 0);
            EXPECT_TRUE(r.attach(map->names()));
            com::kest::base::KVector<ElementId> ids;
            appendNameElements(r, ids);
            std::vector<std::uint32_t> numbers;
            for (const ElementId& id : ids) {
                EXPECT_EQ(id.mapIndex(), map->mapIndex());
                numbers.push_back(id.number);
            }
            return numbers;
        };
        EXPECT_EQ(read(0), c.berlin);
        EXPECT_EQ(read(1), c.celle);
    }
}

}  // namespace
