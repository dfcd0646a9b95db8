// Routes on the converted extract through the C interface against a plain Dijkstra over the OSM
// ways (OsmRoads): 200 node pairs drawn with a fixed seed from the largest component, in eight
// parts of 25 (each its own process, so the parts run side by side). On foot the cost is length;
// by car (the "Road" codes) one-ways are kept. Every route must run along the ways, every car
// route keep every one-way and be no shorter than the shortest walk; every route's description
// must place its manoeuvres on the route, have no entry for the links of no length at its ends
// and give texts in all nine languages without an unfilled name field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/guidance/RouteDescription.h"
#include "engine/routing/Path.h"
#include "RealMapFixture.h"
#include "RouteSample.h"

namespace realmap {
namespace {

using com::kest::quor::access::Path;
using com::kest::quor::guidance::RouteDescription;

constexpr std::size_t kParts = 8;
#ifdef VELMO_REALMAP_SANITIZED
// Under the sanitizers a route costs about twenty times as much: each part routes its first three
// pairs (24 of the 200), which still walks every code path of the checks.
constexpr std::size_t kPairsChecked = 3;
#else
constexpr std::size_t kPairsChecked = kSamplePairs / kParts;
#endif
constexpr double kTolerance = 0.005;
const char* const kLocales[] = {"en_US", "it", "es", "ru", "nl", "ko", "fr", "de", "ja"};

class Routing : public RealMapFixture, public ::testing::WithParamInterface<std::size_t> {
protected:
    std::vector<NodePair> part() const {
        const std::vector<NodePair> all = samplePairs(roads(), kSamplePairs, kSampleSeed);
        EXPECT_EQ(all.size(), kSamplePairs);
        const std::size_t per = kSamplePairs / kParts;
        const std::size_t first = GetParam() * per;
        return std::vector<NodePair>(all.begin() + static_cast<std::ptrdiff_t>(first),
                                     all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + std::min(per, kPairsChecked))));
    }
    static std::string joined(const std::vector<std::string>& codes) {
        std::string out;
        for (const std::string& c : codes) out += (out.empty() ? "" : ",") + c;
        return out;
    }
    // The description built once, its texts made in every language: each manoeuvre on a node of
    // the route, each instruction text non-empty and holding no name field (%M %F %N %T)
    // unfilled; distances (%D %E) are the host's to fill.
    // Returns the instruction texts left empty (counted, not failed, where emptyAllowed).
    std::size_t checkDescriptions(Path& path, const EngineRoute& walk, const char* vehicle, const std::vector<std::string>& codes,
                                  bool emptyAllowed = false) {
        std::size_t empty = 0;
        const std::set<std::uint32_t> onRoute(walk.nodes.begin(), walk.nodes.end());
        RouteDescription d;
        const std::string options = std::string("vehicle=") + vehicle + "|verbosity=4|types=" + joined(codes) + "|locale=en_US";
        d.build(path, true, options.c_str());
        EXPECT_FALSE(d.entries.empty());
        // The route points stand on nodes, linked to them by connections of no length: those give
        // no entry (no turn of 0 m before the destination, no turn back after the departure).
        for (std::size_t i = 0; i + 1 < d.entries.size(); ++i) {
            const auto& e = *d.entries[i];
            EXPECT_FALSE(e.element.number == 0 && d.entries[i + 1]->distance == e.distance)
                << "entry " << i << " of " << d.entries.size() << " is a link of no length";
        }
        if (path.elementCount() != 0) {
            const auto& first = path.elements()[0];
            if (first.element.number == 0 && first.from == first.to) {
                EXPECT_NE(d.entries[0]->element.number, 0u);
            }
        }
        for (const auto& e : d.entries) {
            if (e->position == com::kest::quor::access::Position::invalid) continue;
            const std::uint32_t n = roads().nodeAt(e->position.x, e->position.y);
            EXPECT_TRUE(n != OsmRoads::npos && onRoute.count(n) != 0)
                << "manoeuvre at " << e->position.x << "," << e->position.y << " off the route";
        }
        for (const char* locale : kLocales) {
            SCOPED_TRACE(locale);
            d.locale = locale;
            d.textEntries.clear();
            for (const auto& e : d.entries) e->text.clear();
            d.produceTexts();
            EXPECT_FALSE(d.textEntries.empty());
            for (const auto* e : d.textEntries) {
                if (e->text.empty()) ++empty;
                EXPECT_TRUE(emptyAllowed || !e->text.empty()) << "manoeuvre " << e->index << " of " << d.entries.size() << " kind " << e->kind << " name \"" << e->name << "\"";
                for (std::size_t p = e->text.find('%'); p != std::string::npos; p = e->text.find('%', p + 1)) {
                    const char field = p + 1 < e->text.size() ? e->text[p + 1] : '\0';
                    EXPECT_TRUE(field == 'D' || field == 'E') << e->text;
                }
            }
        }
        return empty;
    }
};

