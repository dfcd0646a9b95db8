#pragma once
// The geocoder: one text query at a time over a database. It normalises and tokenizes the query,
// runs the strategy the options select (or refines one result of the previous run), attaches
// extra map-group values to the results and hands back how many it left in the caller's vector.
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "engine/geo/Address.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/PostcodeRegion.h"
#include "engine/geo/QueryMemo.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::geo {

// The index option read as unsigned: refinement for everything below 0xFFFFFFFE (0 and above, and
// below -2).
inline std::uint32_t unsignedIndex(std::int32_t index) { return static_cast<std::uint32_t>(index); }
inline bool indexRefines(std::int32_t index) { return unsignedIndex(index) < 0xFFFFFFFEu; }

class Geocoder {
public:
    using Results = com::kest::base::KVector<Address>;

    Geocoder() = default;
    virtual ~Geocoder();
    Geocoder(const Geocoder&) = delete;
    Geocoder& operator=(const Geocoder&) = delete;

    // The number of results left in results; the database's locale is the run's only while it
    // runs. A null config gives 0 with results emptied.
    virtual std::int32_t search(Results* results, const com::kest::base::KString& text, SearchConfig* config);
    // Tokenizer and query emptied.
    virtual void reset();

    // Expands result config->index along its street, by house number or crossing.
    std::int32_t refineResult();
    // The common end of every strategy: claimed slots, order, cut, map selection cleared.
    std::int32_t finishResults();
    // The extra map-group keys of the options from the map of each result's nearest element.
    void attachMoreKeys();

    // The default strategy: postcode, settlement, street and point-of-interest passes narrowing each
    // other, relaxed attempt by attempt; a coordinate query by reverse geocoding. Auto adds the
    // settlements of a relaxed pass and orders by position.
    std::int32_t searchAuto();
    std::int32_t searchPrecompiledUnique();
    std::int32_t searchSettlements();
    // Selects the maps whose "country" or "state" group a phrase names; true when it did.
    bool selectCountryStateMaps();
    // The results of a postcode alone: the settlement points of an area that keep its postcode, or
    // one result at the hit's centre.
    void addPostcodeResults(const PostcodeHit& hit);
    // Names matching the query's patterns, elements of every kind or points only, in walk order.
    std::int32_t searchGrep();
    std::int32_t searchBrudix();

    SearchConfig* config = nullptr;
    Tokenizer tokenizer;
    com::kest::base::KString query;
    Results* results = nullptr;
    PostcodeRegion postcodeRegion;
    std::unique_ptr<FenwoSearch> fenwo;  // made by the first structured-entry run
    QueryMemo memo;                      // answers shared within one run

private:
    std::int32_t dispatch();
};

}  // namespace com::kest::quor::geo
