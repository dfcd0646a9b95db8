// The default strategy of the geocoder and its automatic variant: the passes, the scoring of
// their hits as results and the relaxation of the attempts.
#include <algorithm>
#include <cmath>

#include "engine/access/Database.h"
#include "engine/access/IntersectionRegion.h"
#include "engine/access/PointSearch.h"
#include "engine/base/MapGroups.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/geo/Geocoder.h"
#include "engine/geo/MatchScoring.h"
#include "engine/geo/NameHits.h"
#include "engine/geo/PoiPass.h"
#include "engine/geo/SettlementPass.h"
#include "engine/geo/StreetPass.h"

namespace com::kest::quor::geo {

using access::Position;
using com::kest::base::KString;

namespace {

constexpr double kSmallRegion = 1e11;  // square metres

double w(std::uint32_t slot) { return AddressFieldNames::slotWeight(slot); }

double metresBetween(const Position& a, const Position& b) { return std::sqrt(access::squaredDistance(a, b)); }

// The scoring of one result against the query's phrases.
class ResultScoring {
public:
    ResultScoring(Geocoder& geocoder, Address& address) : geocoder_(geocoder), address_(address), assignment_(&geocoder, &geocoder.tokenizer) {}

    SlotAssignment& assignment() { return assignment_; }

    // The phrase most like the slot's value, kept above 0.7; else the slot scores nothing.
    void matchPhrases(std::uint32_t k) {
        const KString& value = address_.slotValues[k];
        const QueryPhrase* best = nullptr;
        double bestMean = -1.0;
        QueryMemo* memo = QueryMemo::active();
        for (const QueryPhrase& p : geocoder_.tokenizer.phrases) {
            const KString& variant = phraseVariantZero(p);
            const auto similarity = [&] { return base::similarityPercent(variant, value, true, 0xFFFFFFFFu); };
            const std::int32_t percent = memo != nullptr ? memo->similarity(variant, value, similarity) : similarity();
            WeightedScore t;
            t.addRamp(static_cast<double>(percent), 0.0, 100.0, w(k), false);
            if (t.mean > bestMean) {
                bestMean = t.mean;
                best = &p;
            }
        }
        WeightedScore& score = address_.slotScores[k];
        if (best != nullptr && bestMean > 0.7) {
            score.add(bestMean, w(k));
            markPhrase(assignment_, *best, k);
        } else {
            score = WeightedScore{};
        }
    }

    // The zip from the postcode hits whose region holds the result; only a cluster hit close to
    // its centre writes the slot.
    void matchPostcodes() {
        WeightedScore best;
        const PostcodeHit* bestHit = nullptr;
        for (const auto& owned : geocoder_.postcodeRegion.hits) {
            const PostcodeHit& h = *owned;
            if (!h.region || !h.region->contains(address_.position)) continue;
            WeightedScore t;
            t.addRamp(h.score, 0.0, 1.0, 10.0, false);
            double s = t.mean;
            if (h.isArea == 0) {
                t.addRamp(metresBetween(h.centre, address_.position), 0.0, h.radius, 100.0, true);
                s = t.mean;
                if (s <= best.mean) continue;
                if (s > 0.9) address_.slotValues[kSlotZip] = h.text;
            }
            if (s > best.mean) {
                best = t;
                bestHit = &h;
            }
        }
        if (bestHit == nullptr) return;
        markPhrase(assignment_, bestHit->phrase, kSlotZip);
        address_.slotScores[kSlotZip].add(best.mean, w(kSlotZip));
    }

    // A house number the street pass located from one of the query's number phrases is that
    // phrase's: it counts whole. One found around a point of interest's position stays unclaimed,
    // and so does one in another town than the query names: there the number is not the query's
    // house, and the queried town's street must not fall behind it.
    void countHouseNumber() {
        const KString& number = address_.slotValues[kSlotHouseNumber];
        if (number.empty()) return;
        KString folded;
        base::foldText(number, folded, 0xFFFFFFFFu);
        for (const QueryPhrase& p : geocoder_.tokenizer.phrases) {
            if (p.classes.test(kSlotHouseNumber) && phraseVariantZero(p) == folded) houseNumberCounts_ = true;
        }
    }

