// The country and state levels: candidates from the map groups of the selected maps, positioned
// at the centre of their maps' joint box.
#include <memory>
#include <sstream>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/access/Database.h"
#include "engine/access/InternedName.h"
#include "engine/base/Map.h"
#include "engine/base/MapGroups.h"
#include "engine/base/NamedPools.h"
#include "engine/geo/FenwoCaches.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/FoldedNameOrder.h"
#include "engine/geo/SearchConfig.h"

namespace com::kest::quor::geo {

using com::kest::base::KString;

CandidateCache<CountryCandidate>& fenwoCountryCache() {
    static CandidateCache<CountryCandidate> cache;
    return cache;
}

CandidateCache<StateCandidate>& fenwoStateCache() {
    static CandidateCache<StateCandidate> cache;
    return cache;
}

namespace {

// The database's locale, or the option "locale" when given and pooled; "DEFAULT" without one.
const char* levelLocale(const FenwoSearch& search) {
    const char* locale = access::Database::getLocale(search.config->database);
    KString option;
    if (search.terms.options.getString("locale", option) && !option.empty()) {
        locale = base::localePool().find(option.c_str(), static_cast<std::uint32_t>(option.size()));
    }
    return locale != nullptr ? locale : base::defaultLocaleName();
}

// One candidate per run of equal values among the entries of the group, sorted by value; a parent
// keeps only the entries of its maps. The map lists end up ascending (a state's too, since a
// child's parent test bisects it), the position at the centre of the active maps' joint box.
template <typename Candidate>
void buildAreaCandidates(const access::Database& database, const char* locale, std::string_view group,
                         const StateCandidate* parent, std::int32_t slot, CandidateCache<Candidate>& cache) {
    base::MapGroupList entries;
    base::mapGroupsMatching(base::mapGroupTable(), entries, &database, group);
    base::mapGroupsFilter(entries, locale);
    base::mapGroupsSortByValue(entries);
    const char* previous = nullptr;
    for (const base::MapGroupEntry* entry : entries) {
        if (parent != nullptr && !containsMapIndex(parent->mapIndices, entry->mapIndex)) continue;
        if (!cache.list.empty() && entry->value == previous) {
            cache.list.back()->mapIndices.push_back(entry->mapIndex);
        } else {
            auto candidate = std::make_shared<Candidate>();
            candidate->name = entry->value != nullptr ? entry->value : "(null)";
            candidate->mapIndices.push_back(entry->mapIndex);
            cache.list.push_back(std::move(candidate));
        }
        previous = entry->value;
    }
    for (const std::shared_ptr<Candidate>& candidate : cache.list) {
        sortMapIndices(candidate->mapIndices);
        candidate->slot = slot;
        candidate->position = access::Position::invalid;
        access::BoundingBoxRegion box;
        bool any = false;
        for (const std::uint16_t index : candidate->mapIndices) {
            const base::Map* map = access::Database::getActiveMap(&database, index);
            if (map == nullptr) continue;
            box.extend(map->boundingBox());
            any = true;
            if constexpr (std::is_same_v<Candidate, CountryCandidate>) {
                const access::InternedName iso2(false, "iso2");
                if (iso2 && candidate->iso2.empty()) {
                    base::mapGroupValue(map, iso2.get(), base::defaultLocaleName(), candidate->iso2);
                }
            }
        }
        if (any) candidate->position = box.center();
    }
}

// The results of the selected candidates of the cache, each appended to the level's list first.
template <typename Candidate>
void addAreaResults(FenwoSearch& search, const CandidateCache<Candidate>& cache, CandidateCache<Candidate>& list,
                    std::int32_t kind, std::uint32_t slot) {
    list.list.clear();
    auto first = cache.list.begin();
    auto last = cache.list.end();
    if (!search.searchText.empty()) {
        std::tie(first, last) = equivalentRange(first, last, search.searchText, NameFoldLess{true});
    }
    auto& results = *search.results;
    if (reachesMaxNum(static_cast<std::uint32_t>(results.size()), search.config->maxNum)) return;
    for (auto it = first; it != last; ++it) {
        const std::uint32_t index = static_cast<std::uint32_t>(list.list.size());
        list.list.push_back(*it);
        Address address;
        address.position = (*it)->position;
        address.slotValues[slot] = (*it)->name;
        if constexpr (std::is_same_v<Candidate, CountryCandidate>) {
            if (!(*it)->iso2.empty()) address.extraFields[KString("iso2")] = (*it)->iso2;
        }
        address.extraFields[KString("context")] = writeContextText(search.identity(), kind, index);
        results.push_back(std::move(address));
        if (reachesMaxNum(static_cast<std::uint32_t>(results.size()), search.config->maxNum)) return;
    }
}

}  // namespace

void FenwoSearch::searchCountries() {
    access::Database* database = config->database;
    if (database == nullptr) return;
    const char* locale = levelLocale(*this);
    std::ostringstream key;
    writeDatabaseKey(*database, key);
    key << locale;
    CandidateCache<CountryCandidate>& cache = fenwoCountryCache();
    if (!cache.checkKey(key.str())) buildAreaCandidates(*database, locale, "country=*", nullptr, kSlotCountry, cache);
    addAreaResults(*this, cache, countries, kContextCountries, kSlotCountry);
}

void FenwoSearch::searchStates() {
    access::Database* database = config->database;
    if (database == nullptr) return;
    const std::shared_ptr<StateCandidate> parent = resolveContextArea();
    const char* locale = levelLocale(*this);
    std::ostringstream key;
    key << (parent != nullptr ? parent->identity : 0);
    writeDatabaseKey(*database, key);
    key << locale;
    CandidateCache<StateCandidate>& cache = fenwoStateCache();
    if (!cache.checkKey(key.str())) buildAreaCandidates(*database, locale, "state=*", parent.get(), kSlotState, cache);
    addAreaResults(*this, cache, states, kContextStates, kSlotState);
}

}  // namespace com::kest::quor::geo
