#pragma once
// The candidates of a search's ordered mode, sorted by distance largest first so that the nearest
// is the last entry. One queue per search kind; the scanner that fills it is a search of that kind
// walking the tiles nearest first. The kind supplies the measure of its current element
// (queueDistance: packed distance from a position and its nearest point, a limit for the kinds
// that can skip a far element by its box), the id queued for it (queueId) and whether its ids are
// directed edges (kDirectedIds: the two visits of one edge share one measure).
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

inline constexpr PackedDistance kNoDistanceLimit = 0xFFFFFFFFu;

template <typename Search>
class DistanceQueue {
public:
    DistanceQueue() = default;
    DistanceQueue(const DistanceQueue&) = delete;
    DistanceQueue& operator=(const DistanceQueue&) = delete;
    ~DistanceQueue() { clear(); }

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

    // The search restarts in ordered mode: the scanner (made on first use) takes the search's
    // compiled filter, state and predicate and restarts plain; then the first fill.
    void begin(Search& search) {
        if (scanner == nullptr) scanner = std::make_unique<Search>();
        Search& s = *scanner;
        s.cursor.filter() = search.cursor.filter();
        s.cursor.state() = search.cursor.state();
        s.predicate = search.predicate;
        s.restart(false);
        active = 1;
        entries.resize(0);
        firstPending = 1;
        // A start without the flag drops the table of an earlier one, so it is not one-per-type.
        if (search.cursor.state().onePerTypeCode != 0) {
            if (perTypeCode == nullptr) {
                perTypeCode = std::make_unique<std::map<const char*, QueueEntry>>();
            } else {
                perTypeCode->clear();
            }
        } else {
            perTypeCode.reset();
        }
        refill();
    }

    // Measures the scanner's elements until the best one found is nearer than every unread tile,
    // queueing those within the limit and the region.
    void fill() {
        const std::uint32_t old = entries.size();
        scan(scanner->cursor.state().maxDistance, [this](PackedDistance d, const ElementId& id) {
            entries.push_back(QueueEntry{d, id});
        });
        order(old);
    }

    // As fill, keeping only the nearest element per type code; the queue is then that table's
    // entries.
    void fillPerTypeCode() {
        scan(kNoDistanceLimit, [this](PackedDistance d, const ElementId& id) {
            QueueEntry& entry = perTypeCode->try_emplace(scanner->cursor.typeCode(), QueueEntry{}).first->second;
            if (d < entry.distance) entry = QueueEntry{d, id};
        });
        entries.resize(0);
        if (perTypeCode->empty()) return;
        for (const auto& [code, entry] : *perTypeCode) entries.push_back(entry);
        order(0);
    }

    // The last entry has been handed out: drops it (and in one-per-type mode its type code from
    // the scanner) and refills when the next entry may not be the nearest unread element.
    void pop() {
        firstPending = 0;
        if (perTypeCode != nullptr && !entries.empty()) {
            const ElementId& e = entries[entries.size() - 1].element;
            for (auto it = perTypeCode->begin(); it != perTypeCode->end(); ++it) {
                const ElementId& t = it->second.element;
                if (t.mapIndex() != e.mapIndex() || t.number != e.number) continue;
                const char* code = it->first;
                scanner->cursor.filter().excludeTypeCode(code);
                perTypeCode->erase(it);
                while (scanner->valid != 0 && scanner->cursor.typeCode() == code) scanner->nextOrStop();
                break;
            }
        }
        if (!entries.empty()) entries.resize(entries.size() - 1);
        if (entries.empty() || (scanner->valid != 0 && bound() < entries[entries.size() - 1].distance)) refill();
        if (entries.empty()) entries.clear();
    }

    // Leaves ordered mode: the scanner and the type-code table go; the entries keep their storage.
    void clear() {
        if (active == 0) return;
        active = 0;
        entries.resize(0);
        perTypeCode.reset();
        scanner.reset();
    }

    // No unread element of the scanner is nearer: the front of its tile heap.
    PackedDistance bound() const { return scanner->cursor.frontDistance(); }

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

private:
    void refill() {
        if (perTypeCode != nullptr) {
            fillPerTypeCode();
        } else {
            fill();
        }
    }

    // The scan both fills share: every element passing the distance limit and the region is
    // handed to take. Only those lower the best distance, so a measured element that is then
    // refused cannot end the scan before a nearer element that passes.
    template <typename Take>
    void scan(PackedDistance measureLimit, const Take& take) {
        Search& s = *scanner;
        if (s.valid == 0) return;
        PackedDistance best = entries.empty() ? 0xFFFFFFFFu : entries[entries.size() - 1].distance;
        const PackedDistance limit = s.cursor.state().maxDistance;
        const bool dedupe = Search::kDirectedIds && s.cursor.filter().directionRestriction != 0;
        bool havePrevious = false;
        ElementId previous{};
        PackedDistance d = 0xFFFFFFFFu;
        while (s.valid != 0) {
            if (best < bound()) break;
            const ElementId id = s.queueId();
            if (!(dedupe && havePrevious && ElementId::isReverseOf(id, previous))) {
                d = s.queueDistance(s.cursor.state().position, measureLimit, nearest);
                if (dedupe) {
                    previous = id;
                    havePrevious = true;
                }
            }
            if (limit >= d && s.cursor.filter().region->contains(nearest)) {
                take(d, id);
                best = std::min(best, d);
            }
            s.nextOrStop();
        }
    }
};

}  // namespace com::kest::quor::access
