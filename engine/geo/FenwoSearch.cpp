#include "engine/geo/FenwoSearch.h"

namespace com::kest::quor::geo {

using com::kest::base::KString;

namespace {

std::uint64_t nextSearchIdentity() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

FenwoSearch::FenwoSearch() : identity_(nextSearchIdentity()) {}

// The members go in reverse order: streets, the four lists, the search text, the terms.
FenwoSearch::~FenwoSearch() = default;

void FenwoSearch::create(Holder& holder) { holder = std::make_unique<FenwoSearch>(); }

void FenwoSearch::release(Holder& holder) { holder.reset(); }

KString FenwoSearch::buildSearchText(const QueryTerms& terms) {
    KString text;
    for (const QueryTerms::Group& group : terms.groups) {
        for (const KString& word : group) text += word;
    }
    return text;
}

bool FenwoSearch::readContext(std::int32_t& kind, std::uint32_t& position) const {
    KString value;
    return terms.options.getString("context", value) && readContextText(value, identity_, kind, position);
}

std::shared_ptr<StateCandidate> FenwoSearch::resolveContextArea() const {
    return resolveInOneOf<StateCandidate>(kContextCountries, countries, kContextStates, states);
}

std::shared_ptr<CityCandidate> FenwoSearch::resolveContextPlace() const {
    return resolveInOneOf<CityCandidate>(kContextCities, cities, kContextPostcodes, postcodes);
}

const StreetCandidate* FenwoSearch::resolveContextStreet() const {
    std::int32_t kind = 0;
    std::uint32_t position = 0;
    if (!readContext(kind, position) || kind != kContextStreets || position >= streets.size()) return nullptr;
    return &streets[position];
}

}  // namespace com::kest::quor::geo
