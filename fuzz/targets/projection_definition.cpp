// Projection definitions as a host names them: split the classic way, handed to the projection
// library, and, where a system came out, one point sent to geographic coordinates and back.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/access/ProjAdapter.h"
#include "fuzz/FuzzTarget.h"

namespace {

using namespace com::kest::quor::access;

const ProjectionHandle* geographic() {
    static ProjectionHandle* const handle = [] {
        prepareProjectionContext();
        return createProjection("+proj=longlat +datum=WGS84");
    }();
    return handle;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ProjectionHandle* projection = createProjection(text.c_str());
    if (projection == nullptr) return 0;
    // The classic reading accepts nothing without a parameter.
    if (text.find('+') == std::string::npos) std::abort();
    double x = 0.15, y = 0.9, z = 0;
    if (transformPoint(geographic(), projection, x, y, z) == 0) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) std::abort();
        transformPoint(projection, geographic(), x, y, z);
    } else if (x != 0.15 || y != 0.9 || z != 0) {
        std::abort();  // a failed transform leaves the point as it was
    }
    isLatLong(projection);
    releaseProjection(projection);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"+proj=utm +zone=32 +ellps=GRS80 +units=m +no_defs", "+proj=longlat +datum=WGS84",
                          "+init=epsg:31467", "text in front +proj=merc +a=6378137 +b=6378137",
                          "+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel +towgs84=598.1,73.7,418.2",
                          "+proj=laea\t+lat_0=52\n+lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80",
                          "+proj=stere +lat_0=90 +lat_ts=70 +lon_0=-45 +k=1 +datum=WGS84 +units=m",
                          "+proj=somerc +lat_0=46.95 +lon_0=7.43 +k_0=1 +x_0=600000 +y_0=200000 +ellps=bessel",
                          "+proj=longlat +ellps=intl +towgs84=-87,-98,-121 +type=crs", "+proj=merc +lat_ts=91",
                          "+ +proj", "proj=utm zone=32", "+proj=utm +zone=32 x", "+proj=pipeline +step +proj=utm"}) {
        seeds.add(std::string(t));
    }
}
