#include "engine/geo/SettlementPass.h"


#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/access/AreaFeatureRegion.h"
#include "engine/access/Database.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/base/NamedPools.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/AddressFromNames.h"
#include "engine/geo/CompletionSteps.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/MatchScoring.h"
#include "engine/geo/PhraseSearch.h"
#include "engine/geo/QueryMemo.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/SearchPositioning.h"
#include "engine/geo/WeightedScore.h"

namespace com::kest::quor::geo {

using access::ElementId;
using access::Position;
using access::RegionPtr;
using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

// The settlement class of a point's type code by pointer identity; null when no row has it.
const SettlementClass* classOf(const char* typeCode) {
    if (typeCode == nullptr) return nullptr;
    for (const SettlementClass& c : FuzzySearch::settlementClasses()) {
        if (c.typeCode == typeCode) return &c;
    }
    return nullptr;
}

// The first area of the filter at the position, its name of the type in out; the search stays on
// the area. False, out empty, without an area or such a name.
bool firstAreaAt(access::PolygonSearch& search, const access::ExternFilter& filter, const access::Database& database,
                 const Position& position, const char* nameType, KString& out) {
    out.clear();
    search.beginOrderedByDistance(database, filter, position, 0.0, 0);
    if (search.valid == 0 || !search.hasElement()) return false;
    return search.getNameOfTypeText(nameType, out);
}

// Both process-wide area searches end without a current element, however the build ends.
struct AreaSearchRelease {
    ~AreaSearchRelease() {
        FuzzySearch::municipalityAreaSearch().stop();
        FuzzySearch::builtUpAreaSearch().stop();
    }
};

std::uint32_t population(access::PointSearch& point, const SettlementClass& cls) {
    const char* type = base::internNameType("Bevoelkerung", 0, false);
    // A text that is not wholly a number leaves value alone: the class size then stands.
    std::int32_t value = cls.size;
    if (access::NameRecord* name = findNameOfType(point, type, true)) name->toInteger(value);
    return static_cast<std::uint32_t>(value);
}

}  // namespace

void fillAddressFromAreaNames(Address& address, access::PolygonSearch& area, const access::Database& database) {
    if (!area.hasElement()) return;
    fillAddressFromNameList(address, area.currentNames(), area.cursor.mapIndex, database);
}

void fillAddressFromEdgeNames(Address& address, access::MultiPolylineSearch& road, const access::Database& database) {
    if (!road.hasElement()) return;
    fillAddressFromNameList(address, road.currentNames(), road.cursor.mapIndex, database);
}

void SettlementPass::reset() {
    names.clear();
    elements.clear();
}

bool SettlementPass::run(SearchConfig& runConfig, const RegionPtr& searchRegion, const Tokenizer& runTokenizer,
                         bool all) {
    names.clear();
    elements.clear();
    config = &runConfig;
    runRegion = searchRegion ? searchRegion : access::DummyRegion::shared();
    tokenizer = &runTokenizer;
    listAll = all;
    if (!findNames() || !collectElements()) {
        reset();
        return false;
    }
    buildHits();
    reset();
    return !hits.empty();
}

bool SettlementPass::findNames() {
    const QueryMemo::NameSearchScope shared;
    const std::int32_t limit = listAll ? scaledMaxNum(config->maxNum, 3) : 500;
    access::NameRecordList found;
    const auto cityOrDistrict = [](const QueryPhrase& p) { return p.classes.test(kSlotCity) || p.classes.test(kSlotDistrict); };
    searchPhrases(*tokenizer, cityOrDistrict, 3, [&](std::uint32_t i, const QueryPhrase& phrase, const KString& variant) {
        found.clear();
        const std::uint32_t n = searchPhraseInNameIndex(found, *config, "Stadtname", phrase, runRegion.get(), 3, 2, limit);
        if (n >= 500 && !listAll) return n;
        const auto phraseLength = static_cast<std::int64_t>(phrase.text.size());
        for (std::uint32_t k = 0; k < found.size(); ++k) {
            access::NameRecord& name = found[k];
            if (!name.resolve()) continue;
            std::int64_t extra = static_cast<std::int64_t>(namePrefixKey(name.text).size()) - phraseLength;
            if (extra < 0) extra = 0;
            if (!listAll && extra > 3) continue;
            const std::int64_t penalty =
                (extra + 10) * 10 - base::similarityPercent(name.foldedText(), variant, false, 0xFFFFFFFFu);
            const auto stored = static_cast<std::uint32_t>(penalty);
            if (!listAll && stored > 40) continue;
            access::NameRecord& kept = names.push_back(name);
            kept.extra = stored;
            kept.extraWord = i;
        }
        return n;
    });
    sortNameRecordsByPenalty(names);
    return names.size() > 0;
}

