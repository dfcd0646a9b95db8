#include "tools/osm-to-map/OsmConversion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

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
std::string chooseMember(const std::string& name, bool way) {
    if (name.size() > kLongestGroupName) return {};
    // A bare name only resolves: it holds no '=' or ':' that would make it a definition.
    const com::kest::quor::base::TypeCodeGroup group = com::kest::quor::base::Config::parseLine(name);
    if (group.isNull()) return {};
    std::optional<std::string> best;
    bool bestRoad = false;
    for (const char* member : com::kest::quor::base::Config::members(group)) {
        if (member == nullptr) continue;
        const std::string code(member);
        const bool road = way && isRoadTypeCode(code);
        if (!best || (road && !bestRoad) || (road == bestRoad && code < *best)) {
            best = code;
            bestRoad = road;
        }
    }
    return best.value_or(std::string());
}

struct Converter {
    const OsmExtract& extract;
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

    void road(const testsupport::OsmWay& w, const std::string& highway) {
        const std::string code = typeCodeOfTag("highway", highway, true);
        if (code.empty()) {
            skip("tag without a group (highway=" + highway + ")");
            return;
        }
        std::vector<std::int64_t> nodes = wayNodes(w);
        if (nodes.empty()) return;
        if (nodes.size() < 2) {
            skip("way with fewer than two nodes");
            return;
        }
        const std::string& oneway = tagOf(w.tags, "oneway");
        RoadRow row;
        row.typeCode = code;
        if (oneway == "yes" || oneway == "true" || oneway == "1") {
            row.oneWay = true;
        } else if (oneway == "-1" || oneway == "reverse") {
            row.oneWay = true;
            std::reverse(nodes.begin(), nodes.end());
        } else if (tagOf(w.tags, "junction") == "roundabout" && oneway != "no") {
            row.oneWay = true;
        }
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const testsupport::OsmNode& n = *extract.node(nodes[k]);
            row.nodes.push_back("n" + std::to_string(nodes[k]));
            place(row.nodes.back(), n.lon, n.lat);
            if (k > 0) {
                const testsupport::OsmNode& p = *extract.node(nodes[k - 1]);
                row.lengths.push_back(std::round(testsupport::osmDistance(p.lon, p.lat, n.lon, n.lat)));
            }
        }
        addName(row, kStreetNameType, tagOf(w.tags, "name"));
        addName(row, kStreetNumberType, tagOf(w.tags, "ref"));
        const std::string& speed = tagOf(w.tags, "maxspeed");
        if (!speed.empty()) addName(row, kSpeedType, speed);
        if (!tagOf(w.tags, "level").empty()) skip("level on a way (kept on the outdoor map)");
        countLocalisedNames(w.tags);
        builder.straight(row);
        ++report.roads;
        report.segments += nodes.size() - 1;
    }

    // The first tag of the object that names a group, as (key, code).
    std::optional<std::pair<std::string, std::string>> mappedTag(const OsmTags& tags, bool way) {
        for (const auto& [k, v] : tags) {
            if (k == "name" || k.rfind("name:", 0) == 0 || k.rfind("addr:", 0) == 0) continue;
            const std::string code = typeCodeOfTag(k, v, way);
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
        const std::string code = typeCodeOfTag("addr:housenumber", "any", false);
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
        const auto mapped = mappedTag(w.tags, false);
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
            const std::string code = typeCodeOfTag("place", place, false);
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
        const auto mapped = mappedTag(n.tags, false);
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

    // The addr:country most objects carry: the extract's own country among its neighbours'.
    std::string addressCountry() const {
        std::map<std::string, std::size_t> counts;
        for (const auto& [id, n] : extract.nodes) {
            const std::string& c = tagOf(n.tags, "addr:country");
            if (!c.empty()) ++counts[c];
        }
        for (const testsupport::OsmWay& w : extract.ways) {
            const std::string& c = tagOf(w.tags, "addr:country");
            if (!c.empty()) ++counts[c];
        }
        std::string best;
        std::size_t most = 0;
        for (const auto& [c, n] : counts) {
            if (n > most) {
                best = c;
                for (char& ch : best) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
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
        relations();
        testsupport::RoadMapOptions options("map");
        options.nameFeatures();
        if (!report.groups.empty()) options.groups(report.groups);
        builder.map(options);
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

std::string typeCodeOfTag(const std::string& key, const std::string& value, bool way) {
    if (!groupNameCharacters(key) || !groupNameCharacters(value)) return {};
    std::string code = chooseMember(groupName(key, value), way);
    if (code.empty()) code = chooseMember(groupName(key, "any"), way);
    return code;
}

ConversionReport convertExtract(const testsupport::OsmExtract& extract, const std::string& outputPath) {
    Converter c{extract, {}, testsupport::RoadMapBuilder(), 0, 0, 0.0};
    c.run(outputPath);
    return c.report;
}

std::string describe(const ConversionReport& r) {
    std::ostringstream out;
    out << "roads " << r.roads << "\nsegments " << r.segments << "\nareas " << r.areas << "\nhouse numbers "
        << r.houseNumbers << "\nsettlements " << r.settlements << "\npoints of interest " << r.pointsOfInterest
        << "\ngroups " << r.groups << '\n';
    for (const auto& [cause, n] : r.skipped) out << "skipped " << cause << ": " << n << '\n';
    return out.str();
}

}  // namespace velmo::osmtomap
