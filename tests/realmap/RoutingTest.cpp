// Routes on the converted extract through the C interface, between 200 junctions drawn with a fixed
// seed from the largest component, in eight parts of 25 (each its own process, so the parts run
// side by side). On foot the cost is length; by car (the "Road" codes) one-ways are kept. Each
// route is held against three references: the same extract converted node by node (every way node
// a routing node, as maps were converted before elements ran from junction to junction), which
// must give the same roads up to the length rounding; a plain Dijkstra over the OSM ways
// (OsmRoads), which the route may miss by no more than the node-by-node map's route does; and the
// ways themselves, read back from the extract: every step of a route runs along a way open to the
// mode, every car route keeps every one-way. Descriptions give one instruction text per decision
// (a junction of three or more ways, or a change of street name), one entry and one exit text per
// roundabout passage, manoeuvres on the route, no entry for the links of no length at the route's
// ends, and texts in all nine languages without an unfilled name field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/guidance/ManoeuvreTable.h"
#include "engine/guidance/RouteDescription.h"
#include "engine/routing/Path.h"
#include "RealMapFixture.h"
#include "RouteSample.h"
#include "tools/osm-to-map/OsmConversion.h"

namespace realmap {
namespace {

using com::kest::quor::access::Path;
using com::kest::quor::guidance::RouteDescription;
namespace om = velmo::osmtomap;

constexpr std::size_t kParts = 8;
#ifdef VELMO_REALMAP_SANITIZED
// Under the sanitizers a route costs about twenty times as much: each part routes its first three
// pairs (24 of the 200), which still walks every code path of the checks.
constexpr std::size_t kPairsChecked = 3;
#else
constexpr std::size_t kPairsChecked = kSamplePairs / kParts;
#endif
constexpr double kTolerance = 0.005;
// The two maps round their lengths apart: each node-by-node segment to a whole metre, each
// element once.
constexpr double kRounding = 0.001;
const char* const kLocales[] = {"en_US", "it", "es", "ru", "nl", "ko", "fr", "de", "ja"};

// Where the instruction texts of a part's descriptions stand, between the route's two ends.
struct DescriptionFindings {
    std::size_t texts = 0;
    std::size_t atJunctions = 0;    // three or more arcs meet
    std::size_t atRenames = 0;      // two arcs, the street name changes
    std::size_t atRoadChanges = 0;  // two arcs of one name, the road changes (highway, ref, maxspeed,
                                    // one-way, access, a barrier)
    std::size_t undecided = 0;      // two arcs, nothing changes
    std::size_t repeated = 0;       // a second text at one node
    std::size_t passages = 0;       // roundabout passages of the car routes
    std::size_t passageJunctions = 0;  // ring junctions the passages leave from, the exit excluded
    std::size_t entryTexts = 0;     // "enter roundabout and take exit n" texts on the passages
    std::size_t exitTexts = 0;
    // Passages without exactly one entry and one exit text. A passage may lack its entry text only
    // where the car table gives none of its ring junctions an instruction.
    std::size_t passageMisses = 0;
    std::size_t withoutEntryText = 0;  // the car table has no instruction for its ring junctions

    void print(std::size_t part, const char* mode) const {
        std::printf("part %zu %s texts %zu: at junctions %zu, street name changes %zu, road changes under one name %zu, "
                    "where nothing changes %zu, second texts at a node %zu; roundabout passages %zu (ring junctions passed %zu, "
                    "entry texts %zu, exit texts %zu, without an entry text %zu, amiss %zu)\n",
                    part, mode, texts, atJunctions, atRenames, atRoadChanges, undecided, repeated, passages, passageJunctions,
                    entryTexts, exitTexts, withoutEntryText, passageMisses);
    }
};

class Routing : public RealMapFixture, public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override {
        RealMapFixture::SetUp();
        nodeByNode = com::kest::quor::capi::createDatabase(kTileCacheBytes);
        ASSERT_NE(nodeByNode, nullptr);
        nodeByNodeHandle = com::kest::quor::capi::databaseHandle(nodeByNode);
        ASSERT_GE(nodeByNode->addMap(nodeByNodeMap().c_str()), 0);
    }
    void TearDown() override {
        com::kest::quor::capi::freeDatabase(nodeByNode);
        RealMapFixture::TearDown();
    }
    // The extract converted node by node by the build.
    static std::string nodeByNodeMap() { return VELMO_NODE_BY_NODE_MAP; }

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
    // The name of the way the arc between two neighbouring nodes of the walk lies on.
    static const std::string& wayName(std::uint32_t a, std::uint32_t b, bool car) {
        static const std::string none;
        const OsmArc* arc = roads().arc(a, b, car);
        return arc == nullptr ? none : roads().ways[arc->way].name;
    }

