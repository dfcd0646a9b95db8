// A host's geocoding call: a field list and a query through QUOR_geocoderStart on a database
// without maps, after a result put in by hand so that an index option refines it, then every
// result text. The count answered must be the number of results held, and every index below it
// must give a text.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/GeocoderApi.h"
#include "capi/src/HostEntries.h"
#include "fuzz/FuzzTarget.h"

VELMO_FUZZ_TARGET(data, size) {
    using namespace com::kest::quor;
    static access::Database* database = capi::createDatabase(0);
    static QUOR_Geocoder* handle = QUOR_geocoderNew(capi::databaseHandle(database));
    if (handle == nullptr) std::abort();
    // Up to the first newline the field list (none without a newline), then the query.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string fields = cut == std::string::npos ? std::string() : input.substr(0, cut);
    const std::string query = cut == std::string::npos ? input : input.substr(cut + 1);

    capi::ApiGeocoder& geocoder = *capi::GeocoderHandles::find(handle);
    geocoder.results.clear();
    geo::Address chosen;
    chosen.position = access::Position{0x80000000u, 0xB0000000u};
    chosen.slotValues[geo::kSlotStreet] = "Hauptstrasse";
    geocoder.results.push_back(chosen);

    const int count = QUOR_geocoderStart(handle, query.c_str(), cut == std::string::npos ? nullptr : fields.c_str());
    if (count < 0 || static_cast<std::size_t>(count) != geocoder.results.size()) std::abort();
    for (int i = 0; i < count; ++i) {
        if (QUOR_geocoderGetResult(handle, static_cast<unsigned>(i)) == nullptr) std::abort();
    }
    if (QUOR_geocoderGetResult(handle, static_cast<unsigned>(count)) != nullptr) std::abort();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"Hauptstrasse", "city = Neu Stadt | country=Deutsch land\nHauptstrasse", "index=0|housenumber=*\n",
                          "\n[index=0][crossing=*]", "crossing=[Ring]\n[index=0]", "a=b|c|=d|e==f\n[index=-5]",
                          "\n[index=abc][strategy=grep][more=country,iso2][locale=en]", "max-num=0\n[index=0][housenumber=1]",
                          "strategy=fenwo|output=city zip|context=1O0O0\nNeu 12", "strategy=fenwo\n[context= 1O+4O 0][output=street|]",
                          "strategy=fenwo|output=poi housenumber crossing|context=1O6O0\n12a",
                          "strategy=fenwo|context=99999999999999999999O1O0|locale=en\n"}) {
        seeds.add(std::string(t));
    }
    // Long queries of repeated words: their phrases are the costliest part of a query.
    for (const auto& [word, times] : {std::pair{"Landstrasse 20 Vaduz ", 45}, std::pair{"abcd ", 225}}) {
        std::string query;
        for (int i = 0; i < times; ++i) query += word;
        seeds.add(query);
    }
}
