#include "engine/access/PointIterator.h"

#include <bit>
#include <stdexcept>
#include <utility>

#include "engine/base/Map.h"

namespace com::kest::quor::access {

namespace {

[[noreturn]] void notValid() { throw std::runtime_error("point iterator is not a valid!"); }
[[noreturn]] void idOverflow() { throw std::runtime_error("point iterator id overflow!"); }

// The stride of the tile's node lists of the kind (4 areas, 7 edges), once the kind is decoded.
std::uint32_t strideOf(const TileCursor& c, std::uint32_t kind) {
    return pointIdStride(c.decodedListCount(kind) != 0 ? c.recordCount(kind) : 0);
}

// Ids are 32-bit words; the signed index holds the same bits.
std::uint32_t word(std::int32_t index) { return static_cast<std::uint32_t>(index); }
std::int32_t signedWord(std::uint32_t id) { return static_cast<std::int32_t>(id); }

constexpr std::uint32_t kEndId = 0x7FFFFFFFu;

}  // namespace

PackedDistance spacingDistance(double meters) {
    // metersToEngine saturates: negative distances and NaN give 0.
    return packedSquare(metersToEngine(meters));
}

std::uint32_t pointIdStride(std::uint32_t t) {
    if (t == 0xFFFFFFFFu) return 0x80000000u;  // t + 1 wraps to 0
    const auto bits = static_cast<std::int32_t>(std::bit_width(t + 1));
    const std::int32_t exponent = 31 - bits;
    // Only a tile of 2^31 - 1 or more lists, impossible in a real map, has a negative exponent.
    return exponent < 0 ? 1u : std::uint32_t{1} << exponent;
}

void PointIterator::setClipAndSpacing(const BoundingBoxRegion& rectangle, double meters) {
    clip = BoundingBoxRegion::withCorners(rectangle.init(), rectangle.min(), rectangle.max());
    minSpacing = spacingDistance(meters);
}

// ---- EdgePointIterator

PackedDistance EdgePointIterator::recordLength() const {
    if (cursor == nullptr || cursor->lengthDimension < 0 || cursor->lengthValue < 0 || cursor->position().map == nullptr) {
        return 0xFFFFFFFFu;
    }
    const double meters = cursor->position().map->decodeEdgeLength(static_cast<std::uint32_t>(cursor->lengthDimension),
                                                                   static_cast<std::uint32_t>(cursor->lengthValue));
    return spacingDistance(meters);
}

void EdgePointIterator::begin(std::int32_t walkMode, const Position& start, double meters, const BoundingBoxRegion& rectangle) {
    setClipAndSpacing(rectangle, meters);
    mode = walkMode;
    reversed.clear();
    pending = Position::invalid;
    atEnd = 0;
    skipped = 0;
    valid = 1;
    endPosition = position = start;
    index = savedIndex = 0;
    partStart_ = false;
    if (cursor == nullptr || mode < 0 || mode > 2) {
        valid = 0;
        return;
    }
    if (mode == 2) {
        cursor->firstNode();
        partStride = strideOf(*cursor, 7);
    }
    if (cursor->currentNode == 0) {
        valid = 0;
        return;
    }
    if (mode != 2) endPosition = cursor->destination;
    partStart_ = true;
    if (clip.init() && mode != 1) {
        // Pass over the leading points whose segments stay beyond one side.
        while (valid != 0 && !clip.contains(position)) {
            if (pending != Position::invalid) skipped = 1;
            pending = position;
            savedIndex = index;
            step();
            if (!clip.segmentBeyondSide(pending, position)) break;
        }
        if (valid == 0) {
            pending = Position::invalid;
        } else if (pending != Position::invalid) {
            // The last point before the rectangle first, the point after it next.
            std::swap(position, pending);
            std::swap(index, savedIndex);
        }
    }
    if (mode == 1) {
        mode = 0;
        do {
            reversed.push_back(Triple{position.x, position.y, signedWord(kEndId - word(index))});
            advance();
        } while (valid != 0);
        mode = 1;
        valid = reversed.empty() ? 0 : 1;
        if (valid != 0) {
            const Triple t = reversed.back();
            reversed.pop_back();
            position = Position{t.x, t.y};
            index = t.index;
            atEnd = reversed.empty() ? 1 : 0;
        }
    }
}

void EdgePointIterator::step() {
    // The end was reached by the previous step: this one ends the walk, the next one throws.
    if (valid == 0) notValid();
    if (atEnd != 0) {
        valid = 0;
        return;
    }
    if (mode == 1) {
        const Triple t = reversed.back();
        reversed.pop_back();
        position = Position{t.x, t.y};
        index = t.index;
        atEnd = reversed.empty() ? 1 : 0;
        return;
    }
    const Position last = position;
    for (;;) {
        bool read = false;
        if (partStart_) {
            partStart_ = false;
            // A whole edge drops a part as long as the spacing; one record only a shorter one.
            const PackedDistance length = minSpacing != 0 ? recordLength() : 0;
            const bool thin = minSpacing != 0 && (mode == 2 ? length <= minSpacing : length < minSpacing);
            if (thin) {
                if (cursor->hasShapePoints()) skipped = 1;
            } else {
                cursor->firstShapePoint(position);
                read = cursor->shape.currentPoint != 0;
            }
            if (mode == 2) endPosition = cursor->destination;
        } else {
            cursor->nextShapePoint();
            read = cursor->shape.currentPoint != 0;
        }
        if (read) {
            position = cursor->shape.point;
            index = signedWord(word(index) + 1u);
            if (mode == 2 && word(index) % partStride == 0) idOverflow();
            if (minSpacing == 0 || packedDistance(last, position) >= minSpacing) return;
            skipped = 1;
            continue;
        }
        position = endPosition;
        if (mode == 0) {
            atEnd = 1;
            index = signedWord(kEndId);
            return;
        }
        index = signedWord(partStride * (word(index) / partStride + 1u));
        cursor->nextNode();
        if (cursor->currentNode != 0) {
            partStart_ = true;
        } else {
            atEnd = 1;
        }
        return;
    }
}

void EdgePointIterator::advance() {
    if (valid == 0) notValid();
    if (!clip.init()) {
        step();
        return;
    }
    if (pending != Position::invalid) {
        position = pending;
        index = savedIndex;
        pending = Position::invalid;
        return;
    }
    if (clip.contains(position)) {
        step();
        return;
    }
    pending = position;
    savedIndex = index;
    step();
    if (valid == 0) {
        pending = Position::invalid;
        return;
    }
    if (!clip.segmentBeyondSide(pending, position)) {
        pending = Position::invalid;
        return;
    }
    // An outside run: report its last point, then the first one that leaves the side.
    skipped = 1;
    anchor = pending;
    do {
        pending = position;
        savedIndex = index;
        step();
    } while (valid != 0 && clip.segmentBeyondSide(anchor, position));
    if (valid != 0) {
        std::swap(position, pending);
        std::swap(index, savedIndex);
    }
}

// ---- AreaPointIterator

PackedDistance AreaPointIterator::areaSpacing(double meters) { return meters < -1.0 ? 0xFFFFFFFFu : spacingDistance(meters); }

void AreaPointIterator::begin(const BoundingBoxRegion& rectangle, double meters) {
    clip = BoundingBoxRegion::withCorners(rectangle.init(), rectangle.min(), rectangle.max());
    current = pending = saved = held = Position::invalid;
    skipped = 0;
    minSpacing = areaSpacing(meters);
    ringStart = cursor != nullptr && cursor->current != 0 ? cursor->start : Position::invalid;
    nodePosition = Position::invalid;
    listOpen_ = false;
    stride = 0;
    if (ringStart == Position::invalid) return;
    ++*this;
}

void AreaPointIterator::nextPointId() {
    ++currentId;
    if (currentId % stride == 0) idOverflow();
}

void AreaPointIterator::exchangeHeld() {
    std::swap(current, held);
    std::swap(currentId, heldId);
}

void AreaPointIterator::step() {
    if (held != Position::invalid) {
        current = held;
        currentId = heldId;
        held = Position::invalid;
        return;
    }
    if (ringStart == Position::invalid) notValid();
    if (nodePosition != Position::invalid) {
        walkRing(current);
        return;
    }
    const bool startsOnly = minSpacing == 0xFFFFFFFFu;
    if (stride == 0) {
        // The first step after begin.
        cursor->firstNode();
        stride = strideOf(*cursor, 4);
        currentId = 0;
        ringBase = 0;
    } else if (cursor->currentNode == 0) {
        ringStart = Position::invalid;
    } else if (startsOnly) {
        // Pass the node that closes the ring; the node after it starts the next one.
        for (;;) {
            current = cursor->destination;
            nextNodeId();
            cursor->nextNode();
            if (cursor->currentNode == 0) {
                ringStart = current = Position::invalid;
                return;
            }
            if (current == ringStart) break;
        }
        ringStart = cursor->destination;
        nextNodeId();
        cursor->nextNode();
        current = ringStart;
        return;
    }
    current = ringStart;
    if (ringStart == Position::invalid) return;
    currentId = ringBase;
    if (!startsOnly) nodePosition = ringStart;
}

void AreaPointIterator::walkRing(Position prev) {
    for (;;) {
        bool node = true;
        if (listOpen_) {
            cursor->nextShapePoint();
            if (cursor->shape.currentPoint != 0) {
                nextPointId();
                current = cursor->shape.point;
                node = false;
            } else {
                listOpen_ = false;
                current = nodePosition;
                nextNodeId();
            }
        } else {
            if (cursor->currentNode == 0) {
                // The data end before the ring closes: close it on its start.
                nodePosition = Position::invalid;
                current = ringStart;
                return;
            }
            nodePosition = cursor->destination;
            if (minSpacing != 0 && nodePosition != ringStart && packedDistance(prev, nodePosition) < minSpacing) {
                // Too near: the node without its shape points.
                if (cursor->hasShapePoints()) skipped = 1;
                current = nodePosition;
                nextNodeId();
            } else {
                cursor->firstShapePoint(current);
                if (cursor->shape.currentPoint != 0) {
                    listOpen_ = true;
                    nextPointId();
                    current = cursor->shape.point;
                    node = false;
                } else {
                    current = nodePosition;
                    nextNodeId();
                }
            }
            cursor->nextNode();
        }
        if (node) {
            if (current == ringStart) {
                // The ring closes; the closing point carries the ring's first id.
                if (cursor->currentNode != 0) {
                    ringStart = cursor->destination;
                    cursor->nextNode();
                }
                nodePosition = Position::invalid;
                const std::uint32_t nextBase = nextMultiple(currentId);
                currentId = ringBase;
                ringBase = nextBase;
            }
        } else if (minSpacing != 0 && packedDistance(prev, current) < minSpacing) {
            // Too near the last point: keep it back in case the shape needs it.
            if (held != Position::invalid) skipped = 1;
            held = current;
            heldId = currentId;
            continue;
        }
        if (minSpacing == 0 || held == Position::invalid) return;
        if (packedDistance(held, current) > minSpacing) {
            exchangeHeld();
        } else {
            held = Position::invalid;
            skipped = 1;
        }
        return;
    }
}

AreaPointIterator& AreaPointIterator::operator++() {
    if (ringStart == Position::invalid) notValid();
    if (!clip.init()) {
        step();
        return *this;
    }
    if (saved != Position::invalid) {
        current = saved;
        currentId = savedId;
        saved = Position::invalid;
        return *this;
    }
    if (nodePosition == Position::invalid && held == Position::invalid) {
        betweenRings();
    } else {
        inRing();
    }
    return *this;
}

void AreaPointIterator::exchangeSaved() {
    std::swap(current, saved);
    std::swap(currentId, savedId);
}

void AreaPointIterator::betweenRings() {
    for (;;) {
        if (pending != Position::invalid) {
            // The ring entered the rectangle late: it closes on the last point of its leading run.
            current = pending;
            currentId = pendingId;
            pending = Position::invalid;
            return;
        }
        if (ringStart == Position::invalid) {
            current = Position::invalid;
            return;
        }
        step();
        if (ringStart == Position::invalid) return;
        saved = Position::invalid;
        if (clip.contains(current)) return;
        saved = current;
        savedId = currentId;
        step();
        if (ringStart == Position::invalid) return;
        if (!clip.segmentBeyondSide(current, ringStart)) {
            exchangeSaved();
            return;
        }
        do {
            saved = current;
            savedId = currentId;
            step();
            if (ringStart == Position::invalid) return;
        } while (nodePosition != Position::invalid && clip.segmentBeyondSide(current, ringStart));
        skipped = 1;
        if (nodePosition == Position::invalid) {
            // The whole ring stayed beyond one side.
            saved = Position::invalid;
            continue;
        }
        pending = saved;
        pendingId = savedId;
        exchangeSaved();
        return;
    }
}

void AreaPointIterator::inRing() {
    const Position prev = current;
    step();
    while (nodePosition != Position::invalid && !clip.contains(current)) {
        if (saved != Position::invalid) skipped = 1;
        saved = current;
        savedId = currentId;
        step();
        if (!clip.segmentBeyondSide(current, prev)) break;
    }
    if (nodePosition != Position::invalid) {
        // The last point of an outside run now, the point after it next.
        if (saved != Position::invalid) exchangeSaved();
        return;
    }
    // current closes the ring.
    if (clip.segmentBeyondSide(ringStart, prev)) {
        if (pending == Position::invalid) {
            // The next ring's first point stands in for a closing point beyond the side; a ring
            // without a next one keeps its closing point.
            if (saved != Position::invalid) skipped = 1;
            if (ringStart != current) {
                current = ringStart;
                currentId = ringBase;
                skipped = 1;
            }
            saved = Position::invalid;
            return;
        }
        if (clip.segmentBeyondSide(pending, prev)) {
            current = pending;
            currentId = pendingId;
            saved = pending = Position::invalid;
            skipped = 1;
            return;
        }
    }
    if (saved != Position::invalid) exchangeSaved();
}

void PositionListPointIterator::begin(double meters, const BoundingBoxRegion& rectangle) {
    setClipAndSpacing(rectangle, meters);
    const std::uint32_t n = points != nullptr ? static_cast<std::uint32_t>(points->size()) : 0;
    if (n < 2) {
        valid = 0;
        return;
    }
    const com::kest::base::KVector<Position>& p = *points;
    index = 0;
    position = p[0];
    atEnd = 0;
    skipped = 0;
    valid = 1;
    if (!clip.init() || clip.contains(p[0])) return;
    std::uint32_t i = 0;
    std::uint32_t at = 0;
    for (std::uint32_t j = 1; j < n; ++j) {
        if (minSpacing != 0 && packedDistance(position, p[j]) < minSpacing) continue;
        if (clip.contains(p[j]) || !clip.segmentBeyondSide(p[i], p[j])) {
            at = i;
            break;
        }
        ++i;
    }
    index = signedWord(at);
    valid = at < n ? 1 : 0;
    skipped = valid != 0 && at == 0 ? 0 : 1;
    if (valid != 0) position = p[at];
}

void PositionListPointIterator::advance() {
    if (atEnd != 0 || points == nullptr) {
        valid = 0;
        return;
    }
    const com::kest::base::KVector<Position>& p = *points;
    const auto n = static_cast<std::uint32_t>(p.size());
    const std::uint32_t c = word(index);
    std::uint32_t i = c;
    std::uint32_t j = c + 1;
    for (; j < n; ++j) {
        if (minSpacing != 0 && packedDistance(position, p[j]) < minSpacing) continue;
        if (!clip.init() || clip.contains(p[j]) || !clip.segmentBeyondSide(p[c], p[j])) {
            index = signedWord(i == c ? j : i);
            break;
        }
        // A clipped point.
        if (i != c) skipped = 1;
        ++i;
    }
    if (j + 1 >= n) {
        atEnd = 1;
        index = signedWord(n - 1);
    }
    valid = 1;
    position = p[word(index)];
}

}  // namespace com::kest::quor::access
