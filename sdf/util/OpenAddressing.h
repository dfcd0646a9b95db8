#pragma once
// The slot walks shared by the open-addressing tables: the probe for a lookup, the probe for a
// store, the cursor of the enumerators and the home slot of a 32-bit value. Each table says how to
// read a slot's state and whether a slot holds the key; the walks never index outside 0 ..
// capacity - 1.
#include <cstdint>

namespace com::kest::sdf::util::slots {

enum class State { Free, Removed, Live };

// Error "Initial capacity is <= 0", then Error "Load Factor is <= 0".
void checkArguments(std::int32_t capacity, std::int32_t loadFactor);
// loadFactor * capacity / 100 in 64 bits, at most 2^31 - 1.
std::int32_t thresholdOf(std::int32_t loadFactor, std::int32_t capacity);
// Twice the capacity (of a table or of any array that grows by doubling); OutOfMemoryError past
// 2^31 - 1.
std::int32_t doubledCapacity(std::int32_t capacity);
// Error "Inconsistent Hashtable": a store found no room.
[[noreturn]] void throwInconsistent();

// The remainder of a non-negative value, which the callers widen first so that no sign bit is lost.
// Their values (a 32-bit hash's magnitude, at most 2^31) fit 32 unsigned bits, whose division is
// the cheaper one on every probe.
inline std::int32_t homeSlot(std::int64_t nonNegative, std::int32_t capacity) {
    if (static_cast<std::uint64_t>(nonNegative) <= 0xFFFFFFFFu) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(nonNegative) % static_cast<std::uint32_t>(capacity));
    }
    return static_cast<std::int32_t>(nonNegative % capacity);
}

// From the home slot up to the last slot, then from slot 0 up; a free slot ends the walk, removed
// slots are passed over. The slot holding the key, or -1.
template <class StateOf, class Holds>
std::int32_t find(std::int32_t capacity, std::int32_t home, StateOf stateOf, Holds holds) {
    std::int32_t i = home;
    for (std::int32_t visited = 0; visited < capacity; ++visited) {
        const State s = stateOf(i);
        if (s == State::Free) return -1;
        if (s == State::Live && holds(i)) return i;
        if (++i == capacity) i = 0;
    }
    return -1;
}

// Where a store goes: the slot holding the key (existing), else the first removed slot of the
// walk, else the free slot that ended it. index is -1 when the table has none of these.
struct StoreSlot {
    std::int32_t index;
    bool existing;
};

template <class StateOf, class Holds>
StoreSlot forStore(std::int32_t capacity, std::int32_t home, StateOf stateOf, Holds holds) {
    std::int32_t firstRemoved = -1;
    std::int32_t i = home;
    for (std::int32_t visited = 0; visited < capacity; ++visited) {
        const State s = stateOf(i);
        if (s == State::Free) return {firstRemoved >= 0 ? firstRemoved : i, false};
        if (s == State::Removed) {
            if (firstRemoved < 0) firstRemoved = i;
        } else if (holds(i)) {
            return {i, true};
        }
        if (++i == capacity) i = 0;
    }
    return {firstRemoved, false};
}

// The enumerators' cursor: it starts at the capacity and walks the live slots from the highest
// down. Once below slot 0 it stays at -1.
template <class IsLive>
bool cursorHasMore(std::int32_t& index, std::int32_t limit, IsLive isLive) {
    if (index >= 0 && index < limit && isLive(index)) return true;
    while (index > 0) {
        --index;
        if (isLive(index)) return true;
    }
    index = -1;
    return false;
}

// The slot to hand out next, with the cursor moved below it; -1 at the end.
template <class IsLive>
std::int32_t cursorNext(std::int32_t& index, std::int32_t limit, IsLive isLive) {
    if (!cursorHasMore(index, limit, isLive)) return -1;
    return index--;
}

}  // namespace com::kest::sdf::util::slots