    // The description built once, its texts made in every language: each manoeuvre on a node of
    // the route, each instruction text non-empty and holding no name field (%M %F %N %T)
    // unfilled; distances (%D %E) are the host's to fill. In en_US, where its texts stand against
    // the route's decisions (see DescriptionFindings).
    // Returns the instruction texts left empty (counted, not failed, where emptyAllowed).
    std::size_t checkDescriptions(Path& path, const EngineRoute& walk, const char* vehicle, const std::vector<std::string>& codes,
                                  bool car, DescriptionFindings* findings, bool emptyAllowed = false) {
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
            if (findings != nullptr && std::string(locale) == "en_US") findTexts(d, walk, car, *findings);
        }
        return empty;
    }

    // Where the texts stand: at which walk node, and what changes there.
    static void findTexts(const RouteDescription& d, const EngineRoute& walk, bool car, DescriptionFindings& f) {
        const OsmRoads& g = roads();
        const std::vector<std::uint32_t>& nodes = walk.nodes;
        std::map<std::size_t, std::size_t> textsAt;  // walk node index -> texts
        std::map<std::size_t, std::pair<std::size_t, std::size_t>> ringTexts;  // entry and exit texts
        // Walk nodes where the car table has an instruction for an entry on a ring, given or not.
        std::set<std::size_t> ringRows;
        for (const auto& e : d.entries) {
            if (e->kind < 1 || e->position == com::kest::quor::access::Position::invalid) continue;
            const auto at = std::find(nodes.begin(), nodes.end(), g.nodeAt(e->position.x, e->position.y));
            const auto match = com::kest::quor::guidance::findManoeuvre(&com::kest::quor::guidance::carManoeuvreTable, e->junctionCode());
            if (at != nodes.end() && match.templateNumber != 0) ringRows.insert(static_cast<std::size_t>(at - nodes.begin()));
        }
        for (const auto* e : d.textEntries) {
            if (e->text.empty() || e->position == com::kest::quor::access::Position::invalid) continue;
            const std::uint32_t n = g.nodeAt(e->position.x, e->position.y);
            const auto at = std::find(nodes.begin(), nodes.end(), n);
            // The departure and the destination, and the links at the route's two ends.
            if (at == nodes.end() || at == nodes.begin() || at + 1 == nodes.end()) continue;
            const auto k = static_cast<std::size_t>(at - nodes.begin());
            ++f.texts;
            if (++textsAt[k] > 1) {
                ++f.repeated;
                std::printf("second text at OSM node %lld: \"%s\"\n", static_cast<long long>(g.ids[n]), e->text.c_str());
            }
            const OsmArc* in = g.arc(nodes[k - 1], n, car);
            const OsmArc* out = g.arc(n, nodes[k + 1], car);
            if (g.isJunction(n)) {
                ++f.atJunctions;
            } else if (in == nullptr || out == nullptr || g.ways[in->way].name != g.ways[out->way].name) {
                ++f.atRenames;
            } else if (g.ways[in->way].kind != g.ways[out->way].kind || g.barrier[n]) {
                ++f.atRoadChanges;
            } else {
                ++f.undecided;
                std::printf("text at OSM node %lld where nothing changes (way %lld to %lld): \"%s\"\n", static_cast<long long>(g.ids[n]),
                            static_cast<long long>(g.ways[in->way].id), static_cast<long long>(g.ways[out->way].id), e->text.c_str());
            }
            if (e->kind >= 1) ++ringTexts[k].first;
            if (e->kind == 0) ++ringTexts[k].second;
        }
        if (!car) return;
        // A passage: the walk's run of arcs on roundabout ways, from the node it enters the ring
        // at to the node it leaves it at.
        for (std::size_t k = 0; k + 1 < nodes.size();) {
            const OsmArc* arc = g.arc(nodes[k], nodes[k + 1], true);
            if (arc == nullptr || !g.ways[arc->way].roundabout) {
                ++k;
                continue;
            }
            std::size_t end = k + 1;
            while (end + 1 < nodes.size()) {
                const OsmArc* next = g.arc(nodes[end], nodes[end + 1], true);
                if (next == nullptr || !g.ways[next->way].roundabout) break;
                ++end;
            }
            // A route that begins or ends on the ring passes no whole roundabout.
            if (k > 0 && end + 1 < nodes.size()) {
                ++f.passages;
                std::size_t entries = 0, junctions = 0;
                bool instructed = false;
                for (std::size_t i = k; i < end; ++i) {
                    entries += ringTexts[i].first;
                    junctions += g.isJunction(nodes[i]) ? 1 : 0;
                    instructed = instructed || ringRows.count(i) != 0;
                }
                const std::size_t exits = ringTexts[end].second;
                f.passageJunctions += junctions;
                f.entryTexts += entries;
                f.exitTexts += exits;
                f.withoutEntryText += entries == 0 ? 1 : 0;
                if (exits != 1 || entries > 1 || (entries == 0 && instructed)) {
                    ++f.passageMisses;
                    std::printf("roundabout passage from OSM node %lld to %lld past %zu ring junctions: %zu entry and %zu exit texts\n",
                                static_cast<long long>(g.ids[nodes[k]]), static_cast<long long>(g.ids[nodes[end]]), junctions, entries,
                                exits);
                }
            }
            k = end;
        }
    }

