#include "engine/routing/RouteContext.h"

#include "engine/access/Database.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/ProfileNumbers.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::routing {

namespace {

using com::kest::base::KString;

std::uint32_t nextContextId() {
    static std::uint32_t count = 0;
    return ++count;
}

// The position of the first record whose band is not below r: where a record of band r goes
// and the record that applies at distance r.
template <typename List>
auto firstFrom(List& list, double r) {
    auto it = list.begin();
    while (it != list.end() && it->r < r) ++it;
    return it;
}

}  // namespace

RouteContext::RouteContext(access::Database& db)
    : id(nextContextId()), database(db), databaseStamp(currentDatabaseStamp()) {
    reset();
}

RouteContext::Stamp RouteContext::currentDatabaseStamp() const {
    return Stamp{database.id(), database.changeCounter()};
}

void RouteContext::reset() {
    ++changeCount;
    offroadRecord.v = kProfileUnset;
    offroadRecord.c = kProfileUnset;
    offroadRecord.t = 0.0;
    maxSpeed = 0.0;
    virtualSpeed = -1.0;
    smax = kProfileUnset;
    timeout = -1.0;
    alternativePenalty = 2.0;
    profileText.clear();
    costLists.clear();
}

bool RouteContext::configure(std::string_view text, bool append) {
    databaseStamp = currentDatabaseStamp();
    // Read from a copy: the stored text is rewritten while the items are applied.
    const KString cleaned = withoutProfileBlanks(text);
    if (append) {
        if (!profileText.empty() && profileText.back() != '|') profileText.push_back('|');
        profileText += cleaned;
    } else {
        reset();
        profileText = cleaned;
    }
    if (!readProfile(cleaned, *this)) {
        reset();
        return false;
    }
    rebuildFilter();
    return true;
}

void RouteContext::prepare() {
    if (currentDatabaseStamp() == databaseStamp && Stamp{id, changeCount} == ownStamp) return;
    if (profileText.empty()) profileText = defaultProfileText();
    const KString text = profileText;
    configure(text, false);
    databaseStamp = currentDatabaseStamp();
    ownStamp = Stamp{id, changeCount};
}

void RouteContext::global(ProfileGlobal key, double value) {
    switch (key) {
        case ProfileGlobal::offroad:
            offroadRecord.v = value;
            offroadRecord.c = value;
            break;
        case ProfileGlobal::smax: smax = value; break;
        case ProfileGlobal::timeout: setTimeout(value); break;
        case ProfileGlobal::virtualSpeed: setVirtual(value); break;
        case ProfileGlobal::alternativePenalty: alternativePenalty = value; break;
    }
}

void RouteContext::groupEnd(const ProfileGroup& g) {
    if (g.typeCode != nullptr && g.v >= 0.0) addTypeCodeCosts(g.typeCode, g.v, g.s, g.c, g.t, g.k, g.r, g.l, g.m, g.o, g.u);
}

void RouteContext::setVirtual(double value) {
    virtualSpeed = value;
    rewriteItem("virtual", value, value != -1.0);
}

void RouteContext::setTimeout(double value) {
    timeout = value;
    rewriteItem("timeout", value, value > 0.0);
}

void RouteContext::rewriteItem(std::string_view key, double value, bool meaningful) {
    // The item whose key it is: the word and "=" at the start of the text or after a separator,
    // never the same letters inside another item.
    std::size_t start = 0;
    for (;; ++start) {
        start = profileText.find(key.data(), start, key.size());
        if (start == KString::npos) return;
        const bool atItemStart = start == 0 || profileText[start - 1] == ',' || profileText[start - 1] == '|';
        if (atItemStart && start + key.size() < profileText.size() && profileText[start + key.size()] == '=') break;
    }
    std::size_t end = profileText.find_first_of(",|", start + key.size());
    if (end == KString::npos) end = profileText.size();
    if (meaningful) {
        KString item(key.data(), key.size());
        item.push_back('=');
        item += profileNumberText(value);
        profileText.replace(start, end - start, item);
    } else {
        profileText.erase(start, end - start);
    }
}