    // Steps common to every result: the exclusivity of each slot, the whole score by coverage,
    // and the result appended.
    void finish() {
        for (std::uint32_t k = 0; k < ADDRESS_SLOT_COUNT; ++k) {
            WeightedScore& score = address_.slotScores[k];
            const double exclusivity = k == kSlotHouseNumber && houseNumberCounts_ ? 1.0 : assignment_.exclusivity(k);
            clampUnit(score.mean, exclusivity * score.mean);
        }
        if (address_.scoreMissing()) address_.computeScore();
        clampUnit(address_.score.mean, assignment_.coverage().mean * address_.score.mean);
        geocoder_.results->push_back(address_);
    }

private:
    Geocoder& geocoder_;
    Address& address_;
    SlotAssignment assignment_;
    bool houseNumberCounts_ = false;
};

void addSettlementResult(Geocoder& geocoder, const SettlementHit& hit) {
    Address a = hit.address;
    FuzzySearch::completeAddress(a, *geocoder.config->database);
    ResultScoring scoring(geocoder, a);
    for (std::uint32_t k = 0; k < ADDRESS_SLOT_COUNT; ++k) {
        if ((k == kSlotCity || k == kSlotDistrict) && a.slotValues[k] == hit.text) {
            WeightedScore& score = a.slotScores[k];
            score.addRamp(hit.score, 0.0, 1.0, 10.0, false);
            score.addRamp(static_cast<double>(settlementSizeBits(std::int64_t{hit.population})), 0.0, 25.0, 1.0, false);
            score.weight = w(k);
            markPhrase(scoring.assignment(), hit.phrase, k);
        } else if (a.slotValues[k].empty()) {
            a.slotScores[k].addRamp(0.0, 0.0, 1.0, w(k), false);
        } else {
            scoring.matchPhrases(k);
        }
    }
    scoring.finish();
}

// A street or point-of-interest hit as a result; ownSlot is the slot its own score fills.
void addHitResult(Geocoder& geocoder, const Address& own, const QueryPhrase& phrase, double hitScore,
                  std::uint32_t ownSlot, const SettlementPass& settlements) {
    Address p = own;
    ResultScoring scoring(geocoder, p);
    const bool inQueriedTown = settlements.matchResult(p, scoring.assignment());
    FuzzySearch::completeAddress(p, *geocoder.config->database);
    const bool settlementHits = !settlements.hits.empty();
    const bool postcodeHits = !geocoder.postcodeRegion.hits.empty();
    for (std::uint32_t k = 0; k < ADDRESS_SLOT_COUNT; ++k) {
        if (k == kSlotCity || k == kSlotDistrict) {
            if (!settlementHits) scoring.matchPhrases(k);
        } else if (k == kSlotZip) {
            if (postcodeHits && p.slotValues[kSlotZip].empty()) {
                scoring.matchPostcodes();
            } else {
                scoring.matchPhrases(k);
            }
        } else if (k == ownSlot) {
            p.slotScores[k].addRamp(p.slotValues[k].empty() ? 0.0 : hitScore, 0.0, 1.0, w(k), false);
            markPhrase(scoring.assignment(), phrase, k);
        } else if (k == kSlotHouseNumber) {
            p.slotScores[k].addRamp(p.slotValues[k].empty() ? 0.0 : 1.0, 0.0, 1.0, w(k), false);
            if (ownSlot == kSlotStreet && inQueriedTown) scoring.countHouseNumber();
        } else {
            scoring.matchPhrases(k);
        }
    }
    scoring.finish();
}

// Whether the expression selects at least one open map.
bool selectsAnyMap(const access::Database& database, const KString& expression) {
    base::MapSelection selection;
    if (!base::mapSelectionParse(selection, expression)) return false;
    base::MapBitSet result;
    base::mapSelectionEvaluate(base::mapGroupTable(), selection, database.openMaps(), result);
    for (const bool selected : result) {
        if (selected) return true;
    }
    return false;
}

}  // namespace

std::int32_t Geocoder::searchPrecompiledUnique() {
    results->clear();
    access::Database& database = *config->database;
    for (const Position& at : {tokenizer.position, tokenizer.alternativePosition}) {
        if (at == Position::invalid) continue;
        Address a;
        FuzzySearch::reverseGeocode(a, database, at);
        const std::uint32_t filled = Address::filledSlotCount(a);
        if (filled == 0) continue;
        if (a.scoreMissing()) a.computeScore();
        a.score.addRamp(static_cast<double>(filled), 0.0, 11.0, 1.0, false);
        results->push_back(a);
    }

    bool useSelection = true;
    bool usePostcodes = true;
    bool selectionDropped = false;
    bool selectionActive = false;
    // Each relaxation turns one flag off for good: three attempts at most.
    for (int attempt = 0; attempt < 3 && results->empty(); ++attempt) {
        const bool selectionOn = useSelection;
        const bool postcodesOn = usePostcodes;
        bool selectionMade = false;
        bool postcodesFound = false;
        if (selectionOn) {
            selectionMade = selectCountryStateMaps();
            selectionActive = selectionMade;
        }
        postcodeRegion.reset();
        if (postcodesOn) postcodesFound = postcodeRegion.run(*config, config->filter.region, tokenizer);

        SettlementPass settlements;
        settlements.run(*config, postcodeRegion.widenedRegion(), tokenizer, false);
        if (!config->hasCategories) {
            for (const auto& hit : settlements.hits) addSettlementResult(*this, *hit);
        }

        auto searchRegion = std::make_shared<access::IntersectionRegion>();
        searchRegion->add(postcodeRegion.region());
        searchRegion->add(settlements.region());
        const bool restrict =
            !postcodeRegion.hits.empty() || !settlements.hits.empty() || searchRegion->area() < kSmallRegion;

        StreetPass streets;
        streets.run(*config, searchRegion, tokenizer, restrict);
        if (!config->hasCategories) {
            for (const auto& hit : streets.hits) addHitResult(*this, hit->address, hit->phrase, hit->score, kSlotStreet, settlements);
        }

        const bool poiRestrict =
            restrict || (tokenizer.phrases.size() == 1 && tokenizer.phrases.front().classes.test(kSlotSight));
        PoiPass pois;
        pois.run(*config, searchRegion, tokenizer, poiRestrict);
        // For the rest of the process: nothing sets them back.
        AddressFieldNames::slotWeights()[kSlotCity] = 1.2;
        AddressFieldNames::slotWeights()[kSlotDistrict] = 1.2;
        for (const auto& hit : pois.hits) addHitResult(*this, hit->address, hit->phrase, hit->score, kSlotSight, settlements);

        if (!config->hasCategories && results->empty() && !postcodeRegion.hits.empty() && settlements.hits.empty() &&
            streets.hits.empty() && pois.hits.empty()) {
            for (const auto& hit : postcodeRegion.hits) addPostcodeResults(*hit);
        }
        if (!results->empty()) break;

        if (selectionMade && selectionOn) {
            database.selectMaps("");
            selectionActive = false;
            useSelection = false;
            selectionDropped = true;
        } else if (postcodesFound && postcodesOn) {
            usePostcodes = false;
            useSelection = !selectionDropped;
        } else {
            break;
        }
    }
    if (selectionActive) database.selectMaps("");
    return finishResults();
}

bool Geocoder::selectCountryStateMaps() {
    access::Database& database = *config->database;
    KString selection;
    com::kest::base::KVector<std::uint32_t> selectedStarts;
    for (const QueryPhrase& p : tokenizer.phrases) {
        if (!p.classes.test(kSlotCountry) && !p.classes.test(kSlotState)) continue;
        // Variant 0 is folded to letters and digits, so it adds no selection syntax.
        const KString& variant = phraseVariantZero(p);
        if (variant.size() <= 4) continue;
        if (std::find(selectedStarts.begin(), selectedStarts.end(), p.first) != selectedStarts.end()) continue;
        QueryMemo* shared = QueryMemo::active();
        for (const char* key : {"^country=", "^state="}) {
            const KString expression = key + variant + "$<p0~0>";
            const auto selects = [&] { return selectsAnyMap(database, expression); };
            if (!(shared != nullptr ? shared->selects(expression, selects) : selects())) continue;
            if (!selection.empty()) selection += "|";
            selection += expression;
            selectedStarts.push_back(p.first);
            break;
        }
    }
    database.selectMaps(selection);
    return !selection.empty();
}

void Geocoder::addPostcodeResults(const PostcodeHit& hit) {
    const access::Database& database = *config->database;
    bool appended = false;
    if (hit.isArea != 0 && hit.region) {
        access::PoiFilter filter = FuzzySearch::settlementFilter();
        filter.setRegion(*hit.region);
        const double extent = metresBetween(hit.centre, hit.region->boundingBox().min());
        access::PointSearch points;
        KString name;
        for (points.begin(database, filter); points.valid != 0; points.next()) {
            if (!points.getNameOfType(nameTypeCityName(), name)) continue;
            Address a;
            a.slotValues[kSlotZip] = hit.text;
            a.position = points.cursor.start;
            FuzzySearch::completeAddress(a, database);
            if (a.slotValues[kSlotZip] != hit.text) continue;
            WeightedScore& zip = a.slotScores[kSlotZip];
            zip.addRamp(0.5, 0.0, 0.1, 5.0, false);
            zip.addRamp(static_cast<double>(settlementSizeBits(FuzzySearch::settlementSize(points.cursor.typeCode()))), 0.0,
                        25.0, 10.0, false);
            zip.addRamp(metresBetween(a.position, hit.centre), 0.0, extent, 10.0, true);
            results->push_back(a);
            appended = true;
        }
        points.stop();
    }
    if (appended) return;
    Address a;
    a.slotValues[kSlotZip] = hit.text;
    a.position = hit.centre;
    a.slotScores[kSlotZip].addRamp(0.5, 0.0, 0.1, 1.0, false);
    if (hit.isArea != 0) FuzzySearch::completeAddress(a, database);
    results->push_back(a);
}

std::int32_t Geocoder::searchAuto() {
    searchPrecompiledUnique();
    selectCountryStateMaps();
    if (!reachesMaxNum(static_cast<std::uint32_t>(results->size()), config->maxNum) &&
        (!tokenizer.claimedClasses.test(kSlotCity) || tokenizer.phrases.size() == 1)) {
        searchSettlements();
    }
    Results& r = *results;
    sortAddressesNear(r.data(), r.data() + r.size(), Position::invalid);
    // Neighbours of exactly one position keep the first.
    r.erase(std::unique(r.begin(), r.end(), [](const Address& a, const Address& b) { return a.position == b.position; }),
            r.end());
    return finishResults();
}

std::int32_t Geocoder::searchSettlements() {
    if (config->hasCategories) return finishResults();
    SettlementPass settlements;
    settlements.run(*config, postcodeRegion.widenedRegion(), tokenizer, true);
    for (const auto& hit : settlements.hits) addSettlementResult(*this, *hit);
    return finishResults();
}

}  // namespace com::kest::quor::geo
