#include "tools/osm-to-map/OsmConversion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "engine/base/Config.h"
#include "support/RoadMapBuilder.h"

namespace velmo::osmtomap {

namespace {

using testsupport::OsmExtract;
using testsupport::OsmTags;
using testsupport::RoadRow;

constexpr std::size_t kLongestGroupName = 128;
// Longer names are skipped: OSM caps values at 255 characters, a corrupt file may not.
constexpr std::size_t kLongestName = 255;

const std::string& tagOf(const OsmTags& tags, const std::string& key) { return OsmExtract::tag(tags, key); }

bool groupNameCharacters(const std::string& s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
    });
}

std::string groupName(const std::string& key, const std::string& value) {
    std::string name = "osm_" + key + "_" + value;
    std::replace(name.begin(), name.end(), ':', '_');
    return name;
}

// The chosen member of a group, empty for no group.
std::string chooseMember(const std::string& name, TagUse use) {
    if (name.size() > kLongestGroupName) return {};
    // A bare name only resolves: it holds no '=' or ':' that would make it a definition.
    const com::kest::quor::base::TypeCodeGroup group = com::kest::quor::base::Config::parseLine(name);
    if (group.isNull()) return {};
    std::optional<std::string> best;
    // Ranks a code above another: a road code for a road, a longer (more specific) code for a point.
    const auto rank = [use](const std::string& code) -> std::size_t {
        if (use == TagUse::road) return isRoadTypeCode(code) ? 1 : 0;
        if (use == TagUse::point) return code.size();
        return 0;
    };
    for (const char* member : com::kest::quor::base::Config::members(group)) {
        if (member == nullptr) continue;
        const std::string code(member);
        if (!best || rank(code) > rank(*best) || (rank(code) == rank(*best) && code < *best)) best = code;
    }
    return best.value_or(std::string());
}

struct Converter {
    Converter(const OsmExtract& e, const ConversionOptions& o) : extract(e), options(o) {}

    const OsmExtract& extract;
    ConversionOptions options;
    ConversionReport report;
    testsupport::RoadMapBuilder builder;
    std::uint32_t anchorX = 0;
    std::uint32_t anchorY = 0;
    double unitsX = 0.0;

    void skip(const std::string& cause) { ++report.skipped[cause]; }

    static double unitsOfLon(double lon) { return (lon + 180.0) / 360.0 * 4294967295.0; }
    static double unitsOfLat(double lat) { return (lat + 90.0) / 180.0 * 4294967295.0; }

    // Places a node once under its name, in metres from the anchor as the builder counts them.
    void place(const std::string& name, double lon, double lat) {
        builder.place(name, (unitsOfLon(lon) - anchorX) / unitsX, (unitsOfLat(lat) - anchorY) / testsupport::kRoadUnitsYPerMetre);
    }

    void addName(RoadRow& row, const std::string& type, const std::string& text) {
        if (text.empty()) return;
        if (text.size() > kLongestName) {
            skip("name longer than 255 bytes");
            return;
        }
        row.names.emplace_back(type, text);
    }

    // Names every object may carry besides its main one.
    void countLocalisedNames(const OsmTags& tags) {
        for (const auto& [k, v] : tags) {
            if (k.rfind("name:", 0) == 0) skip("name:<lang> (one text per name type)");
        }
    }

    // The valid distinct nodes of a way in order; empty when one is missing.
    std::vector<std::int64_t> wayNodes(const testsupport::OsmWay& w) {
        std::vector<std::int64_t> out;
        for (std::int64_t ref : w.refs) {
            if (extract.node(ref) == nullptr) {
                skip("way with a missing or invalid node");
                return {};
            }
            if (out.empty() || out.back() != ref) out.push_back(ref);
        }
        return out;
    }

    void chooseAnchor() {
        double minX = std::numeric_limits<double>::max();
        double minY = minX;
        for (const auto& [id, n] : extract.nodes) {
            minX = std::min(minX, unitsOfLon(n.lon));
            minY = std::min(minY, unitsOfLat(n.lat));
        }
        if (extract.nodes.empty()) throw std::runtime_error("the extract holds no node with a valid position");
        anchorX = static_cast<std::uint32_t>(std::floor(minX));
        anchorY = static_cast<std::uint32_t>(std::floor(minY));
        builder.anchor(anchorX, anchorY);
        unitsX = builder.unitsXPerMetre();
    }