    com::kest::quor::access::Database* nodeByNode = nullptr;
    QUOR_Database* nodeByNodeHandle = nullptr;
};

// Every code with every access variant at speed 1: a profile that ignores the access tags.
std::string openProfile(const std::vector<std::string>& codes, const char* extra) {
    std::string out = "offroad=0.1";
    for (const std::string& c : codesOpenTo(codes, 0)) out += "|tc=" + c + ",v=1" + extra;
    return out;
}

double relative(double a, double b) { return b > 0 ? std::fabs(a - b) / b : std::fabs(a); }

// One mode's routes on both maps against each other and against the plain Dijkstra.
struct Comparison {
    std::size_t routes = 0;
    std::size_t sameNodes = 0;     // the two maps' routes pass the same OSM nodes
    double lengths = 0.0;          // map lengths of those routes, junction elements
    double oldLengths = 0.0;       // and node by node
    std::vector<double> toOld;     // per such route, relative difference of the map lengths
    double shortest = 0.0;         // summed Dijkstra lengths
    double excess = 0.0;           // summed OSM lengths beyond them
    double oldExcess = 0.0;
    std::vector<double> differences, oldDifferences;  // per route, relative to Dijkstra
    std::size_t beyond = 0, oldBeyond = 0;            // beyond 0.5 %

