// The tile walks of a cursor over the maps its compiled filter selected, and the filter's tests on
// the current tile. Every walk prunes by the presence bits and by the minimum sizes the filter
// wants, compared with the tile's size.
#include <new>

#include "engine/access/Database.h"
#include "engine/access/TileCursor.h"
#include "engine/access/TileNode.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"

namespace com::kest::quor::access {

using base::Map;

namespace {

constexpr std::uint32_t kNoFilter = 0xFFFFFFFFu;
constexpr std::uint32_t kNotAccepted = MapFilter::kNotAccepted;

}  // namespace

PackedDistance packedTileSize(const BoundingBoxRegion& box) {
    const Position lower = box.min();
    const Position upper = box.max();
    const std::uint32_t y = lower.y > 0x7FFFFFFFu ? lower.y : (upper.y < 0x7FFFFFFFu ? upper.y : 0x7FFFFFFFu);
    const std::uint32_t c = cosLatitudeTable[y >> 20];
    const std::uint32_t dx = upper.x - lower.x;
    const std::uint32_t w = (((c & 0xFFFFu) * (dx >> 16)) >> 16) + (((dx & 0xFFFFu) * (c >> 16)) >> 16) +
                            (c >> 16) * (dx >> 16);
    const std::uint32_t h = (upper.y - lower.y) >> 1;
    const PackedDistance pw = packedSquare(w);
    const PackedDistance ph = packedSquare(h);
    return pw > ph ? pw : ph;
}

std::uint32_t TileCursor::sizeMetric() {
    if (!filter_.metreUnits) {
        const std::uint32_t w = box.max().x - box.min().x;
        const std::uint32_t h = (box.max().y - box.min().y) / 2;
        return w > h ? w : h;
    }
    DecodedTile t = tile();
    const std::uint32_t cached = t.packedSize();
    if (cached != 0) return cached;
    const std::uint32_t size = packedTileSize(box);
    t.setWord(DecodedTile::kPackedSize, size);
    return size;
}

std::uint32_t TileCursor::childSize(std::uint32_t size) const {
    if (!filter_.metreUnits) return size >> 1;
    // One exponent step less is half the length.
    return size > 0x7FFFFFFu ? size - 0x8000000u : size >> 2;
}

std::uint32_t TileCursor::smallestWantedPresent() const {
    const MapFilter* mf = currentMapFilter();
    if (mf == nullptr) return kNotAccepted;
    const unsigned char* bits = tile().bitset();
    const std::uint32_t* sizes = mf->minimumSizes.data();
    const auto n = static_cast<std::uint32_t>(mf->minimumSizes.size());
    std::uint32_t smallest = kNotAccepted;
    for (std::uint32_t i = 0; i < n && smallest != 0; ++i) {
        if (sizes[i] < smallest && (bits[i >> 3] & (0x80u >> (i & 7u))) != 0) smallest = sizes[i];
    }
    return smallest;
}

bool TileCursor::wantedUpTo(std::uint32_t limit) const {
    const std::uint32_t smallest = smallestWantedPresent();
    return smallest != kNotAccepted && smallest <= limit;
}

bool TileCursor::anyWantedPresent() const { return wantedUpTo(kNotAccepted - 1); }

bool TileCursor::expandable() const { return level() < 32; }

bool TileCursor::worthVisiting() {
    const MapFilter* mf = currentMapFilter();
    if (mf == nullptr) return false;
    return mf->smallestMinimumSize(ownTypes()) < sizeMetric();
}

namespace {

bool regionMeets(const InternFilter& filter, const BoundingBoxRegion& box) {
    return filter.region == nullptr || filter.region->intersects(box);
}

}  // namespace

bool TileCursor::tileAccepted() {
    if (state_.state == 1 && !box.contains(state_.position)) return false;
    const MapFilter* mf = currentMapFilter();
    if (mf == nullptr) return false;
    if (!mf->minimumSizes.empty() && !wantedUpTo(sizeMetric())) return false;
    return regionMeets(filter_, box);
}

bool TileCursor::subTileAccepted(const BoundingBoxRegion& child) {
    if (state_.state == 1 && !child.contains(state_.position)) return false;
    const MapFilter* mf = currentMapFilter();
    if (mf == nullptr) return false;
    if (!mf->minimumSizes.empty() && !wantedUpTo(childSize(sizeMetric()))) return false;
    return regionMeets(filter_, child);
}

bool TileCursor::boxInRange(const BoundingBoxRegion& b) const {
    if (state_.state == 1 && !b.contains(state_.position)) return false;
    if (state_.state == 4 && b.packedDistanceTo(state_.position) > state_.maxDistance) return false;
    return regionMeets(filter_, b);
}

// ---- Walk control

void TileCursor::beginWalk() {
    releaseTile();
    valid_ = false;
    stackCount_ = 0;
    queue_.clear();
    switch (state_.state) {
        case 0: beginDepthFirst(); break;
        case 1: beginAtPosition(); break;
        case 2:
        case 3: beginAtAddress(); break;
        case 4: beginByDistance(); break;
        default: break;
    }
}

void TileCursor::nextTile() {
    if (!valid_) return;
    switch (state_.state) {
        case 0: nextDepthFirst(); break;
        case 1: nextAtPosition(false); break;
        case 2:
        case 3: endWalk(); break;
        case 4: nextByDistance(); break;
        default: valid_ = false; break;
    }
}

void TileCursor::endWalk() {
    valid_ = false;
    stackCount_ = 0;
    com::kest::base::KVector<QueueEntry>().swap(queue_);
}

// ---- State 0 (and 5): depth first, children 0 to 3

bool TileCursor::walkRegionMeets(const BoundingBoxRegion& b) const {
    return regionEverywhere_ || filter_.region->intersects(b);
}

void TileCursor::beginDepthFirst() {
    releaseTile();
    // The whole globe meets every tile: the walk skips the test.
    regionEverywhere_ = filter_.region == nullptr || filter_.region->kind() == Region::kDummy;
    if (stack_.empty()) stack_.resize(kStackSize);
    currentFilter_ = kNoFilter;
    stackCount_ = 0;
    valid_ = true;
    nextDepthFirst();
}

void TileCursor::nextDepthFirst() {
    const auto filters = static_cast<std::uint32_t>(filter_.mapFilters.size());
    for (;;) {
        if (stackCount_ > 0) {
            setTile(stack_[--stackCount_]);
        } else {
            const std::uint32_t next = currentFilter_ == kNoFilter ? 0 : currentFilter_ + 1;
            if (next >= filters) {
                endWalk();
                return;
            }
            currentFilter_ = next;
            work_.setRoot(*filter_.mapFilters[next].map);
            setTile(work_);
        }
        covered_ = false;
        const std::uint32_t size = sizeMetric();
        // Some wanted type present in the tile has a minimum size up to the tile's (consider) or
        // the child's size (descend).
        const std::uint32_t wanted = smallestWantedPresent();
        if (wanted == kNotAccepted || wanted > size) continue;
        if (!walkRegionMeets(box)) continue;
        // A tile of level 32 or more (one unit or less) is never expanded: at most 97 entries wait.
        if (expandable() && wanted <= childSize(size)) {
            if (state_.state == 5 && filter_.allTypeCodes && filter_.region != nullptr &&
                regionCoversBox(filter_.region->boundingBox(), box)) {
                covered_ = true;
            } else {
                const DecodedTile t = tile();
                for (std::uint32_t n = 4; n >= 1; --n) {
                    if (t.childAddress(n - 1) == 0) continue;
                    TilePosition& slot = stack_[stackCount_];
                    if (childPosition(slot, n) && walkRegionMeets(slot.box)) ++stackCount_;
                }
            }
        }
        // Visit: the smallest size over the tile's own types is below the tile's size.
        const std::uint32_t own = filter_.mapFilters[currentFilter_].smallestMinimumSize(ownTypes());
        if (own < size) return;
        if (state_.state == 5 && own == kNotAccepted) return;
    }
}

// ---- State 1: the chain of tiles holding a position, per map

void TileCursor::beginAtPosition() {
    valid_ = true;
    work_.map = nullptr;
    if (filter_.region != nullptr && !filter_.region->contains(state_.position)) {
        endWalk();
        return;
    }
    nextAtPosition(true);
}

void TileCursor::chooseChildAtPosition() {
    if (!expandable()) return;
    // The level is below 32, so the bit number is 0 to 31.
    const std::uint32_t s = 31u - level();
    const std::uint32_t cx = ((state_.position.x - box.min().x) >> s) & 1u;
    const std::uint32_t cy = ((state_.position.y - box.min().y) >> s) & 1u;
    childPosition(work_, 2 * cx + cy + 1);
}

void TileCursor::nextAtPosition(bool first) {
    const auto filters = static_cast<std::uint32_t>(filter_.mapFilters.size());
    for (;;) {
        if (work_.map != nullptr) {
            setTile(work_);
        } else {
            std::uint32_t next = first ? 0 : currentFilter_ + 1;
            first = false;
            while (next < filters && !filter_.mapFilters[next].map->boundingBox().contains(state_.position)) ++next;
            if (next >= filters) {
                endWalk();
                return;
            }
            currentFilter_ = next;
            Map& m = *filter_.mapFilters[next].map;
            work_.setRoot(m);
            setTile(work_);
            const std::uint16_t reference = state_.element.mapIndex();
            if (reference == m.mapIndex()) {
                tolerance_ = 0;
            } else if (state_.element.number != 0) {
                tolerance_ = m.jointCoordinateStep(reference);
            } else {
                tolerance_ = m.coordinateStep();
            }
        }
        work_.map = nullptr;
        const MapFilter& mf = filter_.mapFilters[currentFilter_];
        if (mf.anyMinimumSize) {
            const std::uint32_t size = sizeMetric();
            if (!wantedUpTo(size)) continue;
            if (wantedUpTo(childSize(size))) chooseChildAtPosition();
            if (worthVisiting()) return;
        } else {
            if (!anyWantedPresent()) continue;
            chooseChildAtPosition();
            if (mf.smallestMinimumSize(ownTypes()) == 0) return;
        }
    }
}

// ---- States 2 and 3: the one tile holding an address

void TileCursor::beginAtAddress() {
    Map* m = base::MapManager::instance().getMap(state_.element.mapIndex());
    // The map must be active and have a filter of its own: another map's table would be read.
    if (m != nullptr && filter_.database != nullptr && filter_.database->isMapSelected(m->mapIndex())) {
        const std::uint32_t f = filter_.findMapFilter(*m);
        if (f < filter_.mapFilters.size() && filter_.mapFilters[f].map == m && seek(*m, state_.element.number)) {
            currentFilter_ = f;
            valid_ = true;
            return;
        }
    }
    endWalk();
}

// ---- State 4: nearest first

void TileCursor::push(PackedDistance distance, const TilePosition& position) {
    try {
        queue_.push_back(QueueEntry{distance, position});
    } catch (const std::bad_alloc&) {
        queue_.clear();
        throw;
    }
    for (std::size_t i = queue_.size() - 1; i > 0;) {
        const std::size_t parent = (i - 1) / 2;
        if (!(queue_[i].distance < queue_[parent].distance)) break;
        std::swap(queue_[i], queue_[parent]);
        i = parent;
    }
}

void TileCursor::pop() {
    if (queue_.empty()) return;
    if (queue_.size() > 1) queue_.front() = queue_.back();
    queue_.pop_back();
    const std::size_t n = queue_.size();
    for (std::size_t i = 0;;) {
        const std::size_t left = 2 * i + 1;
        const std::size_t right = left + 1;
        std::size_t smallest = i;
        if (left < n && queue_[left].distance < queue_[smallest].distance) smallest = left;
        if (right < n && queue_[right].distance < queue_[smallest].distance) smallest = right;
        if (smallest == i) break;
        std::swap(queue_[i], queue_[smallest]);
        i = smallest;
    }
}

void TileCursor::beginByDistance() {
    const auto filters = static_cast<std::uint32_t>(filter_.mapFilters.size());
    for (std::uint32_t i = 0; i < filters; ++i) {
        work_.setRoot(*filter_.mapFilters[i].map);
        if (!boxInRange(work_.box)) continue;
        setTile(work_);
        // The tests read the filter of the root's own map.
        currentFilter_ = i;
        if (tileAccepted()) pushWithinDistance(work_);
    }
    if (!enterFront()) return;
    valid_ = true;
    if (!worthVisiting()) nextByDistance();
}

void TileCursor::pushWithinDistance(const TilePosition& position) {
    const PackedDistance d = position.box.packedDistanceTo(state_.position);
    if (d <= state_.maxDistance) push(d, position);
}

bool TileCursor::enterFront() {
    if (queue_.empty()) {
        endWalk();
        return false;
    }
    setTile(queue_.front().position);
    currentFilter_ = filter_.findMapFilter(*map);
    return true;
}

void TileCursor::nextByDistance() {
    for (;;) {
        // The cursor stands on the top entry's tile until now.
        pop();
        if (hasTile() && expandable()) {
            for (std::uint32_t n = 1; n <= 4; ++n) {
                if (childPosition(work_, n) && subTileAccepted(work_.box)) pushWithinDistance(work_);
            }
        }
        if (!enterFront()) return;
        if (tileAccepted() && worthVisiting()) return;
    }
}

// ---- State 5: address ranges

void TileCursor::collectRanges(FilterSet& set) {
    set.clear();
    covered_ = false;
    beginDepthFirst();
    while (valid_) {
        const std::uint16_t index = map->mapIndex();
        const std::uint32_t end = covered_ ? subtreeEnd : tile().ownDataEnd();
        addAddressRange(set, IdInterval(filterSetKey(index, address), filterSetKey(index, end), IdInterval::kLowerIncluded));
        covered_ = false;
        nextDepthFirst();
    }
}

}  // namespace com::kest::quor::access
