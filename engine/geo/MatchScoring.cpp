#include "engine/geo/MatchScoring.h"

#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::geo {

using access::Position;
using com::kest::base::KVector;

SlotAssignment::SlotAssignment(Geocoder* geocoder_, const Tokenizer* tokenizer_)
    : geocoder(geocoder_), tokenizer(tokenizer_), slotPhrase(ADDRESS_SLOT_COUNT, -1),
      tokenUse(tokenizer_ != nullptr ? tokenizer_->tokens.size() : 0, 0) {}

void markPhrase(SlotAssignment& assignment, const QueryPhrase& phrase, std::uint32_t slot) {
    if (slot < assignment.slotPhrase.size()) assignment.slotPhrase[slot] = static_cast<std::int32_t>(phrase.index);
    for (std::uint64_t t = phrase.first; t <= phrase.last && t < assignment.tokenUse.size(); ++t) {
        ++assignment.tokenUse[static_cast<std::size_t>(t)];
    }
}

WeightedScore SlotAssignment::coverage() const {
    WeightedScore score;
    const auto& tokens = tokenizer->tokens;
    for (std::size_t i = 0; i < tokens.size() && i < tokenUse.size(); ++i) {
        score.addRamp(tokenUse[i] != 0 ? 1u : 0u, 0u, 1u, static_cast<std::uint32_t>(tokens[i].folded.size()),
                      false);
    }
    return score;
}

double SlotAssignment::exclusivity(std::uint32_t slot) const {
    const std::int32_t phraseIndex = resultAt(slotPhrase, slot);
    if (phraseIndex == -1) return 0.0;
    const QueryPhrase& phrase = resultAt(tokenizer->phrases, static_cast<std::uint32_t>(phraseIndex));
    if (phrase.last < phrase.first) return 1.0;
    const std::uint32_t n = phrase.last - phrase.first + 1;
    double sum = 0.0;
    for (std::uint32_t i = phrase.first; i <= phrase.last; ++i) sum += resultAt(tokenUse, i);
    if (sum == 0.0) return 1.0;
    return static_cast<double>(n) / sum;
}

namespace {

double computedMean(Address& a) {
    if (a.scoreMissing()) a.computeScore();
    return a.score.mean;
}

std::uint32_t distanceTo(const Position& reference, const Address& a) {
    return access::packedDistanceSqrt(access::packedDistance(reference, a.position));
}

// Bottom-up merge sort over pointers: the loops run by counts alone, so an inconsistent comparison
// can neither leave the range nor keep it from ending.
template <typename Less>
void mergeSort(Address* first, Address* last, Less less) {
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n < 2) return;
    KVector<Address*> order(n);
    KVector<Address*> merged(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = first + i;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = lo + width < n ? lo + width : n;
            const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t k = lo;
            while (i < mid && j < hi) merged[k++] = less(*order[j], *order[i]) ? order[j++] : order[i++];
            while (i < mid) merged[k++] = order[i++];
            while (j < hi) merged[k++] = order[j++];
        }
        order.swap(merged);
    }
    KVector<Address> sorted;
    sorted.reserve(n);
    for (Address* a : order) sorted.push_back(*a);
    for (std::size_t i = 0; i < n; ++i) first[i] = sorted[i];
}

}  // namespace

bool addressScoreGreater(Address& a, Address& b) { return computedMean(a) > computedMean(b); }

bool addressOrderNear(const Position& reference, Address& a, Address& b) {
    if (!(reference == Position::invalid)) return distanceTo(reference, a) < distanceTo(reference, b);
    const Position& p = a.position;
    const Position& q = b.position;
    if (p.x < q.x && p.y < q.y) return true;
    if (p.x > q.x && p.y > q.y) return false;
    return computedMean(a) > computedMean(b);
}

void sortAddressesByScore(Address* first, Address* last) { mergeSort(first, last, addressScoreGreater); }

void sortAddressesNear(Address* first, Address* last, const Position& reference) {
    mergeSort(first, last, [&reference](Address& a, Address& b) { return addressOrderNear(reference, a, b); });
}

}  // namespace com::kest::quor::geo
