#include "engine/geo/PatternStrategy.h"

#include <cctype>
#include <cstring>

#include "engine/access/CombinedSearch.h"
#include "engine/access/Database.h"
#include "engine/access/InternedName.h"
#include "engine/access/PointSearch.h"
#include "engine/access/TrackRegion.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/geo/AddressFromNames.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/Geocoder.h"
#include "engine/geo/NameRestriction.h"
#include "engine/geo/QueryTerms.h"
#include "engine/geo/TrackOptions.h"

namespace com::kest::quor::geo {

using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

using Restrictions = KVector<NameRestriction>;

// Folding on, extended exact matching.
constexpr std::uint32_t kPatternFlags = 1;

struct SightTypes {
    const char* building;
    const char* sight;
};

// Interned once per process, by both strategies.
const SightTypes& sightTypes() {
    static const SightTypes types{base::internNameType("Gebaeude"), base::internNameType("Sehenswuerdigkeit")};
    return types;
}

// The items of a list option: split at "," and "|", trimmed by the "C" classification, empty
// ones dropped.
KVector<KString> listItems(const KString& value) {
    KVector<KString> items;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find_first_of(",|", start);
        if (end == KString::npos) end = value.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && std::isspace(static_cast<unsigned char>(value[first])) != 0) ++first;
        while (last > first && std::isspace(static_cast<unsigned char>(value[last - 1])) != 0) --last;
        if (last > first) items.push_back(value.substr(first, last - first));
        start = end + 1;
    }
    return items;
}

bool matches(const NamePattern& pattern, const KString& text) { return pattern.matcher->match(text) != -1; }

// Whether the element's names pass every restriction, in order.
bool namesPass(const Restrictions& restrictions, bool freeTextOnly, access::NameRecordList& names) {
    KString text;
    for (const NameRestriction& r : restrictions) {
        if (r.nameType != nullptr) {
            if (!names.getNameOfType(r.nameType, text) || !matches(r.pattern, text)) return false;
            continue;
        }
        bool found = false;
        for (std::uint32_t i = 0; i < names.size() && !found; ++i) {
            if (freeTextOnly && (*base::NameTypeEntry::get(names.typeAt(static_cast<std::int32_t>(i))))->queryMark == 0) {
                continue;
            }
            found = names.textAt(static_cast<std::int32_t>(i), text) && matches(r.pattern, text);
        }
        if (!found) return false;
    }
    return true;
}

// One extra field per name, a later name of a type replacing an earlier one.
void addNameFields(Address& address, access::NameRecordList& names) {
    KString text;
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        const char* type = names.typeAt(static_cast<std::int32_t>(i));
        text.clear();
        names.textAt(static_cast<std::int32_t>(i), text);
        address.extraFields[KString(type != nullptr ? type : "(null)")] = text;
    }
}

bool isSightType(const char* type) {
    const SightTypes& s = sightTypes();
    return type != nullptr &&
           (type == s.building || type == s.sight || std::strstr(type, "name") != nullptr || std::strstr(type, "Name") != nullptr);
}

void fillSight(Address& address, access::NameRecordList& names) {
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        if (!isSightType(names.typeAt(static_cast<std::int32_t>(i)))) continue;
        names.textAt(static_cast<std::int32_t>(i), address.slotValues[kSlotSight]);
        return;
    }
}

// The map-group keys of the element's map that every result carries; null for a key no map pooled.
struct ProviderKeys {
    ProviderKeys() : provider(false, "provider"), source(false, "source") {}
    access::InternedName provider;
    access::InternedName source;
};

void addProviderFields(Address& address, const ProviderKeys& keys, std::uint32_t mapIndex) {
    for (const access::InternedName* key : {&keys.provider, &keys.source}) {
        if (!*key) continue;
        const char* value = nullptr;
        if (base::mapGroupTable().valueOfIndex(mapIndex, key->get(), base::defaultLocaleName(), &value)) {
            address.extraFields[KString(key->get())] = value;
        }
    }
}

// What the run reads from the query before it walks any element.
struct PatternRun {
    Restrictions restrictions;
    bool freeTextOnly = false;
    bool hasFieldSet = false;
    std::uint32_t fieldSet = 0;  // address-slot bits
    bool ordered = false;
    access::Position reference = access::Position::invalid;
    double distance = 1e10;
};

// Steps 1 to 8 of the run; false when it ends without results. The filter is the run's copy.
bool readQuery(const KString& query, bool readFields, PatternRun& run, access::ExternFilter& filter) {
    const QueryTerms terms(query);
    for (const auto& [key, value] : terms.options.entries()) {
        if (isReservedOptionKey(key)) continue;
        const char* type = base::internNameType(key, false);
        if (type == nullptr || (*base::NameTypeEntry::get(type))->totalTables == 0) return false;
        run.restrictions.emplace_back(type, NamePattern(value, true, kPatternFlags));
    }
    for (const QueryTerms::Group& group : terms.groups) {
        for (const KString& word : group) run.restrictions.emplace_back(nullptr, NamePattern(word, true, kPatternFlags));
    }
    KString value;
    if (terms.options.getString("free-text-fields", value) && !value.empty()) {
        run.freeTextOnly = true;
        base::NameTypeEntry::clearAllQueryMarks();
        for (const KString& item : listItems(value)) {
            const char* type = base::internNameType(item, false);
            if (type != nullptr) (*base::NameTypeEntry::get(type))->queryMark = 1;
        }
    }
    if (readFields && terms.options.getString("address-fields", value) && !value.empty()) {
        run.hasFieldSet = true;
        for (const KString& item : listItems(value)) {
            const std::uint32_t slot = AddressFieldNames::slotOfFieldName(item);
            if (slot < ADDRESS_SLOT_COUNT) run.fieldSet |= 1u << slot;
        }
    }
    if (terms.options.getString("ftypes", value) && !value.empty()) filter.addTypeCodes(value);
    if (terms.options.getString("track", value) && !value.empty()) {
        double radius = 0.0;
        KVector<access::Position> points;
        if (!parseTrackOption(terms.options, radius, points)) return false;
        addRegionTo(filter, access::TrackRegion(radius, points));
    }
    run.ordered = parseDistanceOrder(terms.options, run.reference, run.distance);
    return true;
}

