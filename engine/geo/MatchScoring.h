#pragma once
// Which query phrase fills which slot of a candidate, the measures derived from it, and the two
// orders of result lists.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "base/Containers.h"
#include "engine/access/Position.h"
#include "engine/geo/Address.h"
#include "engine/geo/WeightedScore.h"

namespace com::kest::quor::geo {

class Geocoder;
class Tokenizer;
struct QueryPhrase;

class SlotAssignment {
public:
    // Every slot unfilled, one unused counter per token.
    SlotAssignment(Geocoder* geocoder, const Tokenizer* tokenizer);

    // Share of the folded query bytes in used tokens.
    WeightedScore coverage() const;
    // 0.0 for an unfilled slot; else phrase length over the uses of its tokens (1.0 without uses).
    double exclusivity(std::uint32_t slot) const;

    Geocoder* geocoder;
    const Tokenizer* tokenizer;
    com::kest::base::KVector<std::int32_t> slotPhrase;  // phrase index per slot, -1 unfilled
    com::kest::base::KVector<std::int32_t> tokenUse;    // filled slots using each token
};

// Marks the phrase for the slot: its index becomes the slot's phrase and each of its tokens is used
// once more. Only the tokenizer's tokens count, so the empty phrase marks no token.
void markPhrase(SlotAssignment& assignment, const QueryPhrase& phrase, std::uint32_t slot);

// Greater whole-score mean, each score computed first when missing.
bool addressScoreGreater(Address& a, Address& b);
// With a valid reference the nearer first; otherwise the one lower in both coordinates, and by
// score when neither dominates. Not a strict weak ordering then.
bool addressOrderNear(const access::Position& reference, Address& a, Address& b);

// Both stay within the range and end whatever the comparison answers; equal records keep no
// defined order.
void sortAddressesByScore(Address* first, Address* last);
void sortAddressesNear(Address* first, Address* last, const access::Position& reference);

// The first non-null entry; found false (and the size) when there is none.
template <typename T>
std::size_t firstNonNull(const com::kest::base::KVector<T*>& pointers, bool& found) {
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        if (pointers[i] != nullptr) {
            found = true;
            return i;
        }
    }
    found = false;
    return pointers.size();
}

// Bounds-tested access of a result list: std::out_of_range "vector" at or past the end.
template <typename Vector>
auto& resultAt(Vector& results, std::size_t i) {
    if (i >= results.size()) throw std::out_of_range("vector");
    return results[i];
}

}  // namespace com::kest::quor::geo