    // A highway way as the road network keeps it: nodes in the direction of travel of a one-way.
    struct RoadWay {
        std::vector<std::int64_t> nodes;
        std::string typeCode;  // with its access variant
        bool oneWay = false;
        std::vector<std::pair<std::string, std::string>> names;
    };
    std::vector<RoadWay> roadWays;

    void road(const testsupport::OsmWay& w, const std::string& highway) {
        const std::string code = typeCodeOfTag("highway", highway, TagUse::road);
        if (code.empty()) {
            skip("tag without a group (highway=" + highway + ")");
            return;
        }
        RoadWay way;
        way.nodes = wayNodes(w);
        if (way.nodes.empty()) return;
        if (way.nodes.size() < 2) {
            skip("way with fewer than two nodes");
            return;
        }
        const std::string& oneway = tagOf(w.tags, "oneway");
        if (oneway == "yes" || oneway == "true" || oneway == "1") {
            way.oneWay = true;
        } else if (oneway == "-1" || oneway == "reverse") {
            way.oneWay = true;
            std::reverse(way.nodes.begin(), way.nodes.end());
        } else if (tagOf(w.tags, "junction") == "roundabout" && oneway != "no") {
            way.oneWay = true;
        }
        const unsigned closed = closedModes(w.tags);
        way.typeCode = accessTypeCode(code, closed);
        for (const Mode m : {kCar, kFoot, kBicycle}) {
            if ((closed & m) != 0) ++report.closedWays[m];
        }
        RoadRow names;
        addName(names, kStreetNameType, tagOf(w.tags, "name"));
        addName(names, kStreetNumberType, tagOf(w.tags, "ref"));
        addName(names, kSpeedType, tagOf(w.tags, "maxspeed"));
        way.names = std::move(names.names);
        if (!tagOf(w.tags, "level").empty()) skip("level on a way (kept on the outdoor map)");
        countLocalisedNames(w.tags);
        roadWays.push_back(std::move(way));
        ++report.roads;
    }

    // A barrier the tool keeps (its tag names a group) stands on a routing node of its own.
    bool keptBarrier(std::int64_t id) const {
        const std::string& barrier = tagOf(extract.node(id)->tags, "barrier");
        return !barrier.empty() && !typeCodeOfTag("barrier", barrier, TagUse::point).empty();
    }

    // Two ways may be one element at the node where one ends and the other begins.
    static bool joinable(const RoadWay& a, const RoadWay& b) {
        return a.typeCode == b.typeCode && a.oneWay == b.oneWay && a.names == b.names;
    }

