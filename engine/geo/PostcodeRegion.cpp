#include "engine/geo/PostcodeRegion.h"

#include <algorithm>
#include <cmath>

#include "engine/access/AreaFeatureRegion.h"
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/IntersectionRegion.h"
#include "engine/access/PolygonSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Address.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/NameHits.h"
#include "engine/geo/PhraseSearch.h"
#include "engine/geo/QueryMemo.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/SearchPositioning.h"

namespace com::kest::quor::geo {

using access::BoundingBoxRegion;
using access::ElementId;
using access::Position;
using access::Region;
using access::RegionPtr;
using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

constexpr const char* kPostcodeAreaCode = "71011100";

KString folded(const KString& text) {
    KString out;
    base::foldText(text, out, 0xFFFFFFFFu);
    return out;
}

double metresBetween(const Position& a, const Position& b) { return std::sqrt(access::squaredDistance(a, b)); }

// The hit regions put together: the one region itself, or the union of all.
RegionPtr joined(const KVector<RegionPtr>& regions) {
    if (regions.size() == 1) return regions.front();
    auto all = std::make_shared<access::UnionRegion>();
    for (const RegionPtr& r : regions) all->add(r);
    return all;
}

RegionPtr within(const RegionPtr& outer, const KVector<RegionPtr>& regions) {
    if (regions.empty()) return outer;
    auto both = std::make_shared<access::IntersectionRegion>();
    both->add(outer);
    both->add(joined(regions));
    return both;
}

}  // namespace

std::uint32_t postcodePenalty(access::NameRecord& name, std::uint64_t keyLength) {
    const auto average = static_cast<std::uint64_t>(averageNameLength(name.table) + 0.5);
    std::uint64_t length = name.foldedText().size();
    if (length > average + 1 || length + 1 < average) length = 100;
    return length > keyLength ? static_cast<std::uint32_t>(length - keyLength) : 0u;
}

void PostcodeRegion::reset() {
    names.clear();
    elements.clear();
    runRegion = access::DummyRegion::shared();
    hits.clear();
}

bool PostcodeRegion::run(SearchConfig& runConfig, const RegionPtr& searchRegion, const Tokenizer& tokenizer) {
    config = &runConfig;
    runRegion = searchRegion ? searchRegion : access::DummyRegion::shared();
    names.clear();
    elements.clear();
    const QueryMemo::NameSearchScope shared;
    for (const QueryPhrase& p : tokenizer.phrases) {
        searchPhrase(p);
        names.clear();
        elements.clear();
    }
    phrase = nullptr;
    return !hits.empty();
}

bool PostcodeRegion::searchPhrase(const QueryPhrase& current) {
    if (!current.classes.test(kSlotZip) || config == nullptr) return false;
    phrase = &current;
    firstNewHit = static_cast<std::uint32_t>(hits.size());
    if (!findNames() || !collectElements()) return false;
    addAreaHits();
    addClusterHits();
    return hits.size() > firstNewHit;
}

bool PostcodeRegion::findNames() {
    names.clear();
    if (phrase == nullptr || phraseVariantZero(*phrase).size() > 10) return false;
    searchPhraseInNameIndex(names, *config, "Postleitzahl", *phrase, runRegion.get(), 3, 0, 100);
    if (names.size() == 0) return false;
    const std::uint64_t keyLength = namePrefixKey(phrase->text).size();
    for (std::uint32_t i = 0; i < names.size(); ++i) names[i].extra = postcodePenalty(names[i], keyLength);
    sortNameRecordsByPenalty(names);
    std::uint32_t kept = 0;
    while (kept < names.size() && kept < 40 && names[kept].extra == 0) ++kept;
    names.resize(kept);
    return kept > 0;
}

bool PostcodeRegion::collectElements() {
    const std::size_t wanted = phraseVariantZero(*phrase).size();
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        access::NameRecord& name = names[i];
        if (!name.resolve() || name.foldedText().size() != wanted) continue;
        appendNameElements(name, elements);
    }
    std::sort(elements.begin(), elements.end(), access::ElementIdLess{});
    return !elements.empty();
}

