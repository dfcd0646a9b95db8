#include "engine/geo/PoiPass.h"

#include <algorithm>
#include <functional>

#include "engine/access/Database.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/AddressFromNames.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/PhraseSearch.h"
#include "engine/geo/QueryMemo.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/SearchPositioning.h"
#include "engine/geo/SettlementPass.h"

namespace com::kest::quor::geo {

using access::Position;
using access::RegionPtr;
using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

constexpr const char* kPoiNameTypes = "Gebaeude,Sehenswuerdigkeit,Bahnhofname,Name";
// Stations are named as points only.
constexpr const char* kPointNameOrder[] = {"Gebaeude", "Bahnhofname", "Sehenswuerdigkeit", "Name"};
constexpr const char* kAreaNameOrder[] = {"Gebaeude", "Name", "Sehenswuerdigkeit"};

template <typename Search, std::size_t N>
bool firstNameOf(Search& search, const char* const (&order)[N], KString& out) {
    for (const char* type : order) {
        if (search.getNameOfTypeText(type, out)) return true;
    }
    return false;
}

}  // namespace

bool categoryAccepts(const SearchConfig& config, const char* typeCode) {
    if (!config.hasCategories) return true;
    return std::binary_search(config.categories.begin(), config.categories.end(), typeCode, std::less<const char*>());
}

void PoiPass::reset() {
    config = nullptr;
    names.clear();
    elements.clear();
}

bool PoiPass::run(SearchConfig& runConfig, const RegionPtr& searchRegion, const Tokenizer& runTokenizer, bool restrict) {
    reset();
    config = &runConfig;
    runRegion = searchRegion ? searchRegion : access::DummyRegion::shared();
    tokenizer = &runTokenizer;
    restrictToRegion = restrict;
    if ((!restrictToRegion && !tokenizer->claimedClasses.test(kSlotSight)) || !findNames() || !collectElements() ||
        !buildHits()) {
        reset();
        return false;
    }
    reset();
    return !hits.empty();
}

bool PoiPass::findNames() {
    const QueryMemo::NameSearchScope shared;
    access::NameRecordList found;
    const auto sight = [](const QueryPhrase& p) { return p.classes.test(kSlotSight); };
    searchPhrases(*tokenizer, sight, 3, [&](std::uint32_t i, const QueryPhrase& phrase, const KString& variant) {
        found.clear();
        const std::uint32_t n = searchPhraseInNameIndex(found, *config, kPoiNameTypes, phrase, runRegion.get(), 3, 2, 500);
        if (n > 0 && n < 500) keepFoundNames(found, variant, i, false, names);
        return n;
    });
    return sortAndCutNames(names);
}

bool PoiPass::collectElements() {
    collectNamedElements(*config->database, *runRegion, restrictToRegion, names, elements);
    const access::ElementIdLess less;
    std::sort(elements.begin(), elements.end(), [&](const NamedElement& a, const NamedElement& b) { return less(a.id, b.id); });
    const auto last = std::unique(elements.begin(), elements.end(), [](const NamedElement& a, const NamedElement& b) {
        return a.id.mapIndex() == b.id.mapIndex() && a.id.number == b.id.number;
    });
    elements.erase(last, elements.end());
    return !elements.empty();
}

bool PoiPass::buildHits() {
    access::Database& database = *config->database;
    access::PointSearch& point = database.pointSearch;
    access::PolygonSearch area;
    for (const NamedElement& e : elements) {
        if (hitsEndEarly(hits, config->maxNum)) break;
        KString name;
        if (!seekPointElement(database, e.id, point).isAtEnd() && categoryAccepts(*config, point.cursor.typeCode()) &&
            firstNameOf(point, kPointNameOrder, name) && runRegion->contains(point.cursor.start)) {
            addPointHit(point, name, e);
            continue;
        }
        seekPolygonElement(database, e.id, area);
        if (area.hasElement() && categoryAccepts(*config, area.cursor.typeCode()) && firstNameOf(area, kAreaNameOrder, name) &&
            runRegion->contains(area.referencePoint())) {
            addAreaHit(area, name, e);
        }
    }
    area.stop();
    return !hits.empty();
}

void PoiPass::addPointHit(access::PointSearch& point, const KString& name, const NamedElement& e) {
    auto hit = std::make_unique<PoiHit>();
    hit->element = point.queueId();
    hit->address.slotValues[kSlotSight] = name;
    fillAddressFromNames(hit->address, point, *config->database);
    finishHit(std::move(hit), name, e, point.cursor.start, point.cursor.typeCode());
}

void PoiPass::addAreaHit(access::PolygonSearch& area, const KString& name, const NamedElement& e) {
    auto hit = std::make_unique<PoiHit>();
    hit->element = area.queueId();
    hit->address.slotValues[kSlotSight] = name;
    fillAddressFromAreaNames(hit->address, area, *config->database);
    finishHit(std::move(hit), name, e, area.referencePoint(), area.cursor.typeCode());
}

void PoiPass::finishHit(std::unique_ptr<PoiHit> hit, const KString& name, const NamedElement& e, const Position& at,
                        const char* typeCode) {
    FuzzySearch::reverseGeocode(hit->address, *config->database, at);
    hit->address.slotTypeCodes[kSlotSight] = typeCode;
    hit->group = -1;
    hit->text = name;
    base::foldText(name, hit->folded, 0xFFFFFFFFu);
    const access::NameRecord& record = names[e.nameIndex];
    if (record.extraWord < tokenizer->phrases.size()) hit->phrase = tokenizer->phrases[record.extraWord];
    hit->score = (100 - static_cast<std::int32_t>(record.extra)) * 0.01;
    hits.push_back(std::move(hit));
}

}  // namespace com::kest::quor::geo
