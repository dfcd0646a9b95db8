// The point table against the rule it stands for: one point per reference in ascending order; a
// reference met again keeps its value unless the new kind is smaller; a set replaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/feature/kvdf/PointTable.h"

namespace {

using com::kest::map::tarnel::feature::kvdf::MapPoint;
using com::kest::map::tarnel::feature::kvdf::PointTable;

struct Step {
    bool set;
    std::int32_t reference;
    double x;
    std::int8_t kind;
};
struct Expected {
    std::int32_t reference;
    double x;
    std::int8_t kind;
};
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Expected> result;  // worked out by hand from the rule
};

TEST(PointTable, OnePointPerReferenceByTheKindRule) {
    const std::vector<Case> cases = {
        {"ascending walk", {{false, 1, 10, 3}, {false, 2, 20, 5}, {false, 7, 70, 5}}, {{1, 10, 3}, {2, 20, 5}, {7, 70, 5}}},
        {"ring closing on its start keeps kind 3",
         {{false, 0, 1, 3}, {false, 1, 2, 5}, {false, 0, 9, 5}},
         {{0, 1, 3}, {1, 2, 5}}},
        {"a smaller kind met later wins", {{false, 4, 1, 5}, {false, 4, 2, 4}, {false, 4, 3, 4}}, {{4, 2, 4}}},
        {"equal kinds keep the first", {{false, 4, 1, 5}, {false, 4, 2, 5}}, {{4, 1, 5}}},
        {"descending and mixed references sort",
         {{false, 9, 90, 5}, {false, 3, 30, 5}, {false, 5, 50, 5}, {false, 3, 31, 3}, {false, -2, -20, 5}},
         {{-2, -20, 5}, {3, 31, 3}, {5, 50, 5}, {9, 90, 5}}},
        {"a set replaces, later inserts follow the rule",
         {{true, 2, 20, 4}, {true, 2, 21, 5}, {false, 2, 22, 5}, {false, 2, 23, 3}, {false, 1, 10, 5}},
         {{1, 10, 5}, {2, 23, 3}}},
        {"empty", {}, {}},
    };
    PointTable table;
    for (const Case& c : cases) {
        table.clear();
        for (const Step& s : c.steps) {
            const MapPoint p{s.x, 0.0, s.kind};
            if (s.set) {
                table.set(s.reference, p);
            } else {
                table.insert(s.reference, p);
            }
        }
        const auto& out = table.sorted();
        ASSERT_EQ(out.size(), c.result.size()) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].reference, c.result[i].reference) << c.name << " " << i;
            EXPECT_EQ(out[i].point.x, c.result[i].x) << c.name << " " << i;
            EXPECT_EQ(out[i].point.kind, c.result[i].kind) << c.name << " " << i;
        }
    }
}

}  // namespace
