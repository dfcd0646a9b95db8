#pragma once
// The structured address entry's state kept by its geocoder between runs: the query's terms and
// search text and the per-run lists whose candidates later queries name by context.
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "engine/geo/Address.h"
#include "engine/geo/FenwoCandidates.h"
#include "engine/geo/QueryTerms.h"

namespace com::kest::quor::geo {

class SearchConfig;

class FenwoSearch {
public:
    using Holder = std::unique_ptr<FenwoSearch>;

    FenwoSearch();
    ~FenwoSearch();
    FenwoSearch(const FenwoSearch&) = delete;
    FenwoSearch& operator=(const FenwoSearch&) = delete;

    // A new object into the holder.
    static void create(Holder& holder);
    // Destroys the holder's object, if any.
    static void release(Holder& holder);
    // Every word of every group, in order, with nothing between them.
    static com::kest::base::KString buildSearchText(const QueryTerms& terms);

    // One run: the query's terms and folded search text, then the levels the option "output"
    // selects; the number of results when it ends.
    std::uint32_t search(com::kest::base::KVector<Address>& results, const com::kest::base::KString& query,
                         SearchConfig& config);

    // The levels: each appends its results and refills its own list.
    void searchCountries();
    void searchStates();
    void searchCities();
    void searchPostcodes();
    void searchStreets();
    void searchPois();
    void searchPoisAlongStreet();
    void searchHouseNumber();
    void searchCrossings();

    // The candidate the option "context" of terms names: a country (kind 0) or state (kind 1), a
    // city (4) or postcode (3), a street (6); null for anything else.
    std::shared_ptr<StateCandidate> resolveContextArea() const;
    std::shared_ptr<CityCandidate> resolveContextPlace() const;
    const StreetCandidate* resolveContextStreet() const;

    // From one process-wide counter: first 1, never reused, so no later object at the same
    // address accepts this one's contexts.
    std::uint64_t identity() const { return identity_; }

    SearchConfig* config = nullptr;  // not owned; set by every run
    com::kest::base::KVector<Address>* results = nullptr;
    QueryTerms terms;
    com::kest::base::KString searchText;
    CandidateCache<CountryCandidate> countries;
    CandidateCache<StateCandidate> states;
    CandidateCache<CityCandidate> cities;
    CandidateCache<CityCandidate> postcodes;
    com::kest::base::KVector<StreetCandidate> streets;

private:
    // The kind and position of the context, when it names this object.
    bool readContext(std::int32_t& kind, std::uint32_t& position) const;
    // The candidate of the list the context's kind selects among two.
    template <typename Result, typename First, typename Second>
    std::shared_ptr<Result> resolveInOneOf(std::int32_t firstKind, const CandidateCache<First>& first,
                                           std::int32_t secondKind, const CandidateCache<Second>& second) const {
        std::int32_t kind = 0;
        std::uint32_t position = 0;
        if (!readContext(kind, position)) return nullptr;
        if (kind == firstKind) return position < first.list.size() ? first.list[position] : nullptr;
        if (kind == secondKind) return position < second.list.size() ? second.list[position] : nullptr;
        return nullptr;
    }

    std::uint64_t identity_;
};

// The run of the holder's object.
std::uint32_t runFenwoSearch(FenwoSearch::Holder& holder, com::kest::base::KVector<Address>& results,
                             const com::kest::base::KString& query, SearchConfig& config);

}  // namespace com::kest::quor::geo
