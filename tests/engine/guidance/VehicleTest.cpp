#include "engine/guidance/Vehicle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using com::kest::quor::base::Vehicle;
using namespace com::kest::quor::guidance;
using namespace std::string_literals;

TEST(Vehicle, ByName) {
    const struct {
        std::string name;
        const ManoeuvreTable* table;
    } cases[] = {
        {"car", &carManoeuvreTable},
        {"bicycle", &bicycleManoeuvreTable},
        {"feet", &feetManoeuvreTable},
        {"Car", nullptr},
        {"cars", nullptr},
        {"foot", nullptr},
        {"", nullptr},
        {"car\0"s, nullptr},
        {"ca", nullptr},
        {" car", nullptr},
    };
    const Vehicle* empty = Vehicle::byName("foot");
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + c.name + '"');
        const Vehicle* v = Vehicle::byName(c.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->table, c.table);
        EXPECT_EQ(Vehicle::byName(c.name), v);
        if (c.table == nullptr) {
            EXPECT_EQ(v, empty);
        }
    }
    EXPECT_NE(Vehicle::byName("car"), Vehicle::byName("bicycle"));
}

}  // namespace
