#pragma once
// The geocoder handle: the engine's geocoder with the results of its last run, the options it made
// for that run, its database and the text of the result last read.
#include <memory>

#include "base/Containers.h"
#include "capi/src/Handles.h"
#include "engine/geo/Geocoder.h"

namespace com::kest::quor::capi {

class ApiGeocoder : public geo::Geocoder {
public:
    explicit ApiGeocoder(access::Database* db) : database(db) {}
    ~ApiGeocoder() override;
    // The geocoder's reset, then the options go and the result text is emptied; the results stay.
    void reset() override;

    geo::Geocoder::Results results;
    std::unique_ptr<geo::SearchConfig> options;
    access::Database* database;  // not owned; outlives the handle
    com::kest::base::KString resultText;
};

using GeocoderHandles = HandleFamily<QUOR_Geocoder, ApiGeocoder>;

}  // namespace com::kest::quor::capi
