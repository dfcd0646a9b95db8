#include "OsmPoints.h"

#include <algorithm>
#include <limits>

#include "tools/osm-to-map/OsmConversion.h"

namespace realmap {

std::vector<OsmPoint> namedPointsOfInterest(const ts::OsmExtract& extract) {
    namespace om = velmo::osmtomap;
    struct Place {
        std::string name;
        double lon, lat;
    };
    std::vector<Place> places;
    for (const auto& [id, n] : extract.nodes) {
        const std::string& place = ts::OsmExtract::tag(n.tags, "place");
        const std::string& name = ts::OsmExtract::tag(n.tags, "name");
        if (!place.empty() && !name.empty() && !om::typeCodeOfTag("place", place, om::TagUse::point).empty()) {
            places.push_back({name, n.lon, n.lat});
        }
    }
    std::vector<OsmPoint> out;
    for (const auto& [id, n] : extract.nodes) {
        const std::string& name = ts::OsmExtract::tag(n.tags, "name");
        if (name.empty() || name.size() > 255 || !ts::OsmExtract::tag(n.tags, "place").empty()) continue;
        std::string code;
        for (const auto& [k, v] : n.tags) {
            if (k == "name" || k.rfind("name:", 0) == 0 || k.rfind("addr:", 0) == 0) continue;
            code = om::typeCodeOfTag(k, v, om::TagUse::point);
            if (!code.empty()) break;
        }
        if (code.empty()) continue;
        OsmPoint p{id, name, code, ts::OsmExtract::tag(n.tags, "addr:city"), n.lon, n.lat};
        if (p.town.empty()) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const Place& s : places) {
                const double d = ts::osmDistance(s.lon, s.lat, n.lon, n.lat);
                if (d < nearest) {
                    nearest = d;
                    p.town = s.name;
                }
            }
        }
        out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end(), [](const OsmPoint& a, const OsmPoint& b) { return a.id < b.id; });
    return out;
}

}  // namespace realmap
