#include "engine/geo/StreetPass.h"

#include <algorithm>
#include <cmath>

#include "engine/access/Database.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/NameIndexSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/PhraseSearch.h"
#include "engine/geo/QueryMemo.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/SettlementPass.h"
#include "engine/routing/WordPairLess.h"

namespace com::kest::quor::geo {

using access::BoundingBoxRegion;
using access::ElementId;
using access::Position;
using access::RegionPtr;
using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

constexpr double kMergeDistance = 3000.0;  // metres

bool longNamesAllowed(std::int32_t strategy) { return strategy == Auto || strategy == Grep || strategy == Brudix; }

bool startsWithDigit(const KString& s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

bool hasHouseNumber(const StreetHit& h) { return !h.address.slotValues[kSlotHouseNumber].empty(); }

}  // namespace

bool roadTouchesRegion(access::MultiPolylineSearch& road, const access::Region& region) {
    const std::int32_t kind = region.kind();
    if (kind == access::Region::kDummy || kind == access::Region::kBoundingBox) return true;
    Position previous = road.cursor.start;
    if (region.contains(previous)) return true;
    for (access::EdgePointIterator& it = road.pointIterator(0.0); it.valid != 0; it.advance()) {
        const Position q = it.position;
        if (region.contains(q) || region.contains(access::midpoint(previous, q))) return true;
        previous = q;
    }
    return false;
}

void StreetPass::reset() {
    config = nullptr;
    names.clear();
    elements.clear();
}

bool StreetPass::run(SearchConfig& runConfig, const RegionPtr& searchRegion, const Tokenizer& runTokenizer,
                     bool restrict) {
    reset();
    config = &runConfig;
    runRegion = searchRegion ? searchRegion : access::DummyRegion::shared();
    tokenizer = &runTokenizer;
    restrictToRegion = restrict;
    if (!findNames() || !collectElements() || !buildHits()) {
        reset();
        return false;
    }
    mergeHits();
    reset();
    return !hits.empty();
}

bool StreetPass::findNames() {
    const QueryMemo::NameSearchScope shared;
    const KString options = buildNameIndexOptions("Strassenname", "", 500);
    access::NameRecordList found;
    const auto street = [](const QueryPhrase& p) { return p.classes.test(kSlotStreet); };
    searchPhrases(*tokenizer, street, 2, [&](std::uint32_t i, const QueryPhrase& phrase, const KString& variant) {
        if (variant.size() == 2) {
            // Two bytes only when a name is exactly that; variant 0 holds letters and digits only.
            const KString exact = "^" + variant + "$<p1~0>";
            found.clear();
            access::searchNameIndex(config->database, exact, options.c_str(), found, runRegion.get());
            if (found.size() == 0) return 0u;
        }
        found.clear();
        const std::uint32_t n = searchPhraseInNameIndex(found, *config, "Strassenname", phrase, runRegion.get(), 3, 2, 500);
        if (n > 0 && n < 500) keepFoundNames(found, variant, i, longNamesAllowed(config->strategy), names);
        return n;
    });
    return sortAndCutNames(names);
}

bool StreetPass::collectElements() {
    return collectNamedElements(*config->database, *runRegion, restrictToRegion, names, elements);
}

bool StreetPass::buildHits() {
    KVector<KString> houseNumbers;
    for (const QueryPhrase& p : tokenizer->phrases) {
        const KString& variant = phraseVariantZero(p);
        if (p.classes.test(kSlotHouseNumber) && variant.size() <= 7 && startsWithDigit(variant)) {
            houseNumbers.push_back(variant);
        }
    }
    access::Database& database = *config->database;
    access::MultiPolylineSearch& road = database.multiPolylineSearch;
    for (const NamedElement& e : elements) {
        database.loadFeatureById(e.id, road);
        if (!road.hasElement()) continue;
        KString street;
        if (!road.getNameOfType(nameTypeStreetName(), street)) continue;
        const BoundingBoxRegion box = road.boundingBox();
        if (!runRegion->intersects(box)) continue;
        if (!roadTouchesRegion(road, *runRegion)) continue;

        auto hit = std::make_unique<StreetHit>();
        hit->box = box;
        hit->element = road.queueId();
        fillAddressFromEdgeNames(hit->address, road, database);
        road.midPoint(hit->address.position);
        hit->group = 0xFFFFFFFFu;
        hit->text = street;
        const access::NameRecord& name = names[e.nameIndex];
        if (name.extraWord < tokenizer->phrases.size()) hit->phrase = tokenizer->phrases[name.extraWord];
        hit->score = (100 - static_cast<std::int32_t>(name.extra)) * 0.01;
        base::foldText(street, hit->folded, 0xFFFFFFFFu);
        QueryMemo* memo = QueryMemo::active();
        for (const KString& number : houseNumbers) {
            const auto locate = [&] {
                Position found = Position::invalid;
                road.locateHouseNumber(database, number, found);
                return found;
            };
            const Position at = memo != nullptr ? memo->houseNumberAt(database, e.id, number, locate) : locate();
            if (at == Position::invalid) continue;
            hit->address.slotValues[kSlotHouseNumber] = number;
            hit->address.position = at;
        }
        hits.push_back(std::move(hit));
        if (hitsEndEarly(hits, config->maxNum)) break;
    }
    return !hits.empty();
}

void StreetPass::mergeHits() {
    const routing::WordPairLess byPosition;
    std::sort(hits.begin(), hits.end(), [&](const std::unique_ptr<StreetHit>& a, const std::unique_ptr<StreetHit>& b) {
        return byPosition(a->address.position, b->address.position);
    });
    const auto same = std::unique(hits.begin(), hits.end(), [](const std::unique_ptr<StreetHit>& a, const std::unique_ptr<StreetHit>& b) {
        return a->address.position == b->address.position;
    });
    hits.erase(same, hits.end());

    std::uint32_t group = 0;
    for (std::size_t j = 0; j < hits.size(); ++j) {
        if (hits[j]->group < group) continue;
        hits[j]->group = group;
        for (std::size_t k = j + 1; k < hits.size(); ++k) {
            if (hits[k]->folded == hits[j]->folded &&
                std::sqrt(access::squaredDistance(hits[k]->address.position, hits[j]->address.position)) < kMergeDistance) {
                hits[k]->group = group;
            }
        }
        ++group;
    }
    std::sort(hits.begin(), hits.end(), [](const std::unique_ptr<StreetHit>& a, const std::unique_ptr<StreetHit>& b) {
        if (a->group != b->group) return a->group < b->group;
        return hasHouseNumber(*a) && !hasHouseNumber(*b);
    });

    access::Database& database = *config->database;
    access::MultiPolylineSearch& road = database.multiPolylineSearch;
    KVector<std::unique_ptr<StreetHit>> merged;
    for (std::size_t begin = 0; begin < hits.size();) {
        std::size_t end = begin + 1;
        while (end < hits.size() && hits[end]->group == hits[begin]->group) ++end;
        if (hasHouseNumber(*hits[begin])) {
            for (std::size_t k = begin; k < end && hasHouseNumber(*hits[k]); ++k) merged.push_back(std::move(hits[k]));
        } else {
            BoundingBoxRegion all;
            KVector<ElementId> roads;
            for (std::size_t k = begin; k < end; ++k) {
                all.extend(hits[k]->address.position);
                all.extend(hits[k]->box);
                roads.push_back(hits[k]->element);
            }
            const Position centre = all.center();
            StreetHit& first = *hits[begin];
            access::PackedDistance nearest = 0xFFFFFFFFu;
            for (const ElementId& id : roads) {
                database.loadFeatureById(id, road);
                if (!road.hasElement()) continue;
                Position p = Position::invalid;
                const access::PackedDistance d = road.nearestPointPacked(centre, p);
                if (d >= nearest) continue;
                nearest = d;
                first.address.position = p;
                first.box = road.boundingBox();
                first.element = id;
                fillAddressFromEdgeNames(first.address, road, database);
            }
            merged.push_back(std::move(hits[begin]));
        }
        begin = end;
    }
    hits.swap(merged);
}

}  // namespace com::kest::quor::geo