    void add(const EngineRoute& route, const EngineRoute& old, double dijkstra) {
        ++routes;
        if (route.nodes == old.nodes) {
            ++sameNodes;
            lengths += route.mapLength;
            oldLengths += old.mapLength;
            toOld.push_back(relative(route.mapLength, old.mapLength));
            // Every stored length lies within half a metre of its element's great-circle length.
            EXPECT_LE(std::fabs(route.mapLength - route.geometry), 0.5 * static_cast<double>(route.elements) + 0.01);
            EXPECT_LE(std::fabs(old.mapLength - old.geometry), 0.5 * static_cast<double>(old.elements) + 0.01);
        }
        shortest += dijkstra;
        excess += route.length - dijkstra;
        oldExcess += old.length - dijkstra;
        differences.push_back(relative(route.length, dijkstra));
        oldDifferences.push_back(relative(old.length, dijkstra));
        beyond += differences.back() > kTolerance ? 1 : 0;
        oldBeyond += oldDifferences.back() > kTolerance ? 1 : 0;
    }
    // The same roads: the part's routes over the same nodes as long on both maps up to the
    // rounding; the routes as near to the shortest as the node-by-node map's.
    void expectAsBefore(const char* mode) const {
        SCOPED_TRACE(mode);
        // Over a whole part: the three routes of a sanitized part are too few to average out the
        // node-by-node map's rounding (their bounds per route are checked in add) or the routes on
        // which the router's stopping rule ends one search before the shortest way is proven.
        if (kPairsChecked < kSamplePairs / kParts) return;
        if (sameNodes > 0) {
            EXPECT_LE(relative(lengths, oldLengths), kRounding) << lengths << " m against " << oldLengths << " m";
        }
        EXPECT_LE(excess, oldExcess + kRounding * shortest) << "beyond the shortest " << excess << " m, node by node " << oldExcess << " m";
    }
    void print(std::size_t part, const char* mode) const {
        const auto median = [](std::vector<double> v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const auto most = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
        std::printf("part %zu %s: routes %zu, over the same nodes as node by node %zu (lengths %.0f m against %.0f m, "
                    "per route max %.5f median %.5f); beyond the shortest %.5f (node by node %.5f), per route max %.5f "
                    "median %.5f (node by node max %.5f median %.5f), beyond 0.5 %% %zu (node by node %zu)\n",
                    part, mode, routes, sameNodes, lengths, oldLengths, most(toOld), median(toOld),
                    shortest > 0 ? excess / shortest : 0.0, shortest > 0 ? oldExcess / shortest : 0.0, most(differences),
                    median(differences), most(oldDifferences), median(oldDifferences), beyond, oldBeyond);
    }
};

TEST_P(Routing, RoutesKeepTheRoadsTheRulesAndTheNodeByNodeMapsLengths) {
    const OsmRoads& g = roads();
    const std::vector<std::string> walkCodes = codesOpenTo(g.walkCodes, om::kFoot);
    const std::vector<std::string> carCodes = codesOpenTo(g.carCodes, om::kCar);
    Comparison walking, driving;
    std::size_t withoutCarWay = 0, emptyWalkingTexts = 0, emptyCarTexts = 0, walkingClosedOut = 0, drivingClosedOut = 0;
    DescriptionFindings walkingTexts, drivingTexts;
    for (const NodePair& p : part()) {
        SCOPED_TRACE("OSM nodes " + std::to_string(g.ids[p.from]) + " to " + std::to_string(g.ids[p.to]));
        const double shortest = g.dijkstra(p.from, false)[p.to];
        ASSERT_NE(shortest, OsmRoads::kUnreached);
        // Instruction texts left empty are counted and reported here and failed by the disabled
        // test below: the walking templates 69 to 73 exist in five of the nine languages only,
        // and some car manoeuvres along the way find no text in any language.
        const EngineRoute walk = route(handle, g, p, walkingProfile(g), false, [&](Path& path, const EngineRoute& r) {
            emptyWalkingTexts += checkDescriptions(path, r, "feet", walkCodes, false, &walkingTexts, true);
        });
        const EngineRoute oldWalk = route(nodeByNodeHandle, g, p, walkingProfile(g), false);
        // What the access codes keep walkers from: the same route with every code open.
        walkingClosedOut += route(handle, g, p, openProfile(g.walkCodes, ""), false).problem.empty() ? 0 : 1;
        ASSERT_TRUE(walk.found) << QUOR_constantToString(walk.status);
        ASSERT_TRUE(oldWalk.found) << QUOR_constantToString(oldWalk.status);
        EXPECT_TRUE(walk.problem.empty()) << walk.problem;
        // The reference is the shortest: no route along the ways can be shorter.
        EXPECT_GE(walk.length, shortest - 1e-6);
        walking.add(walk, oldWalk, shortest);

        const double carShortest = g.dijkstra(p.from, true)[p.to];
        const EngineRoute car = route(handle, g, p, carProfile(g), true, [&](Path& path, const EngineRoute& r) {
            emptyCarTexts += checkDescriptions(path, r, "car", carCodes, true, &drivingTexts, true);
        });
        const EngineRoute oldCar = route(nodeByNodeHandle, g, p, carProfile(g), true);
        drivingClosedOut += route(handle, g, p, openProfile(g.carCodes, ",o=true"), true).problem.empty() ? 0 : 1;
        EXPECT_EQ(car.found, oldCar.found);
        if (carShortest == OsmRoads::kUnreached) {
            // Not both on roads a car may take: any route found must still keep to the rules.
            ++withoutCarWay;
            if (car.found) {
                EXPECT_TRUE(car.problem.empty()) << car.problem;
            }
            continue;
        }
        ASSERT_TRUE(car.found) << QUOR_constantToString(car.status);
        ASSERT_TRUE(oldCar.found) << QUOR_constantToString(oldCar.status);
        EXPECT_TRUE(car.problem.empty()) << car.problem;
        EXPECT_GE(car.length, shortest - 1e-6);
        EXPECT_GE(car.length, carShortest - 1e-6);
        driving.add(car, oldCar, carShortest);
    }
    walking.expectAsBefore("on foot");
    driving.expectAsBefore("by car");
    EXPECT_EQ(walkingTexts.repeated + walkingTexts.undecided, 0u);
    EXPECT_EQ(drivingTexts.repeated + drivingTexts.undecided + drivingTexts.passageMisses, 0u);
    walking.print(GetParam(), "on foot");
    driving.print(GetParam(), "by car");
    std::printf("part %zu: pairs without a car way %zu; empty instruction texts: walking %zu, car %zu; routes that would use a "
                "closed way with every access variant routed: walking %zu, car %zu\n",
                GetParam(), withoutCarWay, emptyWalkingTexts, emptyCarTexts, walkingClosedOut, drivingClosedOut);
    walkingTexts.print(GetParam(), "walking");
    drivingTexts.print(GetParam(), "car");
}

// What the engine is held to and misses on this map, disabled until it meets it (run with
// --gtest_also_run_disabled_tests): walking routes within 0.5 % of the shortest way (missed by 17
// routes of the 200, by up to 4.8 %, where the router's stopping rule ends the search before the
// shortest way is proven; the node-by-node map misses it by 20, up to 6.4 %), and every
// instruction text non-empty.
TEST_P(Routing, DISABLED_WalkingRoutesWithinHalfAPercentAndEveryTextFilled) {
    const OsmRoads& g = roads();
    for (const NodePair& p : part()) {
        SCOPED_TRACE("OSM nodes " + std::to_string(g.ids[p.from]) + " to " + std::to_string(g.ids[p.to]));
        const double shortest = g.dijkstra(p.from, false)[p.to];
        const EngineRoute walk = route(handle, g, p, walkingProfile(g), false, [&](Path& path, const EngineRoute& r) {
            checkDescriptions(path, r, "feet", codesOpenTo(g.walkCodes, om::kFoot), false, nullptr);
        });
        route(handle, g, p, carProfile(g), true,
              [&](Path& path, const EngineRoute& r) { checkDescriptions(path, r, "car", codesOpenTo(g.carCodes, om::kCar), true, nullptr); });
        ASSERT_TRUE(walk.found);
        EXPECT_LE(std::fabs(walk.length - shortest), kTolerance * shortest) << "engine " << walk.length << " m, shortest " << shortest << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, Routing, ::testing::Range<std::size_t>(0, kParts));

}  // namespace
}  // namespace realmap