void RouteContext::addTypeCodeCosts(const char* typeCode, double v, double s, double c, double t, double k,
                                    double r, std::int32_t l, std::int32_t m, bool o, bool u) {
    ++changeCount;
    CostRecord record;
    record.r = r;
    record.s = s;
    record.v = v;
    record.c = c == kProfileUnset ? v : c;
    record.t = t;
    record.k = k;
    record.l = l;
    record.m = m;
    record.o = o;
    record.u = u;
    record.isMajorRoad = isMajorRoadCode(typeCode);
    record.isMotorway = isMotorwayCode(typeCode);
    const TypeCodeEntry* entry = TypeCodeEntry::existing(typeCode);
    const std::uint32_t index = entry == nullptr ? 0u : entry->lineTypeIndex;
    if (index == 0) return;
    if (costLists.size() <= index) costLists.resize(index + 1u);
    auto& list = costLists[index];
    auto at = firstFrom(list, r);
    if (at == list.end()) {
        list.push_back(record);
    } else if (at->r == r) {
        *at = record;
    } else {
        list.insert(at, record);
    }
    if (record.c > maxSpeed) maxSpeed = record.c;
}

void RouteContext::applyUr(bool flag) {
    for (auto& list : costLists) {
        for (CostRecord& record : list) {
            if (record.s != kProfileUnset) record.u = flag;
        }
    }
}

void RouteContext::rebuildFilter() {
    roadFilter.clear();
    continuationFilters.clear();
    for (std::size_t i = 0; i < costLists.size(); ++i) {
        for (const CostRecord& record : costLists[i]) {
            if (!record.isUsable()) continue;
            roadFilter.addTypeCode(base::lineTypeCodeByIndex(static_cast<std::uint32_t>(i)), 0.0);
            ensureContinuationFilter(record.l, record.r);
        }
    }
    for (std::size_t i = 0; i < costLists.size(); ++i) {
        for (const CostRecord& record : costLists[i]) {
            if (record.isUsable()) {
                addToContinuationFilters(record.l, record.r, base::lineTypeCodeByIndex(static_cast<std::uint32_t>(i)));
            }
        }
    }
    if (continuationFilters.empty()) {
        roadFilter.clear();
        roadFilter.addTypeCodeOrGroup("47110815", 0.0);
    }
}

const CostRecord& RouteContext::costRecord(std::uint32_t lineTypeIndex, double d) {
    prepare();
    if (lineTypeIndex == 0) return offroadRecord;
    // A host may set a new profile while nodes still carry line types of the old one.
    if (lineTypeIndex >= costLists.size()) return CostRecord::none();
    const auto& list = costLists[lineTypeIndex];
    if (list.empty()) return CostRecord::none();
    auto at = firstFrom(list, d);
    const CostRecord& record = at == list.end() ? list.back() : *at;
    return record.isUsable() ? record : CostRecord::none();
}

access::AdjacencySearch* RouteContext::startAdjacency(const access::Position& node, const access::ElementId& arrival,
                                                      std::uint32_t lineTypeIndex, double d) {
    // Applying the profile again replaces the continuation filters with their searches: never
    // while an expansion walks one of them.
    prepare();
    if (lineTypeIndex == 0) {
        defaultAdjacency.beginAt(database, node, arrival, false, roadFilter);
        return &defaultAdjacency;
    }
    const CostRecord& record = costRecord(lineTypeIndex, d);
    if (!record.isUsable()) return nullptr;
    ContinuationFilter* filter = findContinuationFilter(record.l, record.r);
    if (filter == nullptr) return nullptr;
    filter->search.beginAt(database, node, arrival, !record.u, *filter);
    return &filter->search;
}

ContinuationFilter& RouteContext::ensureContinuationFilter(std::int32_t level, double band) {
    if (ContinuationFilter* found = findContinuationFilter(level, band)) return *found;
    continuationFilters.push_back(std::make_unique<ContinuationFilter>(level, band));
    ContinuationFilter& filter = *continuationFilters.back();
    filter.clear();
    return filter;
}

void RouteContext::addToContinuationFilters(std::int32_t level, double band, const char* typeCode) {
    for (auto& filter : continuationFilters) {
        if (filter->band == band && static_cast<std::uint32_t>(filter->level) >= static_cast<std::uint32_t>(level)) {
            filter->addTypeCode(typeCode, 0.0);
        }
    }
}

ContinuationFilter* RouteContext::findContinuationFilter(std::int32_t level, double band) {
    for (auto& filter : continuationFilters) {
        if (filter->level == level && filter->band == band) return filter.get();
    }
    return nullptr;
}

}  // namespace com::kest::quor::routing