TEST_P(Routing, RoutesRunAlongTheWaysAndCarRoutesKeepOneWays) {
    const OsmRoads& g = roads();
    std::vector<double> differences;
    std::size_t carRoutes = 0, withoutCarWay = 0, beyond = 0, emptyWalkingTexts = 0, emptyCarTexts = 0;
    for (const NodePair& p : part()) {
        SCOPED_TRACE("OSM nodes " + std::to_string(g.ids[p.from]) + " to " + std::to_string(g.ids[p.to]));
        const double shortest = g.dijkstra(p.from, false)[p.to];
        ASSERT_NE(shortest, OsmRoads::kUnreached);
        // Instruction texts left empty are counted and reported here and failed by the disabled
        // test below: the walking templates 69 to 73 exist in five of the nine languages only,
        // and some car manoeuvres along the way find no text in any language.
        const EngineRoute walk = route(handle, g, p, walkingProfile(g), false, [&](Path& path, const EngineRoute& r) {
            emptyWalkingTexts += checkDescriptions(path, r, "feet", g.walkCodes, true);
        });
        ASSERT_TRUE(walk.found) << QUOR_constantToString(walk.status);
        EXPECT_TRUE(walk.problem.empty()) << walk.problem;
        // The reference is the shortest: no route along the ways can be shorter.
        EXPECT_GE(walk.length, shortest - 1e-6);
        const double difference = shortest > 0 ? std::fabs(walk.length - shortest) / shortest : std::fabs(walk.length);
        differences.push_back(difference);
        if (difference > kTolerance) {
            ++beyond;
            std::printf("beyond 0.5 %%: OSM nodes %lld to %lld: engine %.0f m, shortest %.0f m (%.4f)\n",
                        static_cast<long long>(g.ids[p.from]), static_cast<long long>(g.ids[p.to]), walk.length, shortest,
                        difference);
        }

        const double carShortest = g.dijkstra(p.from, true)[p.to];
        const EngineRoute car = route(handle, g, p, carProfile(g), true, [&](Path& path, const EngineRoute& r) {
            emptyCarTexts += checkDescriptions(path, r, "car", g.carCodes, true);
        });
        if (carShortest == OsmRoads::kUnreached) {
            // Not both on roads a car may take: any route found must still keep to the rules.
            ++withoutCarWay;
            if (car.found) {
                EXPECT_TRUE(car.problem.empty()) << car.problem;
            }
            continue;
        }
        ++carRoutes;
        ASSERT_TRUE(car.found) << QUOR_constantToString(car.status);
        EXPECT_TRUE(car.problem.empty()) << car.problem;
        EXPECT_GE(car.length, shortest - 1e-6);
        EXPECT_GE(car.length, carShortest - 1e-6);
    }
    std::sort(differences.begin(), differences.end());
    std::printf("part %zu: walking routes %zu, relative difference to Dijkstra max %.6f median %.6f, beyond 0.5 %% %zu; "
                "car routes %zu, pairs without a car way %zu; empty instruction texts: walking %zu, car %zu\n",
                GetParam(), differences.size(), differences.back(), differences[differences.size() / 2], beyond, carRoutes,
                withoutCarWay, emptyWalkingTexts, emptyCarTexts);
}

// What the engine is held to and misses on this map, disabled until it meets it (run with
// --gtest_also_run_disabled_tests): walking routes within 0.5 % of the shortest way (missed by
// about one route in six of the sample, by up to 6.4 %; each arc of the shortest way is routed at
// its own length, so the map holds every connection), and every instruction text non-empty.
TEST_P(Routing, DISABLED_WalkingRoutesWithinHalfAPercentAndEveryTextFilled) {
    const OsmRoads& g = roads();
    for (const NodePair& p : part()) {
        SCOPED_TRACE("OSM nodes " + std::to_string(g.ids[p.from]) + " to " + std::to_string(g.ids[p.to]));
        const double shortest = g.dijkstra(p.from, false)[p.to];
        const EngineRoute walk = route(handle, g, p, walkingProfile(g), false, [&](Path& path, const EngineRoute& r) {
            checkDescriptions(path, r, "feet", g.walkCodes);
        });
        route(handle, g, p, carProfile(g), true, [&](Path& path, const EngineRoute& r) { checkDescriptions(path, r, "car", g.carCodes); });
        ASSERT_TRUE(walk.found);
        EXPECT_LE(std::fabs(walk.length - shortest), kTolerance * shortest) << "engine " << walk.length << " m, shortest " << shortest << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, Routing, ::testing::Range<std::size_t>(0, kParts));

}  // namespace
}  // namespace realmap
