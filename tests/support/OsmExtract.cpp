#include "support/OsmExtract.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <osmium/handler.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>
#include <osmium/visitor.hpp>

namespace velmo::testsupport {

namespace {

OsmTags copyTags(const osmium::TagList& list) {
    OsmTags out;
    for (const osmium::Tag& t : list) out.emplace_back(t.key(), t.value());
    return out;
}

struct Collector : osmium::handler::Handler {
    OsmExtract* out = nullptr;

    void node(const osmium::Node& n) {
        const osmium::Location l = n.location();
        // valid() checks the range of both coordinates as well as their presence.
        if (!l.valid()) {
            ++out->invalidNodes;
            return;
        }
        OsmNode& node = out->nodes[n.id()];
        node.lon = l.lon();
        node.lat = l.lat();
        node.tags = copyTags(n.tags());
    }
    void way(const osmium::Way& w) {
        OsmWay way;
        way.id = w.id();
        for (const osmium::NodeRef& r : w.nodes()) way.refs.push_back(r.ref());
        way.tags = copyTags(w.tags());
        out->ways.push_back(std::move(way));
    }
    void relation(const osmium::Relation& r) {
        OsmRelation rel;
        rel.id = r.id();
        rel.members = r.members().size();
        rel.tags = copyTags(r.tags());
        out->relations.push_back(std::move(rel));
    }
};

}  // namespace

const std::string& OsmExtract::tag(const OsmTags& tags, const std::string& key) {
    static const std::string none;
    for (const auto& [k, v] : tags) {
        if (k == key) return v;
    }
    return none;
}

const OsmNode* OsmExtract::node(std::int64_t id) const {
    const auto it = nodes.find(id);
    return it == nodes.end() ? nullptr : &it->second;
}

OsmExtract readOsmExtract(const std::string& path) {
    OsmExtract extract;
    try {
        osmium::io::Reader reader{path, osmium::osm_entity_bits::node | osmium::osm_entity_bits::way |
                                            osmium::osm_entity_bits::relation};
        Collector c;
        c.out = &extract;
        osmium::apply(reader, c);
        reader.close();
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot read " + path + ": " + e.what());
    }
    return extract;
}

void copyWithoutRelations(const std::string& from, const std::string& to) {
    try {
        osmium::io::Reader reader{from, osmium::osm_entity_bits::node | osmium::osm_entity_bits::way};
        osmium::io::Writer writer{to, reader.header(), osmium::io::overwrite::allow};
        while (osmium::memory::Buffer buffer = reader.read()) writer(std::move(buffer));
        writer.close();
        reader.close();
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot copy " + from + " to " + to + ": " + e.what());
    }
}

double osmDistance(double lon1, double lat1, double lon2, double lat2) {
    constexpr double kRadius = 6371008.8;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * kRad;
    const double dLon = (lon2 - lon1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace velmo::testsupport