bool SettlementPass::collectElements() {
    KVector<ElementId> ids;
    for (std::uint32_t k = 0; k < names.size(); ++k) {
        ids.clear();
        appendNameElements(names[k], ids);
        for (const ElementId& id : ids) elements.push_back(NamedElement{id, k});
    }
    const access::ElementIdLess less;
    std::sort(elements.begin(), elements.end(), [&](const NamedElement& a, const NamedElement& b) { return less(a.id, b.id); });
    const auto last = std::unique(elements.begin(), elements.end(), [](const NamedElement& a, const NamedElement& b) {
        return a.id.mapIndex() == b.id.mapIndex() && a.id.number == b.id.number;
    });
    elements.erase(last, elements.end());
    const std::int32_t cut = scaledMaxNum(config->maxNum, 3);
    if (listAll && cut >= 0 && elements.size() > static_cast<std::size_t>(cut)) elements.resize(static_cast<std::size_t>(cut));
    return !elements.empty();
}

void SettlementPass::buildHits() {
    const AreaSearchRelease release;
    access::Database& database = *config->database;
    access::PointSearch& point = database.pointSearch;
    access::PolygonSearch& municipality = FuzzySearch::municipalityAreaSearch();
    access::PolygonSearch& builtUp = FuzzySearch::builtUpAreaSearch();
    const char* cityName = nameTypeCityName();
    for (const NamedElement& e : elements) {
        if (seekPointElement(database, e.id, point).isAtEnd()) continue;
        KString s;
        if (!point.getNameOfType(cityName, s)) continue;
        const Position at = point.cursor.start;
        if (!runRegion->contains(at)) continue;
        const SettlementClass* cls = classOf(point.cursor.typeCode());
        if (cls == nullptr) continue;

        auto hit = std::make_unique<SettlementHit>();
        hit->position = at;
        hit->address.position = at;
        fillAddressFromNames(hit->address, point, database);
        hit->score = 1.0;
        hit->isArea = true;
        hit->slot = cls->slot;
        hit->population = population(point, *cls);

        KString g;
        KString b;
        firstAreaAt(municipality, FuzzySearch::municipalityAreaFilter(), database, at, "Gemeinde", g);
        firstAreaAt(builtUp, FuzzySearch::builtUpAreaFilter(), database, at, "Stadtname", b);
        if (!g.empty() && g == s) {
            hit->region = std::make_shared<access::AreaFeatureRegion>(municipality);
            fillAddressFromAreaNames(hit->address, municipality, database);
        } else if (!b.empty() && b == s) {
            hit->region = std::make_shared<access::AreaFeatureRegion>(builtUp);
            fillAddressFromAreaNames(hit->address, builtUp, database);
        } else if (!b.empty() && b == g) {
            hit->region = std::make_shared<access::AreaFeatureRegion>(builtUp);
            hit->address.slotValues[kSlotCity] = g;
            hit->address.slotValues[kSlotDistrict] = s;
            hit->radius = cls->radius;
            hit->isArea = false;
        } else {
            hit->radius = cls->radius;
            hit->region = std::make_shared<access::SphereRegion>(at, cls->radius);
            hit->isArea = false;
            if (cls->slot == static_cast<std::int32_t>(kSlotCity)) {
                hit->address.slotValues[kSlotCity] = s;
                hit->address.slotValues[kSlotDistrict].clear();
            }
        }

        access::NameRecord& name = names[e.nameIndex];
        if (name.extraWord < tokenizer->phrases.size()) hit->phrase = tokenizer->phrases[name.extraWord];
        hit->text = name.text;
        hit->folded = name.foldedText();
        hit->score = ((100 - static_cast<std::int32_t>(name.extra)) * hit->score) * 0.01;
        hits.push_back(std::move(hit));
    }
}

