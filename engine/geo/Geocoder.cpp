#include "engine/geo/Geocoder.h"

#include <algorithm>

#include "engine/access/CombinedSearch.h"
#include "engine/access/Database.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/MatchScoring.h"
#include "engine/geo/QuerySpaces.h"

namespace com::kest::quor::geo {

using com::kest::base::KString;

namespace {

// Puts the database's locale back on every way out of a run.
class LocaleScope {
public:
    explicit LocaleScope(access::Database* database)
        : database_(database), saved_(access::Database::getLocale(database)) {}
    ~LocaleScope() {
        if (database_ != nullptr) database_->setLocale(saved_);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    access::Database* database_;
    const char* saved_;
};

bool found(const QueryPhrase& phrase) { return &phrase != &emptyQueryPhrase(); }

}  // namespace

Geocoder::~Geocoder() { FenwoSearch::release(fenwo); }

void Geocoder::reset() {
    tokenizer.clear();
    KString().swap(query);
}

std::int32_t Geocoder::search(Results* resultVector, const KString& text, SearchConfig* options) {
    // Not the override: a handle's reset would destroy the options it has just made.
    Geocoder::reset();
    results = resultVector;
    config = options;
    access::Database* database = config != nullptr ? config->database : nullptr;
    try {
        const QueryMemoScope memoScope(memo);
        query = text;
        normalizeQuerySpaces(query);
        if (config == nullptr || config->index == -2 || results == nullptr) {
            if (results != nullptr) results->clear();
            return 0;
        }
        // The tokenizer reads the database's own locale: the query's options apply from here on.
        tokenizer.tokenize(query, *config);
        const LocaleScope scope(database);
        if (database != nullptr) database->setLocale(config->locale);
        if (config->index == -1 || config->index == -2) results->clear();
        const std::int32_t count = dispatch();
        attachMoreKeys();
        return count;
    } catch (...) {
        // Out of memory above all: what the run built would hold the pool until the next run.
        if (results != nullptr) Results().swap(*results);
        postcodeRegion.reset();
        if (database != nullptr) database->selectMaps("");
        reset();
        config = nullptr;
        throw;
    }
}

std::int32_t Geocoder::dispatch() {
    if (indexRefines(config->index)) return refineResult();
    switch (config->strategy) {
    case Auto:
        return searchAuto();
    case Grep:
        return searchGrep();
    case Brudix:
        return searchBrudix();
    case Fenwo:
        // The structured entry keeps its state in fenwo between runs; each level limits itself,
        // so the results are neither finished nor sorted.
        if (!fenwo) FenwoSearch::create(fenwo);
        return static_cast<std::int32_t>(runFenwoSearch(fenwo, *results, query, *config));
    default:
        return searchPrecompiledUnique();
    }
}

std::int32_t Geocoder::refineResult() {
    const std::uint32_t index = unsignedIndex(config->index);
    if (index >= results->size() || config->database == nullptr) {
        results->clear();
        return 0;
    }
    const Address chosen = (*results)[index];
    results->clear();
    const QueryPhrase& houseNumber = tokenizer.phraseForClass(kSlotHouseNumber);
    if (found(houseNumber)) FuzzySearch::addHouseNumberResults(chosen, *config->database, *results, houseNumber.text);
    const QueryPhrase& crossing = tokenizer.phraseForClass(kSlotCrossing);
    if (found(crossing)) FuzzySearch::addCrossingResults(chosen, *config->database, *results, crossing.text);
    return finishResults();
}

std::int32_t Geocoder::finishResults() {
    Results& r = *results;
    if (config->strategy == Grep || config->strategy == Brudix) return static_cast<std::int32_t>(r.size());
    const TokenClassSet claimed = tokenizer.claimedClasses;
    if (!claimed.empty()) {
        r.erase(std::remove_if(r.begin(), r.end(),
                               [claimed](const Address& a) {
                                   for (std::uint32_t s = 0; s < ADDRESS_SLOT_COUNT; ++s) {
                                       if (claimed.test(s) && a.slotValues[s].empty()) return true;
                                   }
                                   return false;
                               }),
                r.end());
    }
    sortAddressesByScore(r.data(), r.data() + r.size());
    if (exceedsMaxNum(static_cast<std::uint32_t>(r.size()), config->maxNum)) {
        r.resize(static_cast<std::uint32_t>(config->maxNum));
    }
    if (config->database != nullptr) config->database->selectMaps("");
    if (!r.empty() && config->strategy != Auto) {
        const double threshold = 0.49 * r.front().score.mean;
        r.erase(std::find_if(r.begin(), r.end(), [threshold](const Address& a) { return a.score.mean < threshold; }),
                r.end());
    }
    return static_cast<std::int32_t>(r.size());
}

void Geocoder::attachMoreKeys() {
    if (results->empty() || !config->moreKeys || config->database == nullptr) return;
    const access::Database& database = *config->database;
    access::CombinedSearch nearest;
    const access::ExternFilter everything;
    KString key;
    KString value;
    for (Address& address : *results) {
        // Without a position the begin would walk from the first map's first element.
        if (address.position == access::Position::invalid) continue;
        nearest.beginOrderedByDistance(database, everything, address.position, 10000.0, 0);
        if (nearest.currentKind == access::CombinedSearch::kDone) continue;
        const base::Map* map = base::MapManager::instance().getMap(nearest.currentElementId().mapIndex());
        if (map == nullptr) continue;
        for (const char* k : *config->moreKeys) {
            key = k;
            if (address.extraFields.find(key) != address.extraFields.end()) continue;
            if (base::mapGroupValue(map, k, access::Database::getLocale(&database), value)) address.extraFields[key] = value;
        }
    }
}

}  // namespace com::kest::quor::geo
