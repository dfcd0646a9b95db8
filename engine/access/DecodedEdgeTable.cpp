#include "engine/access/DecodedEdgeTable.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/access/Region.h"
#include "engine/access/TileEdgeIndex.h"
#include "engine/access/TileNode.h"

namespace com::kest::quor::access {

namespace {

// The live tables in order of use. Trivially destructible: tables released at exit still unlink.
struct TableList {
    DecodedEdgeTable* oldest = nullptr;
    DecodedEdgeTable* newest = nullptr;
    std::uint32_t bytes = 0;
};

TableList& tableList() {
    static TableList list;
    return list;
}

// Multiplicative hashing of both coordinates; the top bits are the slot.
std::uint32_t slotOf(const Position& p, std::uint32_t mask) {
    const std::uint64_t h = ((std::uint64_t{p.x} << 32) | p.y) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(h >> 40) & mask;
}

struct StartingVisit {
    Position position;
    DecodedEdgeTable::Visit visit;
};

template <typename V>
std::uint64_t bytesOf(const V& v) {
    return std::uint64_t{v.capacity()} * sizeof(typename V::value_type);
}

}  // namespace

double DecodedEdgeTable::budgetShare = 0.5;

std::uint32_t DecodedEdgeTable::heldBytes() { return tableList().bytes; }

DecodedEdgeTable* DecodedEdgeTable::build(EdgeCursor& c, bool byIndex, std::uint32_t limit) {
    std::unique_ptr<DecodedEdgeTable> table;
    bool built = false;
    try {
        table.reset(new DecodedEdgeTable());
        built = table->fill(c, byIndex, limit);
    } catch (const std::bad_alloc&) {
        built = false;
    }
    c.firstElement();
    return built ? table.release() : nullptr;
}

bool DecodedEdgeTable::fill(EdgeCursor& c, bool byIndex, std::uint32_t limit) {
    const std::uint32_t count = c.elementCount();
    // The index reaches elements by fixed-size entries from the list's start.
    const std::uint64_t listStart = c.entryAddress(2, 0);
    const std::uint64_t entryBits = c.entryBits();
    const Position centre = c.tileCentre();
    // An element is indexed for a query only while every earlier element's band reaches it.
    std::uint32_t reach = c.tileSide();
    std::uint64_t recordBytes = 0;
    for (c.firstElement(); c.current != 0; c.nextElement()) {
        const std::uint32_t e = static_cast<std::uint32_t>(elements_.size());
        if (c.elementNumber() != e) return false;
        if (byIndex && (e >= count || c.current != listStart + std::uint64_t{e} * entryBits)) return false;
        Element element;
        element.state = c.elementState();
        element.firstRecord = static_cast<std::uint32_t>(records_.size());
        BoundingBoxRegion box;
        box.extend(c.start);
        std::uint32_t farthest = crossDistance(centre, c.start);
        for (c.firstNode(); c.currentNode != 0; c.nextNode()) {
            if (c.nodeWidths.x > 0xFF || c.nodeWidths.y > 0xFF) return false;
            records_.push_back({c.nodeState(), e});
            box.extend(c.destination);
            farthest = std::max(farthest, crossDistance(centre, c.destination));
            recordBytes += sizeof(Record) + 2 * (sizeof(Visit) + sizeof(StartingVisit));
            if (recordBytes > limit) return false;
        }
        element.recordCount = static_cast<std::uint32_t>(records_.size()) - element.firstRecord;
        elements_.push_back(element);
        if (byIndex) {
            if (farthest > reach) return false;
            c.readBoundingBox();
            if (c.boxAddress != 0) {
                box = BoundingBoxRegion();
                box.extend(c.boxMin);
                box.extend(c.boxMax);
            }
            CrossRegion band(centre, 0);
            band.coverBox(box);
            reach = std::min(reach, band.width());
        }
    }
    if (byIndex && elements_.size() != count) return false;

    // Every visit the walk can make, by the position it starts at, in walk order.
    com::kest::base::KVector<StartingVisit> starting;
    starting.reserve(2 * records_.size());
    const std::uint32_t n = static_cast<std::uint32_t>(elements_.size());
    for (std::uint32_t k = 0; k < n; ++k) {
        const Element& element = elements_[byIndex ? n - 1 - k : k];
        for (std::uint32_t r = element.firstRecord; r < element.firstRecord + element.recordCount; ++r) {
            starting.push_back({recordStart(r), {r, 0}});
            starting.push_back({records_[r].state.destination, {r, 1}});
        }
    }
    std::stable_sort(starting.begin(), starting.end(), [](const StartingVisit& a, const StartingVisit& b) {
        return a.position.x != b.position.x ? a.position.x < b.position.x : a.position.y < b.position.y;
    });
    visits_.reserve(starting.size());
    std::uint32_t positions = 0;
    for (std::size_t i = 0; i < starting.size(); ++i) {
        if (i == 0 || !(starting[i].position == starting[i - 1].position)) ++positions;
        visits_.push_back(starting[i].visit);
    }
    std::uint32_t size = 1;
    while (size < 2 * positions) size <<= 1;
    slots_.assign(size, Slot{});
    slotMask_ = size - 1;
    for (std::uint32_t i = 0; i < starting.size();) {
        std::uint32_t j = i + 1;
        while (j < starting.size() && starting[j].position == starting[i].position) ++j;
        std::uint32_t s = slotOf(starting[i].position, slotMask_);
        while (slots_[s].count != 0) s = (s + 1) & slotMask_;
        slots_[s] = Slot{starting[i].position, i, j - i};
        i = j;
    }
    elements_.shrink_to_fit();
    records_.shrink_to_fit();
    const std::uint64_t total =
        sizeof(DecodedEdgeTable) + bytesOf(elements_) + bytesOf(records_) + bytesOf(visits_) + bytesOf(slots_);
    if (total > limit) return false;
    bytes_ = static_cast<std::uint32_t>(total);
    return true;
}

DecodedEdgeTable::~DecodedEdgeTable() { unlink(); }

const DecodedEdgeTable::Slot* DecodedEdgeTable::at(const Position& p) const {
    if (slots_.empty()) return nullptr;
    for (std::uint32_t s = slotOf(p, slotMask_);; s = (s + 1) & slotMask_) {
        const Slot& slot = slots_[s];
        if (slot.count == 0) return nullptr;
        if (slot.position == p) return &slot;
    }
}

Position DecodedEdgeTable::recordStart(std::uint32_t i) const {
    const Element& e = elements_[records_[i].element];
    return i == e.firstRecord ? e.state.start : records_[i - 1].state.destination;
}

void DecodedEdgeTable::link() {
    TableList& list = tableList();
    older_ = list.newest;
    newer_ = nullptr;
    if (list.newest != nullptr) {
        list.newest->newer_ = this;
    } else {
        list.oldest = this;
    }
    list.newest = this;
    list.bytes += bytes_;
    linked_ = true;
}

void DecodedEdgeTable::unlink() {
    if (!linked_) return;
    TableList& list = tableList();
    (older_ != nullptr ? older_->newer_ : list.oldest) = newer_;
    (newer_ != nullptr ? newer_->older_ : list.newest) = older_;
    older_ = newer_ = nullptr;
    list.bytes -= bytes_;
    linked_ = false;
}

void DecodedEdgeTable::touch() {
    if (!linked_ || tableList().newest == this) return;
    unlink();
    link();
}

void DecodedEdgeTable::attach(TileNode& tileNode, TileEdgeIndex& index) {
    node_ = &tileNode;
    owner_ = &index;
    index.table = this;
    decodedTileBytes += bytes_;
    link();
}

bool DecodedEdgeTable::makeRoom(std::uint32_t bytes, std::uint32_t budget) {
    const double share = static_cast<double>(budget) * budgetShare;
    if (static_cast<double>(bytes) > share) return false;
    TableList& list = tableList();
    DecodedEdgeTable* t = list.oldest;
    while (t != nullptr && static_cast<double>(list.bytes) + bytes > share) {
        DecodedEdgeTable* next = t->newer_;
        // A table whose tile a cursor holds may be in use by that cursor's search.
        if (t->node_ != nullptr && t->node_->referenceCount <= 1) {
            t->owner_->table = nullptr;
            decodedTileBytes -= t->bytes_;
            delete t;
        }
        t = next;
    }
    return static_cast<double>(list.bytes) + bytes <= share;
}

}  // namespace com::kest::quor::access