// The element access of the two strategies: all kinds with the full filling, or points only.
struct ElementsOfAllKinds {
    access::CombinedSearch search;

    void begin(const access::Database& db, const access::ExternFilter& filter, const PatternRun& run) {
        if (run.ordered) {
            search.beginOrderedByDistance(db, filter, run.reference, run.distance, 0);
        } else {
            search.beginWithState(db, filter);
        }
    }
    bool atEnd() const { return search.currentKind == access::CombinedSearch::kDone; }
    void advance() { search.next(); }
    std::uint32_t mapIndex() { return search.currentElementId().mapIndex(); }
    access::NameRecordList& names() {
        search.collectNames();
        return search.names;
    }
    void fill(Address& address, const access::Database& db, const PatternRun& run, const ProviderKeys& keys) {
        access::NameRecordList& list = names();
        address.position = search.currentPosition();
        addNameFields(address, list);
        fillSight(address, list);
        const char* code = search.currentTypeCode();
        address.extraFields[KString("ftypes")] = code != nullptr ? code : "(null)";
        fillAddressFromNameList(address, list, mapIndex(), db);
        addProviderFields(address, keys, mapIndex());
        if (!run.hasFieldSet) return;
        FuzzySearch::completeFromNearestStreet(address, db, true);
        FuzzySearch::completeAddress(address, db);
        for (std::uint32_t s = 0; s < ADDRESS_SLOT_COUNT; ++s) {
            if ((run.fieldSet & (1u << s)) == 0) address.slotValues[s].clear();
        }
    }
    void finish() {}
};

struct PointsOnly {
    access::PointSearch search;

    void begin(const access::Database& db, const access::ExternFilter& filter, const PatternRun& run) {
        if (run.ordered) {
            search.beginOrderedByDistance(db, filter, run.reference, run.distance, 0);
        } else {
            search.begin(db, filter);
        }
    }
    bool atEnd() const { return search.isAtEnd(); }
    void advance() { search.next(); }
    std::uint32_t mapIndex() const { return search.cursor.mapIndex; }
    access::NameRecordList& names() { return search.currentNames(); }
    void fill(Address& address, const access::Database&, const PatternRun&, const ProviderKeys& keys) {
        address.position = search.cursor.start;
        addNameFields(address, names());
        addProviderFields(address, keys, mapIndex());
    }
    void finish() {
        if (search.isAtEnd()) search.cursor.releaseTile();
    }
};

template <typename Elements>
std::int32_t runPatternSearch(Geocoder& geocoder, bool readFields) {
    SearchConfig& config = *geocoder.config;
    if (config.database == nullptr) return geocoder.finishResults();
    const access::Database& db = *config.database;
    sightTypes();
    PatternRun run;
    access::ExternFilter filter(config.filter);
    if (!readQuery(geocoder.query, readFields, run, filter)) return geocoder.finishResults();
    // The restrictions are complete: the map test may point at them from here on.
    const NameFilter mapTest(&run.restrictions, run.freeTextOnly);
    filter.mapPredicate = &mapTest;
    filter.advanceTime();
    const ProviderKeys keys;
    Elements elements;
    elements.begin(db, filter, run);
    Address address;
    Geocoder::Results& results = *geocoder.results;
    for (; !elements.atEnd(); elements.advance()) {
        if (reachesMaxNum(static_cast<std::uint32_t>(results.size()), config.maxNum)) break;
        if (!namesPass(run.restrictions, run.freeTextOnly, elements.names())) continue;
        address.clear();
        elements.fill(address, db, run, keys);
        results.push_back(address);
    }
    elements.finish();
    return geocoder.finishResults();
}

}  // namespace

std::string_view reservedOptionKeys() {
    return "|max-num|limit|auto|strategy|index|sphere|circle|bbox|order|track|ftypes|more|free-text-fields|address-fields|";
}

bool isReservedOptionKey(std::string_view key) {
    KString bounded("|");
    bounded.append(key);
    bounded.push_back('|');
    return reservedOptionKeys().find(std::string_view(bounded)) != std::string_view::npos;
}

void fillAddressFromElementNames(Address& address, access::CombinedSearch& search, const access::Database& database) {
    if (search.currentKind == access::CombinedSearch::kDone) return;
    search.collectNames();
    fillAddressFromNameList(address, search.names, search.currentElementId().mapIndex(), database);
}

std::int32_t Geocoder::searchGrep() { return runPatternSearch<ElementsOfAllKinds>(*this, true); }
std::int32_t Geocoder::searchBrudix() { return runPatternSearch<PointsOnly>(*this, false); }

}  // namespace com::kest::quor::geo
