#include "OsmRoads.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "tools/osm-to-map/OsmConversion.h"

namespace realmap {

namespace {

constexpr std::int64_t kCell = 16;  // units per lookup cell

std::uint64_t cellKey(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint64_t>(cy & 0xFFFFFFFF);
}

void addCode(std::vector<std::string>& list, const std::string& code) {
    if (std::find(list.begin(), list.end(), code) == list.end()) list.push_back(code);
}

bool shut(const std::string& v) { return v == "no" || v == "private"; }

}  // namespace

bool closedToCars(const ts::OsmTags& tags) {
    std::string decides;
    for (const char* key : {"access", "vehicle", "motor_vehicle", "motorcar"}) {
        const std::string& v = ts::OsmExtract::tag(tags, key);
        if (!v.empty()) decides = v;
    }
    return shut(decides);
}

bool closedToWalkers(const ts::OsmTags& tags) {
    const std::string& foot = ts::OsmExtract::tag(tags, "foot");
    if (foot == "no") return true;
    return shut(ts::OsmExtract::tag(tags, "access")) && foot != "yes" && foot != "designated" && foot != "permissive";
}

std::vector<std::string> codesOpenTo(const std::vector<std::string>& codes, unsigned modes) {
    std::vector<std::string> out;
    for (const std::string& c : codes) {
        for (unsigned closed = 0; closed <= velmo::osmtomap::kAllModes; ++closed) {
            if ((closed & modes) == 0) out.push_back(velmo::osmtomap::accessTypeCode(c, closed));
        }
    }
    return out;
}

std::int64_t unitsOfLon(double lon) { return std::llround((lon + 180.0) / 360.0 * 4294967295.0); }
std::int64_t unitsOfLat(double lat) { return std::llround((lat + 90.0) / 180.0 * 4294967295.0); }
double lonOfUnits(double x) { return x / 4294967295.0 * 360.0 - 180.0; }
double latOfUnits(double y) { return y / 4294967295.0 * 180.0 - 90.0; }

OsmRoads OsmRoads::build(const ts::OsmExtract& extract) {
    OsmRoads g;
    auto node = [&](std::int64_t id) {
        const auto it = g.index.find(id);
        if (it != g.index.end()) return it->second;
        const ts::OsmNode& n = *extract.node(id);
        const auto k = static_cast<std::uint32_t>(g.ids.size());
        g.index.emplace(id, k);
        g.ids.push_back(id);
        g.lon.push_back(n.lon);
        g.lat.push_back(n.lat);
        g.barrier.push_back(!ts::OsmExtract::tag(n.tags, "barrier").empty());
        g.arcs.emplace_back();
        g.cells_[cellKey(unitsOfLon(n.lon) / kCell, unitsOfLat(n.lat) / kCell)].push_back(k);
        return k;
    };
    for (const ts::OsmWay& w : extract.ways) {
        const std::string& highway = ts::OsmExtract::tag(w.tags, "highway");
        if (highway.empty()) continue;
        const std::string code = velmo::osmtomap::typeCodeOfTag("highway", highway, velmo::osmtomap::TagUse::road);
        if (code.empty()) continue;
        if (std::any_of(w.refs.begin(), w.refs.end(), [&](std::int64_t r) { return extract.node(r) == nullptr; })) continue;
        std::vector<std::int64_t> refs;
        for (std::int64_t r : w.refs) {
            if (refs.empty() || refs.back() != r) refs.push_back(r);
        }
        if (refs.size() < 2) continue;
        const bool road = velmo::osmtomap::isRoadTypeCode(code);
        addCode(g.walkCodes, code);
        if (road) addCode(g.carCodes, code);
        const bool car = road && !closedToCars(w.tags);
        const bool walkable = !closedToWalkers(w.tags);
        const auto way = static_cast<std::uint32_t>(g.ways.size());
        std::string kind;
        for (const char* key : {"highway", "ref", "maxspeed", "oneway", "junction", "access", "vehicle", "motor_vehicle",
                                "motorcar", "foot", "bicycle"}) {
            kind += std::string(key) + "=" + ts::OsmExtract::tag(w.tags, key) + ";";
        }
        g.ways.push_back({w.id, ts::OsmExtract::tag(w.tags, "name"), kind, ts::OsmExtract::tag(w.tags, "junction") == "roundabout"});
        const std::string& oneway = ts::OsmExtract::tag(w.tags, "oneway");
        int direction = 0;  // +1 along the way only, -1 against it only
        if (oneway == "yes" || oneway == "true" || oneway == "1") direction = 1;
        if (oneway == "-1" || oneway == "reverse") direction = -1;
        if (direction == 0 && oneway != "no" && ts::OsmExtract::tag(w.tags, "junction") == "roundabout") direction = 1;
        for (std::size_t k = 0; k + 1 < refs.size(); ++k) {
            const std::uint32_t a = node(refs[k]);
            const std::uint32_t b = node(refs[k + 1]);
            const double length = std::round(ts::osmDistance(g.lon[a], g.lat[a], g.lon[b], g.lat[b]));
            g.arcs[a].push_back({b, length, car, direction >= 0, walkable, way});
            g.arcs[b].push_back({a, length, car, direction <= 0, walkable, way});
            g.closedToCarArcs += road && !car ? 1 : 0;
            g.closedToWalkerArcs += walkable ? 0 : 1;
        }
    }
    return g;
}

const OsmArc* OsmRoads::arc(std::uint32_t a, std::uint32_t b, bool car) const {
    const OsmArc* best = nullptr;
    for (const OsmArc& e : arcs[a]) {
        if (e.to != b || (car && (!e.car || !e.allowed)) || (!car && !e.walkable)) continue;
        if (best == nullptr || e.length < best->length) best = &e;
    }
    return best;
}

std::vector<double> OsmRoads::dijkstra(std::uint32_t source, bool car) const {
    std::vector<double> d(ids.size(), kUnreached);
    using Item = std::pair<double, std::uint32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
    d[source] = 0.0;
    heap.push({0.0, source});
    while (!heap.empty()) {
        const auto [cost, u] = heap.top();
        heap.pop();
        if (cost > d[u]) continue;
        for (const OsmArc& e : arcs[u]) {
            if ((car && (!e.car || !e.allowed)) || (!car && !e.walkable)) continue;
            const double c = cost + e.length;
            if (c < d[e.to]) {
                d[e.to] = c;
                heap.push({c, e.to});
            }
        }
    }
    return d;
}

std::vector<std::uint32_t> OsmRoads::largestComponent() const {
    std::vector<std::uint32_t> component(ids.size(), npos);
    std::vector<std::uint32_t> best;
    for (std::uint32_t s = 0; s < ids.size(); ++s) {
        if (component[s] != npos) continue;
        std::vector<std::uint32_t> members{s};
        component[s] = s;
        for (std::size_t i = 0; i < members.size(); ++i) {
            for (const OsmArc& e : arcs[members[i]]) {
                if (e.walkable && component[e.to] == npos) {
                    component[e.to] = s;
                    members.push_back(e.to);
                }
            }
        }
        if (members.size() > best.size()) best = std::move(members);
    }
    std::sort(best.begin(), best.end());
    return best;
}

std::uint32_t OsmRoads::nodeAt(std::int64_t x, std::int64_t y) const {
    std::uint32_t found = npos;
    std::int64_t nearest = 10;  // squared units: three units at most (degrees and units round both ways)
    for (std::int64_t cx = (x - 3) / kCell; cx <= (x + 3) / kCell; ++cx) {
        for (std::int64_t cy = (y - 3) / kCell; cy <= (y + 3) / kCell; ++cy) {
            const auto it = cells_.find(cellKey(cx, cy));
            if (it == cells_.end()) continue;
            for (std::uint32_t k : it->second) {
                const std::int64_t dx = unitsOfLon(lon[k]) - x, dy = unitsOfLat(lat[k]) - y;
                if (dx * dx + dy * dy < nearest) {
                    nearest = dx * dx + dy * dy;
                    found = k;
                }
            }
        }
    }
    return found;
}

}  // namespace realmap
