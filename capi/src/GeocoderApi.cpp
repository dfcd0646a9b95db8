// Geocoding through a handle: the host's field list becomes bracketed query tokens.
#include "capi/src/GeocoderApi.h"

#include <new>
#include <sstream>
#include <string>

#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/base/PropertyMap.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/QuerySpaces.h"

using namespace com::kest::quor;
using capi::ApiGeocoder;
using capi::GeocoderHandles;
using capi::guarded;
using com::kest::base::KString;

namespace com::kest::quor::capi {

ApiGeocoder::~ApiGeocoder() { ApiGeocoder::reset(); }

void ApiGeocoder::reset() {
    Geocoder::reset();
    options.reset();
    resultText.clear();
}

bool geocoderResultPosition(QUOR_Geocoder* geocoder, std::int32_t index, access::Position& out) {
    return guarded<bool>(false, [&] {
        const ApiGeocoder* g = GeocoderHandles::find(geocoder);
        if (g == nullptr || index < 0 || static_cast<std::size_t>(index) >= g->results.size()) return false;
        out = g->results[static_cast<std::size_t>(index)].position;
        return true;
    });
}

}  // namespace com::kest::quor::capi

namespace {

ApiGeocoder* newGeocoder(access::Database* database) {
    geo::AddressFieldNames::ensure();
    ApiGeocoder* geocoder = GeocoderHandles::create(database);
    geocoder->reset();
    return geocoder;
}

// "[name=value]" per field in byte order of the names, blanks removed.
KString fieldTokens(const char* fields) {
    base::PropertyMap map;
    map.parse(fields);
    std::ostringstream out;
    map.format(out, "[]");
    const std::string text = out.str();
    return KString(text.data(), text.size());
}

}  // namespace

extern "C" VELMO_EXPORT QUOR_Geocoder* QUOR_geocoderNew(QUOR_Database* database) {
    return guarded<QUOR_Geocoder*>(nullptr, [database]() -> QUOR_Geocoder* {
        access::Database* db = capi::DatabaseHandles::find(database);
        return db == nullptr ? nullptr : GeocoderHandles::handleOf(newGeocoder(db));
    });
}

extern "C" VELMO_EXPORT QUOR_Geocoder* QUOR_geocoderNewCopy(QUOR_Geocoder* handle) {
    return guarded<QUOR_Geocoder*>(nullptr, [handle]() -> QUOR_Geocoder* {
        const ApiGeocoder* original = GeocoderHandles::find(handle);
        if (original == nullptr) return nullptr;
        // A fresh geocoder: no options and no structured-entry state of the original.
        ApiGeocoder* copy = newGeocoder(original->database);
        try {
            copy->results = original->results;
            copy->resultText = original->resultText;
        } catch (...) {
            GeocoderHandles::destroy(GeocoderHandles::handleOf(copy));
            throw;
        }
        return GeocoderHandles::handleOf(copy);
    });
}

extern "C" VELMO_EXPORT void QUOR_geocoderFree(QUOR_Geocoder* handle) {
    guarded([handle] { GeocoderHandles::destroy(handle); });
}

extern "C" VELMO_EXPORT int QUOR_geocoderStart(QUOR_Geocoder* handle, const char* query, const char* fields) {
    return guarded<int>(0, [handle, query, fields] {
        ApiGeocoder* geocoder = GeocoderHandles::find(handle);
        if (geocoder == nullptr || query == nullptr) return 0;
        // The host's text is cut before its field tokens are appended, so the options stay.
        KString text(query);
        geo::cutQuery(text);
        if (fields != nullptr) text += fieldTokens(fields);
        geocoder->reset();
        try {
            geocoder->options = std::make_unique<geo::SearchConfig>(geocoder->database);
        } catch (const std::bad_alloc&) {
            // Without options the run finds nothing.
            geocoder->options.reset();
        }
        geocoder->search(&geocoder->results, text, geocoder->options.get());
        return static_cast<int>(geocoder->results.size());
    });
}

extern "C" VELMO_EXPORT const char* QUOR_geocoderGetResult(QUOR_Geocoder* handle, unsigned int index) {
    return guarded<const char*>(nullptr, [handle, index]() -> const char* {
        ApiGeocoder* geocoder = GeocoderHandles::find(handle);
        if (geocoder == nullptr || index >= geocoder->results.size()) return nullptr;
        geocoder->resultText = geocoder->results[index].resultText();
        return geocoder->resultText.c_str();
    });
}
