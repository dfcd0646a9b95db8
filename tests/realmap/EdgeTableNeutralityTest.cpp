// The decoded edge tables change no result: 200 seeded car and 200 seeded walking pairs of the
// extract are routed and described in en_US with the tables and again with the adjacency search's
// walk alone (a table share of 0), and every path point and every description entry (position,
// distance, time, junction code, text) must be the same. Eight parts of 25 pairs each way, each
// its own process.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/access/DecodedEdgeTable.h"
#include "engine/guidance/RouteDescription.h"
#include "engine/routing/Path.h"
#include "RealMapFixture.h"
#include "RouteSample.h"

namespace realmap {
namespace {

using com::kest::quor::access::DecodedEdgeTable;
using com::kest::quor::access::Path;
using com::kest::quor::guidance::RouteDescription;

constexpr std::size_t kParts = 8;
#ifdef VELMO_REALMAP_SANITIZED
constexpr std::size_t kPairsChecked = 2;
#else
constexpr std::size_t kPairsChecked = kSamplePairs / kParts;
#endif

std::string joined(const std::vector<std::string>& codes) {
    std::string out;
    for (const std::string& c : codes) out += (out.empty() ? "" : ",") + c;
    return out;
}

void append(std::string& out, const char* format, double a, double b = 0.0) {
    char line[96];
    std::snprintf(line, sizeof line, format, a, b);
    out += line;
}

class EdgeTableNeutrality : public RealMapFixture, public ::testing::WithParamInterface<std::size_t> {
protected:
    // Every point of the route's path and every entry of its description, as text.
    std::string routeText(const NodePair& p, bool car) {
        const OsmRoads& g = roads();
        std::string out;
        const std::string options = std::string("vehicle=") + (car ? "car" : "feet") +
                                    "|verbosity=4|types=" + joined(car ? g.carCodes : g.walkCodes) + "|locale=en_US";
        const EngineRoute r = route(handle, g, p, car ? carProfile(g) : walkingProfile(g), car, [&](Path& path, const EngineRoute&) {
            for (const auto* e = path.elements(); e != path.elementsEnd(); ++e) {
                auto& points = path.elementRef(*e).pointIterator();
                out += "element " + std::to_string(e->element.number) + ":";
                for (; points.valid != 0; points.advance()) {
                    out += " " + std::to_string(points.position.x) + "," + std::to_string(points.position.y);
                }
                out += "\n";
            }
            RouteDescription d;
            d.build(path, true, options.c_str());
            for (const auto& e : d.entries) {
                out += std::to_string(e->position.x) + "," + std::to_string(e->position.y) + " ";
                append(out, "%.17g %.17g ", e->distance, e->time);
                append(out, "%.17g %.17g ", e->heading, e->turn);
                out += std::string(e->junctionCode()) + " " + std::to_string(e->kind) + " [" + std::string(e->name) + "] [" +
                       std::string(e->text) + "]\n";
            }
        });
        return std::string(r.found ? "found " : "none ") + QUOR_constantToString(r.status) + "\n" + out;
    }
    std::vector<std::string> all(const std::vector<NodePair>& pairs) {
        std::vector<std::string> out;
        for (const NodePair& p : pairs) {
            out.push_back(routeText(p, true));
            out.push_back(routeText(p, false));
        }
        return out;
    }
};

TEST_P(EdgeTableNeutrality, RoutesAndDescriptionsAreTheSameWithAndWithoutTables) {
    const std::vector<NodePair> sample = samplePairs(roads(), kSamplePairs, kSampleSeed);
    ASSERT_EQ(sample.size(), kSamplePairs);
    const std::size_t first = GetParam() * (kSamplePairs / kParts);
    const std::vector<NodePair> pairs(sample.begin() + static_cast<std::ptrdiff_t>(first),
                                      sample.begin() + static_cast<std::ptrdiff_t>(first + kPairsChecked));
    const double share = DecodedEdgeTable::budgetShare;
    ASSERT_GT(share, 0.0);
    const std::vector<std::string> withTables = all(pairs);
    EXPECT_GT(DecodedEdgeTable::heldBytes(), 0u) << "no table was built: the comparison compares nothing";
    DecodedEdgeTable::budgetShare = 0.0;
    const std::vector<std::string> walked = all(pairs);
    DecodedEdgeTable::budgetShare = share;
    ASSERT_EQ(withTables.size(), walked.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(withTables[i], walked[i]) << (i % 2 == 0 ? "car" : "walking") << " pair " << first + i / 2;
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, EdgeTableNeutrality, ::testing::Range<std::size_t>(0, kParts));

}  // namespace
}  // namespace realmap