bool PostcodeRegion::addAreaHits() {
    access::ExternFilter filter;
    filter.addTypeCodeOrGroup(kPostcodeAreaCode, 0.0);
    if (runRegion && runRegion->kind() != Region::kDummy) filter.setRegion(*runRegion);
    access::PolygonSearch search;
    setElementList(search.cursor.state(), elements);
    // The walk runs over a copy: areas found are erased from elements as it goes.
    bool made = false;
    for (search.begin(*config->database, filter); search.valid != 0; search.next()) {
        if (!search.hasElement()) continue;
        KString text;
        if (search.getNameOfType(nameTypePostcode(), text)) {
            auto hit = std::make_unique<PostcodeHit>();
            hit->region = std::make_shared<access::AreaFeatureRegion>(search);
            hit->phrase = *phrase;
            hit->text = text;
            hit->folded = folded(text);
            const BoundingBoxRegion box = search.boundingBox();
            hit->centre = box.center();
            hit->radius = metresBetween(hit->centre, box.max());
            hit->isArea = 1;
            hits.push_back(std::move(hit));
            made = true;
        }
        const ElementId id{0, search.cursor.current, search.cursor.mapIndex};
        const auto at = std::lower_bound(elements.begin(), elements.end(), id, access::ElementIdLess{});
        // Only the area's own entry goes; an id the list lacks erases nothing.
        if (at != elements.end() && at->mapIndex() == id.mapIndex() && at->number == id.number) elements.erase(at);
    }
    search.cursor.releaseTile();
    return made;
}

bool PostcodeRegion::addClusterHits() {
    if (elements.empty()) return false;
    KString text;
    KVector<Position> positions;
    collectPostcodePositions(*config->database, elements, text, positions);
    if (hits.size() > firstNewHit) {
        KVector<Position> outside;
        for (const Position& p : positions) {
            for (std::size_t h = firstNewHit; h < hits.size(); ++h) {
                if (hits[h]->isArea != 0 && !hits[h]->region->contains(p)) outside.push_back(p);
            }
        }
        positions.swap(outside);
    }
    const KVector<BoundingBoxRegion> clusters = clusterPositions(positions);
    const KString foldedText = folded(text);
    for (const BoundingBoxRegion& cluster : clusters) {
        auto hit = std::make_unique<PostcodeHit>();
        hit->centre = cluster.center();
        hit->radius = clusterRadius(cluster);
        hit->region = std::make_shared<access::SphereRegion>(hit->centre, hit->radius);
        hit->phrase = *phrase;
        hit->text = text;
        hit->folded = foldedText;
        hit->isArea = 0;
        hits.push_back(std::move(hit));
    }
    return !clusters.empty();
}

RegionPtr PostcodeRegion::region() const {
    KVector<RegionPtr> regions;
    for (const auto& hit : hits) regions.push_back(hit->region);
    if (!runRegion || runRegion->kind() == Region::kDummy) {
        return regions.empty() ? access::DummyRegion::shared() : joined(regions);
    }
    return within(runRegion, regions);
}

RegionPtr PostcodeRegion::widenedRegion() const {
    KVector<RegionPtr> regions;
    for (const auto& hit : hits) {
        if (hit->region->kind() == Region::kAreaFeature) {
            regions.push_back(std::make_shared<BoundingBoxRegion>(hit->region->boundingBox().expanded(15000.0)));
        } else {
            regions.push_back(hit->region);
        }
    }
    if (!runRegion || runRegion->kind() == Region::kDummy) {
        return regions.empty() ? access::DummyRegion::shared() : joined(regions);
    }
    RegionPtr outer = runRegion->clone();
    if (outer->kind() == Region::kBoundingBox || outer->kind() == Region::kSphereOrCross) {
        outer = std::make_shared<BoundingBoxRegion>(outer->boundingBox().expanded(15000.0));
    }
    return within(outer, regions);
}

}  // namespace com::kest::quor::geo
