// The geocoder's second reading of a query: bracketed options and word groups, then the "track"
// and "order" option values read from them, and the track's corridor region asked about its own
// points. Words are never empty and hold no separator; a successful track has points.
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/access/TrackRegion.h"
#include "engine/geo/QueryTerms.h"
#include "engine/geo/TrackOptions.h"
#include "fuzz/FuzzTarget.h"

VELMO_FUZZ_TARGET(data, size) {
    using namespace com::kest::quor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    geo::QueryTerms terms(text);
    for (const auto& group : terms.groups) {
        if (group.empty()) std::abort();
        for (const auto& word : group) {
            if (word.empty() || word.find_first_of(";,|$%*@] \t+-/[") != std::string::npos) std::abort();
        }
    }
    double radius = 0;
    com::kest::base::KVector<access::Position> points;
    if (geo::parseTrackOption(terms.options, radius, points)) {
        if (points.empty()) std::abort();
        const access::TrackRegion track(radius, points);
        for (const access::Position& p : points) {
            track.contains(p);
            track.intersects(p, p);
        }
        std::ostringstream printed;
        track.print(printed);
    }
    access::Position reference;
    double number = 0;
    geo::parseDistanceOrder(terms.options, reference, number);
    terms.parse(text);
    terms.clear();
    if (!terms.groups.empty() || !terms.options.entries().empty()) std::abort();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"Garmisch-Partenkirchen, Bayern", "[ key = a value ] Haupt", "Haupt [output=street",
                          "Haupt [street]", "Haupt [", "Haupt [[a=b] Neu", "[k=a\tb] x [k=c]",
                          "[track=50,8.1,49.0,8.2,49.1] Haupt", "[track=50,8.1,49.0,] x", "[track=5e1, 8.1, 4.9e1]",
                          "[order=distance,8.1,49.0] Bahnhof", "[order=nearest-distance 8.1,49.0,500]",
                          "[order=distance,8.1,49.0x]", "[track=1e300,8.1,49.0,-179.9,89.9] x", "[track=nan,0,0]",
                          "[ftypes=2353000;71011310][output=country|state] a;b"}) {
        seeds.add(std::string(t));
    }
}