    // The road network as elements from routing node to routing node. A node is a routing node
    // where a way ends, where ways cross or meet (a node used twice or more, also by one way
    // passing it twice), and at a kept barrier; consecutive ways meeting end to end at a node no
    // other way uses, with equal attributes and direction, run on as one element there.
    void writeRoads() {
        struct End {
            std::size_t way;
            bool atStart;
        };
        std::unordered_map<std::int64_t, std::size_t> uses;
        std::unordered_map<std::int64_t, std::vector<End>> ends;
        for (const RoadWay& w : roadWays) {
            for (std::int64_t n : w.nodes) ++uses[n];
        }
        report.wayNodes = uses.size();
        // A closed way (a roundabout ring, a loop) closes at a node of its own choosing: it starts
        // again at its first node that another way uses, so the closing node is no routing node.
        if (!options.everyNodeARoutingNode) {
            for (RoadWay& w : roadWays) {
                std::vector<std::int64_t>& n = w.nodes;
                if (n.size() < 3 || n.front() != n.back() || uses[n.front()] != 2 || keptBarrier(n.front())) continue;
                for (std::size_t i = 1; i + 1 < n.size(); ++i) {
                    if (uses[n[i]] < 2 && !keptBarrier(n[i])) continue;
                    std::vector<std::int64_t> turned(n.begin() + static_cast<std::ptrdiff_t>(i), n.end() - 1);
                    turned.insert(turned.end(), n.begin(), n.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                    --uses[n.front()];
                    ++uses[n[i]];
                    n = std::move(turned);
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < roadWays.size(); ++i) {
            ends[roadWays[i].nodes.front()].push_back({i, true});
            ends[roadWays[i].nodes.back()].push_back({i, false});
        }
        // The other way a way runs on into at the node, or none.
        const auto joinAt = [&](std::int64_t node, std::size_t way) -> std::optional<End> {
            if (options.everyNodeARoutingNode || uses[node] != 2 || keptBarrier(node)) return std::nullopt;
            const std::vector<End>& e = ends[node];
            if (e.size() != 2 || e[0].way == e[1].way) return std::nullopt;
            const End& self = e[0].way == way ? e[0] : e[1];
            const End& other = e[0].way == way ? e[1] : e[0];
            const RoadWay& a = roadWays[way];
            const RoadWay& b = roadWays[other.way];
            if (!joinable(a, b)) return std::nullopt;
            // One-ways go on only in their direction of travel.
            if (a.oneWay && self.atStart == other.atStart) return std::nullopt;
            return other;
        };
        std::set<std::int64_t> joined;
        const auto isRoutingNode = [&](std::int64_t node) {
            return options.everyNodeARoutingNode || (uses[node] >= 2 && joined.count(node) == 0) || keptBarrier(node);
        };

        std::vector<bool> taken(roadWays.size(), false);
        std::set<std::int64_t> junctions;
        for (std::size_t first = 0; first < roadWays.size(); ++first) {
            if (taken[first]) continue;
            taken[first] = true;
            std::deque<std::int64_t> chain(roadWays[first].nodes.begin(), roadWays[first].nodes.end());
            // Backwards from the first way's start, then forwards from its end.
            for (const bool forwards : {false, true}) {
                std::size_t at = first;
                for (;;) {
                    const std::int64_t node = forwards ? chain.back() : chain.front();
                    const std::optional<End> next = joinAt(node, at);
                    if (!next || taken[next->way]) break;
                    taken[next->way] = true;
                    joined.insert(node);
                    std::vector<std::int64_t> nodes = roadWays[next->way].nodes;
                    // A two-way way turns round to continue the chain.
                    if (next->atStart != forwards) std::reverse(nodes.begin(), nodes.end());
                    if (forwards) {
                        chain.insert(chain.end(), nodes.begin() + 1, nodes.end());
                    } else {
                        chain.insert(chain.begin(), nodes.begin(), nodes.end() - 1);
                    }
                    at = next->way;
                }
            }
            // Cut at every routing node inside the chain.
            std::vector<std::int64_t> piece{chain.front()};
            for (std::size_t k = 1; k < chain.size(); ++k) {
                piece.push_back(chain[k]);
                if (k + 1 < chain.size() && !isRoutingNode(chain[k])) continue;
                element(roadWays[first], piece, junctions);
                piece = {chain[k]};
            }
        }
        report.junctions = junctions.size();
    }

    // One element over the nodes; a loop back to its start is cut in two at its middle node.
    void element(const RoadWay& way, const std::vector<std::int64_t>& nodes, std::set<std::int64_t>& junctions) {
        if (nodes.front() == nodes.back() && nodes.size() > 2) {
            const std::size_t middle = nodes.size() / 2;
            element(way, std::vector<std::int64_t>(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(middle) + 1), junctions);
            element(way, std::vector<std::int64_t>(nodes.begin() + static_cast<std::ptrdiff_t>(middle), nodes.end()), junctions);
            return;
        }
        RoadRow row;
        row.typeCode = way.typeCode;
        row.oneWay = way.oneWay;
        row.names = way.names;
        row.shapes.emplace_back();
        double length = 0.0;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const testsupport::OsmNode& n = *extract.node(nodes[k]);
            const std::string name = "n" + std::to_string(nodes[k]);
            place(name, n.lon, n.lat);
            if (k == 0 || k + 1 == nodes.size()) {
                row.nodes.push_back(name);
            } else {
                row.shapes.back().push_back(name);
            }
            if (k > 0) {
                const testsupport::OsmNode& p = *extract.node(nodes[k - 1]);
                length += testsupport::osmDistance(p.lon, p.lat, n.lon, n.lat);
            }
        }
        // Rounded once, by the writer, in the map's length unit.
        row.lengths = {length};
        junctions.insert(nodes.front());
        junctions.insert(nodes.back());
        report.shapePoints += nodes.size() - 2;
        ++report.elements;
        builder.straight(row);
    }

    // The first tag of the object that names a group, as (key, code).
    std::optional<std::pair<std::string, std::string>> mappedTag(const OsmTags& tags, TagUse use) {
        for (const auto& [k, v] : tags) {
            if (k == "name" || k.rfind("name:", 0) == 0 || k.rfind("addr:", 0) == 0) continue;
            const std::string code = typeCodeOfTag(k, v, use);
            if (!code.empty()) return std::make_pair(k, code);
        }
        return std::nullopt;
    }

    bool anyUnmapped(const OsmTags& tags) {
        bool any = false;
        for (const auto& [k, v] : tags) {
            if (k == "name" || k.rfind("name:", 0) == 0 || k.rfind("addr:", 0) == 0) continue;
            any = true;
        }
        return any;
    }

    void houseNumber(const std::string& name, const OsmTags& tags, double lon, double lat) {
        const std::string code = typeCodeOfTag("addr:housenumber", "any", TagUse::point);
        if (code.empty()) {
            skip("house number without a group");
            return;
        }
        RoadRow row;
        row.typeCode = code;
        row.nodes = {name};
        addName(row, kHouseNumberType, tagOf(tags, "addr:housenumber"));
        if (row.names.empty()) return;
        addName(row, kStreetNameType, tagOf(tags, "addr:street"));
        addName(row, kPostcodeType, tagOf(tags, "addr:postcode"));
        addName(row, kCityType, tagOf(tags, "addr:city"));
        place(name, lon, lat);
        builder.poi(row);
        ++report.houseNumbers;
    }

    void area(const testsupport::OsmWay& w) {
        std::vector<std::int64_t> nodes = wayNodes(w);
        if (nodes.empty()) return;
        const bool closed = nodes.size() >= 4 && nodes.front() == nodes.back();
        if (closed) nodes.pop_back();
        if (!tagOf(w.tags, "addr:housenumber").empty()) {
            if (!closed) {
                skip("house number on an open way");
            } else {
                double lon = 0, lat = 0;
                for (std::int64_t id : nodes) {
                    lon += extract.node(id)->lon;
                    lat += extract.node(id)->lat;
                }
                houseNumber("hw" + std::to_string(w.id), w.tags, lon / static_cast<double>(nodes.size()),
                            lat / static_cast<double>(nodes.size()));
            }
        }
        const auto mapped = mappedTag(w.tags, TagUse::area);
        if (!mapped) {
            if (anyUnmapped(w.tags)) skip("way whose tags name no group");
            return;
        }
        if (!closed) {
            skip("line other than a highway");
            return;
        }
        RoadRow row;
        row.typeCode = mapped->second;
        for (std::int64_t id : nodes) {
            row.nodes.push_back("n" + std::to_string(id));
            place(row.nodes.back(), extract.node(id)->lon, extract.node(id)->lat);
        }
        addName(row, kPoiNameType, tagOf(w.tags, "name"));
        countLocalisedNames(w.tags);
        builder.room(row);
        ++report.areas;
    }

    void taggedNode(std::int64_t id, const testsupport::OsmNode& n) {
        if (n.tags.empty()) return;
        if (!tagOf(n.tags, "addr:housenumber").empty()) houseNumber("hn" + std::to_string(id), n.tags, n.lon, n.lat);
        const std::string& place = tagOf(n.tags, "place");
        const std::string& name = tagOf(n.tags, "name");
        if (!place.empty()) {
            const std::string code = typeCodeOfTag("place", place, TagUse::point);
            if (code.empty()) {
                skip("tag without a group (place=" + place + ")");
                return;
            }
            if (name.empty()) {
                skip("settlement without a name");
                return;
            }
            RoadRow row;
            row.typeCode = code;
            row.nodes = {"s" + std::to_string(id)};
            addName(row, kSettlementType, name);
            const std::string& population = tagOf(n.tags, "population");
            if (!population.empty() && population.size() <= 5 &&
                population.find_first_not_of("0123456789") == std::string::npos && std::stoul(population) < 65536) {
                row.names.emplace_back(kPopulationType, population);
                row.numeric.insert(kPopulationType);
            } else if (!population.empty()) {
                skip("population not a 16-bit number");
            }
            if (row.names.empty()) return;
            this->place(row.nodes.front(), n.lon, n.lat);
            builder.poi(row);
            ++report.settlements;
            countLocalisedNames(n.tags);
            return;
        }
        const auto mapped = mappedTag(n.tags, TagUse::point);
        if (!mapped) {
            if (anyUnmapped(n.tags)) skip("node whose tags name no group");
            return;
        }
        if (name.empty()) {
            skip("point without a name");
            return;
        }
        RoadRow row;
        row.typeCode = mapped->second;
        row.nodes = {"p" + std::to_string(id)};
        addName(row, kPoiNameType, name);
        if (row.names.empty()) return;
        this->place(row.nodes.front(), n.lon, n.lat);
        builder.poi(row);
        ++report.pointsOfInterest;
        countLocalisedNames(n.tags);
    }

    // A group value of the header holds no separator of the header's token list.
    static bool plainGroupValue(const std::string& v) {
        return !v.empty() && v.size() <= kLongestName && v.find_first_of("|=<>") == std::string::npos;
    }

    // The addr:country most objects carry (upper case): the extract's own country among its
    // neighbours'.
    std::string addressCountry() const {
        std::map<std::string, std::size_t> counts;
        const auto count = [&](const OsmTags& tags) {
            std::string c = tagOf(tags, "addr:country");
            if (c.empty()) return;
            for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            ++counts[c];
        };
        for (const auto& [id, n] : extract.nodes) count(n.tags);
        for (const testsupport::OsmWay& w : extract.ways) count(w.tags);
        std::string best;
        std::size_t most = 0;
        for (const auto& [c, n] : counts) {
            if (n > most) {
                best = c;
                most = n;
            }
        }
        return best;
    }

    void relations() {
        // The country: the national boundary whose code the addresses name, else the first one.
        const std::string wanted = addressCountry();
        std::string country, iso;
        for (const testsupport::OsmRelation& r : extract.relations) {
            const std::string& type = tagOf(r.tags, "type");
            if (type == "boundary" && tagOf(r.tags, "boundary") == "administrative" && tagOf(r.tags, "admin_level") == "2") {
                std::string code = tagOf(r.tags, "ISO3166-1");
                if (code.empty()) code = tagOf(r.tags, "ISO3166-1:alpha2");
                for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (country.empty() || (!wanted.empty() && code == wanted && iso != wanted)) {
                    country = tagOf(r.tags, "name");
                    iso = code;
                }
            }
            if (!tagOf(r.tags, "addr:housenumber").empty()) skip("house number on a relation");
            const std::string cause = type == "restriction"    ? "turn restriction"
                                      : type == "multipolygon" ? "multipolygon relation"
                                      : type == "boundary"     ? "boundary relation"
                                      : type == "route"        ? "route relation"
                                                               : "other relation";
            skip(cause);
        }
        // Without a boundary relation (a town cut out of a country), the addresses' country.
        if (country.empty() && iso.empty() && !countryName(wanted).empty()) {
            country = countryName(wanted);
            iso = wanted;
        }
        std::string groups;
        if (plainGroupValue(country)) groups = "country=" + country;
        if (iso.size() == 2 && plainGroupValue(iso)) groups += (groups.empty() ? "" : "|") + std::string("iso2=") + iso;
        report.groups = groups;
    }

    void run(const std::string& outputPath) {
        if (extract.invalidNodes > 0) report.skipped["node with a missing or out-of-range position"] = extract.invalidNodes;
        chooseAnchor();
        // Nodes in id order, so the written map does not depend on the hash table's order.
        std::vector<std::int64_t> ids;
        ids.reserve(extract.nodes.size());
        for (const auto& [id, n] : extract.nodes) {
            if (!n.tags.empty()) ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        for (std::int64_t id : ids) taggedNode(id, extract.nodes.at(id));
        for (const testsupport::OsmWay& w : extract.ways) {
            const std::string& highway = tagOf(w.tags, "highway");
            if (!highway.empty()) {
                road(w, highway);
            } else {
                area(w);
            }
        }
        writeRoads();
        relations();
        testsupport::RoadMapOptions mapOptions("map");
        mapOptions.nameFeatures();
        if (!report.groups.empty()) mapOptions.groups(report.groups);
        builder.map(mapOptions);
        testsupport::TempDir dir;
        const testsupport::RoadMaps maps = builder.write(dir);
        const std::filesystem::path target(outputPath);
        std::error_code error;
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
        std::filesystem::copy_file(maps.maps.at(0).path, target, std::filesystem::copy_options::overwrite_existing, error);
        if (error) throw std::runtime_error("cannot write " + outputPath + ": " + error.message());
    }
};

}  // namespace

bool isRoadTypeCode(const std::string& code) {
    static const com::kest::quor::base::TypeCodeGroup roads = com::kest::quor::base::Config::parseLine("Road");
    for (const char* member : com::kest::quor::base::Config::members(roads)) {
        if (member != nullptr && code == member) return true;
    }
    return false;
}

std::string typeCodeOfTag(const std::string& key, const std::string& value, TagUse use) {
    if (!groupNameCharacters(key) || !groupNameCharacters(value)) return {};
    std::string code = chooseMember(groupName(key, value), use);
    if (code.empty()) code = chooseMember(groupName(key, "any"), use);
    return code;
}

ConversionReport convertExtract(const testsupport::OsmExtract& extract, const std::string& outputPath,
                                const ConversionOptions& options) {
    Converter c(extract, options);
    c.run(outputPath);
    return c.report;
}

unsigned closedModes(const OsmTags& tags) {
    const auto shut = [](const std::string& v) { return v == "no" || v == "private"; };
    const auto open = [](const std::string& v) { return v == "yes" || v == "designated" || v == "permissive"; };
    unsigned closed = 0;
    // Cars: the most specific of the keys given decides.
    const std::string* car = nullptr;
    for (const char* key : {"access", "vehicle", "motor_vehicle", "motorcar"}) {
        if (!tagOf(tags, key).empty()) car = &tagOf(tags, key);
    }
    if (car != nullptr && shut(*car)) closed |= kCar;
    const bool shutToAll = shut(tagOf(tags, "access"));
    for (const auto& [key, mode] : {std::pair{"foot", kFoot}, {"bicycle", kBicycle}}) {
        const std::string& v = tagOf(tags, key);
        if (v == "no" || (shutToAll && !open(v))) closed |= mode;
    }
    return closed;
}

std::string accessTypeCode(const std::string& code, unsigned closed) {
    if ((closed & kAllModes) == 0) return code;
    std::string out = code + "-";
    if ((closed & kCar) != 0) out += 'c';
    if ((closed & kFoot) != 0) out += 'f';
    if ((closed & kBicycle) != 0) out += 'b';
    return out;
}

std::string describe(const ConversionReport& r) {
    std::ostringstream out;
    const auto closed = [&r](Mode m) {
        const auto it = r.closedWays.find(m);
        return it == r.closedWays.end() ? std::size_t{0} : it->second;
    };
    out << "roads " << r.roads << "\nroad elements " << r.elements << "\nshape points " << r.shapePoints << "\njunctions "
        << r.junctions << "\nway nodes " << r.wayNodes << "\nways closed to cars " << closed(kCar)
        << "\nways closed to walkers " << closed(kFoot) << "\nways closed to bicycles " << closed(kBicycle) << "\nareas "
        << r.areas << "\nhouse numbers " << r.houseNumbers << "\nsettlements " << r.settlements << "\npoints of interest "
        << r.pointsOfInterest << "\ngroups " << r.groups << '\n';
    for (const auto& [cause, n] : r.skipped) out << "skipped " << cause << ": " << n << '\n';
    return out.str();
}

}  // namespace velmo::osmtomap
