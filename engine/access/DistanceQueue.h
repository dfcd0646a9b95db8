#pragma once
// The candidates of a search's ordered mode, sorted by distance largest first so that the nearest
// is the last entry. One queue per search kind; the scanner that fills it is a search of that kind.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/access/ElementId.h"
#include "engine/access/Position.h"
#include "engine/base/NameList.h"

namespace com::kest::quor::access {

struct QueueEntry {
    PackedDistance distance = 0xFFFFFFFFu;
    ElementId element{};
};

// The metric distance of a packed one.
inline double queueDistanceMeters(PackedDistance d) { return engineToMeters(packedDistanceSqrt(d)); }

template <typename Search>
class DistanceQueue {
public:
    DistanceQueue() = default;
    DistanceQueue(const DistanceQueue&) = delete;
    DistanceQueue& operator=(const DistanceQueue&) = delete;

    // Sorts the entries from old on, largest distance first, and merges them behind the first old
    // ones; of equal distances the older entries stay in front, so the newer come out first.
    void order(std::uint32_t old) {
        auto farther = [](const QueueEntry& a, const QueueEntry& b) { return a.distance > b.distance; };
        QueueEntry* first = entries.begin();
        QueueEntry* last = entries.end();
        if (old == 0 || old >= entries.size()) {
            if (old == 0) std::sort(first, last, farther);
            return;
        }
        std::sort(first + old, last, farther);
        std::inplace_merge(first, first + old, last, farther);
    }

    // Stand-ins until the queue is filled by its scanner: begin leaves the queue inactive, so an
    // ordered run walks the tiles in distance order within the radius; clear has nothing to free.
    void begin(Search&) { active = 0; }
    void clear() {}

    // The distance in metres of the next result; the largest distance for an empty queue.
    double currentDistance() const {
        return queueDistanceMeters(entries.empty() ? 0xFFFFFFFFu : entries[entries.size() - 1].distance);
    }

    // Walks the elements for the queue; made by the first ordered start.
    std::unique_ptr<Search> scanner;
    // The entry being built.
    QueueEntry scratch;
    base::NameList<QueueEntry, QueueEntry{}> entries;
    // The nearest point of the element being measured.
    Position nearest = Position::invalid;
    // The best entry per interned type code, ordered by the code's address; one-per-type mode only.
    std::unique_ptr<std::map<const char*, QueueEntry>> perTypeCode;
    std::uint8_t active = 0;
    std::uint8_t firstPending = 0;
};

}  // namespace com::kest::quor::access
