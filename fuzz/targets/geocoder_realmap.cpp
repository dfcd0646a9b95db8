// A host's geocoding call on a real map: the Liechtenstein extract, converted once per process
// into a temporary directory and opened in a database made as a host's is. Up to the first
// newline the field list (none without a newline), then the query, through QUOR_geocoderStart;
// the count answered must be the number of results held, every index below it must give a text
// and the index at the count none. A copy of the handle must answer the same texts. Inputs up to
// 4,096 bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/GeocoderApi.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/InputFile.h"
#include "support/OsmExtract.h"
#include "tools/osm-to-map/OsmConversion.h"

namespace {

using namespace com::kest::quor;

// Past the 1,024 bytes of a query the geocoder reads, the field list alone grows.
constexpr std::size_t kLongestInput = 4096;

// The tile cache holds the decoded tiles of the whole map.
constexpr std::int32_t kTileCacheBytes = 1 << 23;

QUOR_Geocoder* geocoder() {
    static QUOR_Geocoder* const handle = [] {
        const std::string& path = velmo::fuzz::inputPath("liechtenstein.kvdf");
        velmo::osmtomap::convertExtract(velmo::testsupport::readOsmExtract(VELMO_OSM_EXTRACT), path);
        access::Database* database = capi::createDatabase(kTileCacheBytes);
        if (database == nullptr || database->addMap(path.c_str()) < 0) {
            std::fprintf(stderr, "the converted extract does not open: %s\n", path.c_str());
            std::abort();
        }
        QUOR_Geocoder* h = QUOR_geocoderNew(capi::databaseHandle(database));
        if (h == nullptr) std::abort();
        return h;
    }();
    return handle;
}

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "geocoder on the real map: %s\n", what);
        std::abort();
    }
}

}  // namespace

#ifndef VELMO_FUZZ_SEED_WRITER
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    geocoder();
    return 0;
}
#endif

VELMO_FUZZ_TARGET(data, size) {
    if (size > kLongestInput) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string fields = cut == std::string::npos ? std::string() : input.substr(0, cut);
    const std::string query = cut == std::string::npos ? input : input.substr(cut + 1);

    QUOR_Geocoder* handle = geocoder();
    const int count = QUOR_geocoderStart(handle, query.c_str(), cut == std::string::npos ? nullptr : fields.c_str());
    check(count >= 0 && static_cast<std::size_t>(count) == capi::GeocoderHandles::find(handle)->results.size(),
          "the count is the number of results held");
    QUOR_Geocoder* copy = QUOR_geocoderNewCopy(handle);
    check(copy != nullptr, "a copy of the handle");
    for (int i = 0; i < count; ++i) {
        const char* text = QUOR_geocoderGetResult(handle, static_cast<unsigned>(i));
        check(text != nullptr, "every index below the count answers");
        const std::string kept(text);
        const char* copied = QUOR_geocoderGetResult(copy, static_cast<unsigned>(i));
        check(copied != nullptr && kept == copied, "the copy answers the same text");
    }
    check(QUOR_geocoderGetResult(handle, static_cast<unsigned>(count)) == nullptr, "no result at the count");
    QUOR_geocoderFree(copy);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"Vaduz", "Landstrasse 20 Vaduz", "Städtle 1, 9490 Vaduz", "Schaan Bahnhof", "Triesenberg",
                          "city=Vaduz\nStädtle", "housenumber=5|street=Landstrasse\nSchaan", "\n[strategy=grep][more=country]Vaduz",
                          "strategy=fenwo|output=city zip|context=1O0O0\nVad", "strategy=fenwo\n[context= 1O+4O 0][output=street|]",
                          "[Longitude = 9.52][latitude=47.14]", "9.52 47.14", "[max-num=3][category=71010810] Vaduz",
                          "[housenumber=^3$] Landstrasse Schaan", "[crossing=Landstrasse] Städtle, Vaduz",
                          "Landstrasse 20 Vaduz Landstrasse 20 Vaduz Landstrasse 20 Vaduz Landstrasse 20 Vaduz"}) {
        seeds.add(std::string(t));
    }
}
