#include "RouteSample.h"

#include <random>

#include "capi/src/Handles.h"
#include "capi/src/PathHandle.h"
#include "engine/routing/Path.h"
#include "tools/osm-to-map/OsmConversion.h"

namespace realmap {

std::vector<NodePair> samplePairs(const OsmRoads& roads, std::size_t count, std::uint32_t seed) {
    std::vector<std::uint32_t> component;
    for (std::uint32_t n : roads.largestComponent()) {
        if (roads.isJunction(n)) component.push_back(n);
    }
    std::mt19937 random(seed);
    std::vector<NodePair> out;
    if (component.size() < 2) return out;
    while (out.size() < count) {
        const std::uint32_t a = component[random() % component.size()];
        const std::uint32_t b = component[random() % component.size()];
        if (a != b) out.push_back({a, b});
    }
    return out;
}

namespace {

std::string profile(const std::vector<std::string>& codes, const char* extra) {
    std::string out = "offroad=0.1";
    for (const std::string& c : codes) out += "|tc=" + c + ",v=1" + extra;
    return out;
}

}  // namespace

std::string walkingProfile(const OsmRoads& roads) { return profile(codesOpenTo(roads.walkCodes, velmo::osmtomap::kFoot), ""); }
std::string carProfile(const OsmRoads& roads) { return profile(codesOpenTo(roads.carCodes, velmo::osmtomap::kCar), ",o=true"); }

EngineRoute route(QUOR_Database* database, const OsmRoads& roads, const NodePair& pair, const std::string& profileText,
                  bool car, const std::function<void(com::kest::quor::access::Path&, const EngineRoute&)>& inspect) {
    EngineRoute out;
    QUOR_Router* r = QUOR_routerNew(database);
    // A metre around the node: the start attaches to the node's own edges only.
    QUOR_routerAddStartPoint(r, roads.lon[pair.from], roads.lat[pair.from], 1.0, -1);
    QUOR_routerAddDestinationPoint(r, roads.lon[pair.to], roads.lat[pair.to], 1.0, -1);
    QUOR_routerConfigure(r, profileText.c_str());
    if (QUOR_routerStart(r)) {
        while (QUOR_routerStep(r, 1000000)) {
        }
    }
    out.status = QUOR_routerGetStatus(r);
    out.found = QUOR_routerHasResult(r);
    if (out.found) {
        QUOR_Path* path = QUOR_pathNew(database);
        QUOR_routerGetPath(r, path);
        QUOR_Point* point = QUOR_pointNew();
        for (bool on = QUOR_pathBeginPoints(path); on; on = QUOR_pathNextPoint(path)) {
            QUOR_pathGetPoint(path, point);
            const std::int64_t x = unitsOfLon(QUOR_pointX(point)), y = unitsOfLat(QUOR_pointY(point));
            const std::uint32_t n = roads.nodeAt(x, y);
            if (n == OsmRoads::npos) {
                if (out.problem.empty()) out.problem = "a point on no OSM node: " + std::to_string(x) + "," + std::to_string(y);
                continue;
            }
            if (!out.nodes.empty() && out.nodes.back() == n) continue;
            if (!out.nodes.empty()) {
                const std::uint32_t from = out.nodes.back();
                out.geometry += velmo::testsupport::osmDistance(roads.lon[from], roads.lat[from], roads.lon[n], roads.lat[n]);
                const OsmArc* arc = roads.arc(from, n, car);
                if (arc == nullptr) {
                    const bool againstOneWay = car && roads.arc(from, n, false) != nullptr;
                    if (out.problem.empty()) {
                        out.problem = std::string(againstOneWay ? "against a one-way or off the car roads" : "off the ways") +
                                      " from OSM node " + std::to_string(roads.ids[from]) + " to " + std::to_string(roads.ids[n]);
                    }
                } else {
                    out.length += arc->length;
                }
            }
            out.nodes.push_back(n);
        }
        QUOR_pointFree(point);
        com::kest::quor::access::Path& p = com::kest::quor::capi::PathHandles::find(path)->path;
        for (const com::kest::quor::access::PathElement* e = p.elements(); e != p.elementsEnd(); ++e) {
            out.mapLength += p.elementRef(*e).length();
        }
        out.elements = p.elementCount();
        if (inspect) inspect(p, out);
        QUOR_pathFree(path);
        if (out.nodes.empty() || out.nodes.front() != pair.from || out.nodes.back() != pair.to) {
            if (out.problem.empty()) out.problem = "the walk does not run from the start node to the destination node";
        }
    }
    QUOR_routerFree(r);
    return out;
}

}  // namespace realmap