RegionPtr SettlementPass::region() const {
    if (hits.empty()) return access::DummyRegion::shared();
    if (hits.size() == 1) return hits.front()->region;
    auto all = std::make_shared<access::UnionRegion>();
    for (const auto& h : hits) all->add(h->region);
    return all;
}

bool SettlementPass::matchResult(Address& result, SlotAssignment& assignment) const {
    if (hits.empty()) return true;
    const bool inCity = matchSlot(result, assignment, kSlotCity);
    const bool inDistrict = matchSlot(result, assignment, kSlotDistrict);
    return inCity && inDistrict;
}

bool SettlementPass::matchSlot(Address& result, SlotAssignment& assignment, std::uint32_t slot) const {
    const Position p = result.position;
    const SettlementHit* best = nullptr;
    WeightedScore bestScore;
    bool elsewhere = false;  // the best hit's settlement does not dominate p, another one does
    // The settlement points around p by their weights, the same for every hit: searched once, on
    // the first hit that asks (for every hit again under a memo budget of 0, as tests compare).
    struct Around {
        KVector<std::pair<Position, double>> points;
        double sum = 0.0;
        KString dominating;
    };
    std::optional<Around> around;
    const auto pointsAround = [&]() -> const Around& {
        if (around && QueryMemo::budget() != 0) return *around;
        around.emplace();
        access::PoiFilter& filter =
            slot == kSlotCity ? FuzzySearch::citySettlementFilter() : FuzzySearch::districtSettlementFilter();
        filter.setRegion(access::SphereRegion(p, FuzzySearch::maxSettlementRadius()));
        access::PointSearch points;
        double bestWeight = 0.0;
        for (points.begin(*config->database, filter); points.valid != 0; points.next()) {
            const double d = completion::metresBetween(points.cursor.start, p);
            const double r = FuzzySearch::settlementRadius(points.cursor.typeCode());
            if (d >= r) continue;
            const double w = (r - d) / r;
            around->sum += w;
            around->points.push_back({points.cursor.start, w});
            if (w > bestWeight) {
                bestWeight = w;
                around->dominating.clear();
                points.getNameOfType(nameTypeCityName(), around->dominating);
            }
        }
        points.stop();
        return *around;
    };
    for (const auto& owned : hits) {
        const SettlementHit& h = *owned;
        if (h.slot != static_cast<std::int32_t>(slot)) continue;
        if (h.address.slotValues[kSlotCity].empty() && h.address.slotValues[kSlotDistrict].empty()) continue;
        if (!h.region || !h.region->contains(p)) continue;
        WeightedScore s;
        s.addRamp(h.score, 0.0, 1.0, 10.0, false);
        s.addRamp(static_cast<std::uint32_t>(settlementSizeBits(std::int64_t{h.population})), 0u, 25u, 2.0, false);
        const KString& own = h.address.slotValues[slot];
        if (!h.isArea && h.position != p) {
            const Around& a = pointsAround();
            const double sum = a.sum;
            const KString& dominating = a.dominating;
            double ownWeight = 0.0;
            for (const auto& [at, w] : a.points) {
                if (at == h.position) ownWeight = w;
            }
            const double share = sum == 0.0 ? 0.0 : ownWeight / sum;
            const double diameter = 2.0 * h.radius;
            const double f = ((diameter - completion::metresBetween(h.position, p)) / diameter) * share;
            s.addRamp(f, 0.0, 1.0, 10.0, false);
            if (s.mean > bestScore.mean) {
                elsewhere = false;
                if (f > 0.5) {
                    result.slotValues[slot] = own;
                } else if (dominating.empty() || dominating == own) {
                    result.slotValues[slot] = "~" + own;
                } else {
                    result.slotValues[slot] = "~" + own + "/~" + dominating;
                    elsewhere = true;
                }
            }
        } else if (s.mean > bestScore.mean) {
            result.slotValues[slot] = own;
            elsewhere = false;
        }
        if (s.mean > bestScore.mean) {
            best = &h;
            bestScore = s;
        }
    }
    if (best == nullptr) return true;
    markPhrase(assignment, best->phrase, slot);
    result.slotScores[slot].add(bestScore.mean, AddressFieldNames::slotWeight(slot));
    return !elsewhere;
}

}  // namespace com::kest::quor::geo
