#include "engine/access/TileCursor.h"

#include <bit>
#include <cstring>
#include <new>

#include "engine/access/TileCache.h"
#include "engine/access/TileNode.h"
#include "engine/access/TileStep.h"
#include "engine/base/Map.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

namespace {

// Child kinds per kind, in announcement order; 0 ends a row (kind 0 is never a child).
constexpr std::uint32_t kChildKinds[kElementKinds][3] = {
    {1, 2, 3}, {4, 5, 0}, {6, 7, 8}, {9, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0},
    {11, 12, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
};

// A decoded tile never grows past the largest block the process allocator's pool holds.
constexpr std::uint64_t kLargestDecodedTile = std::uint64_t{1} << 24;

// The tile header's first reservation: room for the presence mask, in signed arithmetic so that a
// map without type codes reserves 205 bytes.
constexpr std::uint32_t presenceReservation(std::int64_t n) { return static_cast<std::uint32_t>(205 + 4 * ((n - 1) / 32)); }

// Walks a list's fields over the reader, refusing to run past the tile's own data.
class ListWalk {
public:
    ListWalk(BitReader& reader, std::uint32_t endBit) : reader_(reader), endBit_(endBit) {}

    bool ended() const { return ended_; }

    void skip(std::uint64_t bits) {
        if (ended_) return;
        const std::uint64_t target = std::uint64_t{reader_.position()} + bits;
        if (target > endBit_) {
            reader_.setPosition(static_cast<std::uint32_t>(endBit_));
            ended_ = true;
            return;
        }
        reader_.setPosition(static_cast<std::uint32_t>(target));
    }

    std::uint32_t read(std::uint32_t bits) {
        if (ended_) return 0;
        if (std::uint64_t{reader_.position()} + bits > endBit_) {
            skip(bits);
            return 0;
        }
        return reader_.readBits(bits);
    }

    // A width field of `bits` bits, then a value of that many bits.
    std::uint32_t readWidthAndSkip(std::uint32_t bits) {
        std::uint32_t w = read(bits);
        skip(w);
        return w;
    }

    bool lastRecord() { return read(1) != 0; }

private:
    BitReader& reader_;
    std::uint64_t endBit_;
    bool ended_ = false;
};

}  // namespace

std::uint32_t elementKindChildCount(std::uint32_t kind) {
    switch (kind) {
        case 0:
        case 2: return 3;
        case 1:
        case 7: return 2;
        case 3:
        case 4: return 1;
        default: return 0;
    }
}

bool TileCursor::kindHasContent(std::uint32_t kind) const {
    if (map == nullptr) return false;
    const MapHeader& h = map->header();
    auto any = [&h](std::initializer_list<UseAttribute> list) {
        for (UseAttribute a : list) {
            if (h.uses(a)) return true;
        }
        return false;
    };
    switch (kind) {
        case 0: return any({areaList, edgeList, poiList});
        case 1: return h.uses(areaList) && any({areaTypeCode, areaStartNodeCoordinateX, areaStartNodeCoordinateY,
                                                 areaNodeList, areaNameList});
        case 2: return h.uses(edgeList) && any({edgeTypeCode, edgeStartNodeCoordinateX, edgeStartNodeCoordinateY,
                                                 edgeOneWayFlag, edgeBBExists, edgeNodeList, edgeNameList});
        case 3: return h.uses(poiList) && any({poiTypeCode, poiCoordinateX, poiCoordinateY, poiNameList});
        case 4: return h.uses(areaNodeList) && any({areaDestNodeCoordinateX, areaDestNodeCoordinateY, areaPointList});
        case 5: return h.uses(areaNameList) && any({areaNameType, areaNameIndex});
        case 6: return h.uses(edgeBBExists) && any({edgeBBMinCoordinateX, edgeBBMinCoordinateY,
                                                     edgeBBMaxCoordinateX, edgeBBMaxCoordinateY});
        case 7: return h.uses(edgeNodeList) && any({edgeDestNodeCoordinateX, edgeDestNodeCoordinateY,
                                                     edgeLengthDimension, edgeLengthValue, edgeReverseFlag,
                                                     edgeHasRoutingInformation, edgeNodeNameList, edgePointList});
        case 8: return h.uses(edgeNameList) && any({edgeNameType, edgeNameIndex});
        case 9: return h.uses(poiNameList) && any({poiNameType, poiNameIndex});
        case 10: return h.uses(areaPointList) && any({areaPointCoordinateX, areaPointCoordinateY});
        case 11: return h.uses(edgeNodeNameList) && any({edgeNodeNameType, edgeNodeNameIndex});
        case 12: return h.uses(edgePointList) && any({edgePointCoordinateX, edgePointCoordinateY});
        default: return false;
    }
}

void TileCursor::clearChildCounts(std::uint32_t kind) {
    if (kind >= kElementKinds || node_ == nullptr) return;
    DecodedTile t = tile();
    for (std::uint32_t j = 0; j < elementKindChildCount(kind); ++j) t.setListCount(kChildKinds[kind][j], 0);
}

bool TileCursor::skipElementList(std::uint32_t kind, std::uint32_t runningChildCounts[3], std::uint32_t& recordsScanned) {
    if (kind >= kElementKinds || node_ == nullptr) return false;
    const MapHeader& h = map->header();
    ListWalk walk(*reader_, tile().ownDataEnd());
    const auto d = static_cast<std::uint32_t>(depth);
    const std::uint32_t xWidth = h.coordinateX > d ? h.coordinateX - d : 0;
    const std::uint32_t yWidth = h.coordinateY > d ? h.coordinateY - d : 0;
    const std::uint32_t typeCodeWidth = typeCodeWidth_;
    std::uint32_t announced[3] = {0, 0, 0};
    auto child = [&](std::uint32_t j) {
        ++runningChildCounts[j];
        ++announced[j];
    };
    // The announced lists join the tile's counts of the child kinds, however the list ends.
    struct Announce {
        TileCursor& cursor;
        std::uint32_t kind;
        const std::uint32_t* added;
        ~Announce() {
            DecodedTile t = cursor.tile();
            for (std::uint32_t j = 0; j < elementKindChildCount(kind); ++j) {
                const std::uint32_t k = kChildKinds[kind][j];
                t.setListCount(k, t.listCount(k) + added[j]);
            }
        }
    } announce{*this, kind, announced};
    // A one-bit child-list flag.
    auto childBit = [&](UseAttribute a, std::uint32_t j) {
        if (h.uses(a) && walk.read(1) != 0) child(j);
    };
    auto field = [&](UseAttribute a, std::uint32_t bits) {
        if (h.uses(a)) walk.skip(bits);
    };
    auto nameRecord = [&](UseAttribute type, UseAttribute index) {
        // Without a type field the type counts as 0: table 0's width.
        const std::uint32_t table = h.uses(type) ? walk.read(h.nameTypeBits) : 0;
        field(index, map->names().indexWidth(table));
    };

    if (kind == 0 || kind == 6) {
        ++recordsScanned;
        if (kind == 0) {
            childBit(areaList, 0);
            childBit(edgeList, 1);
            childBit(poiList, 2);
        } else {
            field(edgeBBMinCoordinateX, xWidth);
            field(edgeBBMinCoordinateY, yWidth);
            field(edgeBBMaxCoordinateX, xWidth);
            field(edgeBBMaxCoordinateY, yWidth);
        }
        return !walk.ended();
    }

    std::uint32_t wx = 0;
    std::uint32_t wy = 0;
    for (bool first = true;; first = false) {
        const bool last = walk.lastRecord();
        if (walk.ended()) return false;
        ++recordsScanned;
        switch (kind) {
            case 1:
                field(areaTypeCode, typeCodeWidth);
                field(areaStartNodeCoordinateX, xWidth);
                field(areaStartNodeCoordinateY, yWidth);
                if (h.uses(areaNodeList)) child(0);
                childBit(areaNameList, 1);
                break;
            case 2:
                field(edgeTypeCode, typeCodeWidth);
                field(edgeStartNodeCoordinateX, xWidth);
                field(edgeStartNodeCoordinateY, yWidth);
                field(edgeOneWayFlag, h.flagBits);
                childBit(edgeBBExists, 0);
                if (h.uses(edgeNodeList)) child(1);
                childBit(edgeNameList, 2);
                break;
            case 3:
                field(poiTypeCode, typeCodeWidth);
                field(poiCoordinateX, xWidth);
                field(poiCoordinateY, yWidth);
                childBit(poiNameList, 0);
                break;
            case 4:
                if (h.uses(areaDestNodeCoordinateX)) {
                    if (first) wx = walk.read(h.areaNodeBits);
                    walk.skip(wx);
                }
                if (h.uses(areaDestNodeCoordinateY)) {
                    if (first) wy = walk.read(h.areaNodeBits);
                    walk.skip(wy);
                }
                childBit(areaPointList, 0);
                break;
            case 5: nameRecord(areaNameType, areaNameIndex); break;
            case 7:
                if (h.uses(edgeDestNodeCoordinateX)) {
                    if (first) wx = walk.read(h.edgeNodeBits);
                    walk.skip(wx);
                }
                if (h.uses(edgeDestNodeCoordinateY)) {
                    if (first) wy = walk.read(h.edgeNodeBits);
                    walk.skip(wy);
                }
                field(edgeLengthDimension, h.edgeLengthDimension);
                field(edgeLengthValue, h.edgeLengthValue);
                field(edgeReverseFlag, h.flagBits);
                field(edgeHasRoutingInformation, h.flagBits);
                childBit(edgeNodeNameList, 0);
                childBit(edgePointList, 1);
                break;
            case 8: nameRecord(edgeNameType, edgeNameIndex); break;
            case 9: nameRecord(poiNameType, poiNameIndex); break;
            case 10:
            case 12: {
                const bool isArea = kind == 10;
                const UseAttribute ax = isArea ? areaPointCoordinateX : edgePointCoordinateX;
                const UseAttribute ay = isArea ? areaPointCoordinateY : edgePointCoordinateY;
                const std::uint32_t widthBits = isArea ? h.areaPointBits : h.edgePointBits;
                if (first) {
                    if (h.uses(ax)) wx = walk.readWidthAndSkip(widthBits);
                    if (h.uses(ay)) wy = walk.readWidthAndSkip(widthBits);
                } else {
                    walk.skip(std::uint64_t{wx} + wy);
                }
                break;
            }
            case 11: nameRecord(edgeNodeNameType, edgeNodeNameIndex); break;
            default: break;
        }
        if (walk.ended()) return false;
        if (last) return true;
    }
}

TileCursor::~TileCursor() {
    endWalk();
    releaseTile();
}

void TileCursor::releaseTile() {
    if (map == nullptr) return;
    if (node_ != nullptr) TileNode::unreference(node_);
    node_ = nullptr;
    map = nullptr;
}

void TileCursor::enterMap(Map& m) {
    m.touch();
    reader_ = &m.reader();
    const MapHeader& h = m.header();
    bitSize_ = h.bitSize;
    auto shift = [&h](std::uint32_t coordinate) {
        const std::int64_t s = 32 - std::int64_t{coordinate} - std::int64_t{h.bitSize};
        return static_cast<std::int32_t>(s < -64 ? -64 : s);
    };
    shiftX_ = shift(h.coordinateX);
    shiftY_ = shift(h.coordinateY);
}

void TileCursor::setTile(const TilePosition& p) {
    if (p.map == map && p.address == address) return;
    releaseTile();
    if (p.map == nullptr) return;
    static_cast<TilePosition&>(*this) = p;
    enterMap(*map);
    key_ = TileKey{map->mapIndex(), address};
    node_ = TileCache::instance().get(key_);
    ++node_->referenceCount;
    if (node_->usedSize() == TileNode::kUndecoded) decodeHeader();
    prepareTypeList();
}

bool TileCursor::seek(Map& m, std::uint32_t p) {
    if (map == &m && node_ != nullptr && address <= p && p < tile().ownDataEnd()) return true;
    releaseTile();
    setRoot(m);
    enterMap(m);
    std::uint32_t level = tileLevel(m, 0);
    Position lower = box.min();
    TileCache& cache = TileCache::instance();
    for (;;) {
        // The node is held without a reference of the cursor's until the tile is found.
        key_ = TileKey{m.mapIndex(), address};
        node_ = cache.get(key_);
        if (node_->usedSize() == TileNode::kUndecoded) decodeHeader();
        const DecodedTile t = tile();
        if (!(address < p && p <= subtreeEnd)) break;
        if (p < t.ownDataEnd()) {
            box = BoundingBoxRegion::withCorners(true, lower, tileStep(lower, level));
            ++node_->referenceCount;
            prepareTypeList();
            return true;
        }
        // Children 3, 2, 1, then 0: the first one that begins before p holds it.
        std::uint32_t child = 4;
        for (std::uint32_t c = 4; c-- > 0;) {
            const std::uint32_t a = t.childAddress(c);
            if (a == 0) continue;
            if (a < p) {
                child = c;
                break;
            }
            if (c == 0) break;
            subtreeEnd = a;
        }
        if (child == 4) break;
        const std::uint32_t half = level + 1;
        if ((child & 2u) != 0) lower.x = tileStepX(lower, half);
        if ((child & 1u) != 0) lower.y = tileStepY(lower, half);
        address = t.childAddress(child);
        ++depth;
        level = half > 64 ? 64 : half;
    }
    // The tiles visited stay in the cache.
    node_ = nullptr;
    map = nullptr;
    return false;
}

void TileCursor::decodeHeader() {
    TileNode& node = *node_;
    const Map& m = *map;
    BitReader& r = *reader_;
    const std::uint32_t n = m.localTypeCodes().size();
    node.reserve(presenceReservation(n));
    r.setPosition(address);
    const std::uint32_t present = r.readBytes(node.data() + DecodedTile::kBitset, n);
    const auto bitsetBytes = static_cast<std::uint32_t>(4 * ((std::int64_t{n} + present - 1) / 32 + 1));
    // The own flags follow the presence bits in the bitset: room for both before they are written.
    node.reserve(bitsetBytes + DecodedTile::kFixedBytes);
    unsigned char* bits = node.data() + DecodedTile::kBitset;
    const std::uint32_t written = n == 0 ? 0 : n / 8 + 1;
    if (written < bitsetBytes) std::memset(bits + written, 0, bitsetBytes - written);
    std::uint32_t own = 0;
    for (std::uint32_t done = 0; done < present;) {
        const std::uint32_t chunk = present - done < 32 ? present - done : 32;
        const std::uint32_t value = r.readBits(chunk);
        for (std::uint32_t b = 0; b < chunk; ++b) {
            if (((value >> (chunk - 1 - b)) & 1u) == 0) continue;
            const std::uint32_t i = n + done + b;
            bits[i / 8] = static_cast<unsigned char>(bits[i / 8] | (0x80u >> (i % 8)));
            ++own;
        }
        done += chunk;
    }
    DecodedTile t(node.data());
    t.setWord(DecodedTile::kDepth, static_cast<std::uint32_t>(depth));
    t.setWord(DecodedTile::kBitsetBytes, bitsetBytes);
    for (std::uint32_t k = 0; k < kElementKinds; ++k) {
        t.setTablePosition(k, 0);
        t.setListCount(k, 0);
        t.setRecordCount(k, 0);
    }
    if (own > 0) t.setListCount(0, 1);
    t.setWord(DecodedTile::kNextKind, own > 0 ? 0 : kElementKinds);

    const std::uint32_t mask = r.readBits(4);
    std::uint32_t stored[4] = {0, 0, 0, 0};
    for (std::uint32_t c = 0; c < 4; ++c) {
        if (((mask >> (3 - c)) & 1u) != 0) stored[c] = r.readBits(m.header().subTileAddress);
    }
    const std::uint32_t headerEnd = r.position();
    // Children are outside input: one is kept only where a descent moves strictly forward inside
    // the subtree, so walks and seek always end. A tile of level 32 or more is one unit or less.
    const bool mayHaveChildren = tileLevel(m, depth) < 32;
    std::uint32_t ownDataEnd = subtreeEnd;
    std::uint32_t previous = 0;
    bool any = false;
    for (std::uint32_t c = 0; c < 4; ++c) {
        const std::uint32_t a = stored[c];
        const bool kept = mayHaveChildren && ((mask >> (3 - c)) & 1u) != 0 && a >= headerEnd &&
                          (!any || a > previous) && a < subtreeEnd;
        t.setWord(DecodedTile::kChildren + 4 * c, kept ? a : 0);
        if (!kept) continue;
        if (!any) ownDataEnd = a;
        any = true;
        previous = a;
    }
    t.setWord(DecodedTile::kOwnDataEnd, ownDataEnd);
    t.setWord(DecodedTile::kPackedSize, 0);
    t.setWord(DecodedTile::kNextListAddress, headerEnd);
}

namespace {

// Own type lists of tiles entered before, shared by all cursors: a route search enters the chain
// of tiles above each node again at every expansion. A slot holds the type count, the bitset's
// byte count and the list's length, then the bitset and the list; it serves a tile whose bitset is
// the same, so it is never stale. The slots (128 KiB) are made once cursors have entered kAfter
// tiles; without room in the pool, or for a tile too large for a slot, the list is worked out.
struct OwnTypeMemo {
    static constexpr std::uint32_t kSlots = 256;
    static constexpr std::uint32_t kSlotWords = 128;
    static constexpr std::uint32_t kAfter = 4096;
    static constexpr std::uint32_t kHead = 3;

    com::kest::base::KVector<std::uint32_t> words;
    std::uint32_t entered = 0;

    std::uint32_t* slot(const TileKey& key, std::uint32_t bitsetBytes) {
        if (kHead + std::uint64_t{bitsetBytes} / 4 >= kSlotWords) return nullptr;
        if (words.empty()) {
            if (++entered < kAfter) return nullptr;
            entered = 0;
            try {
                words.assign(std::size_t{kSlots} * kSlotWords, 0);
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
        }
        const std::uint32_t h = (key.address ^ (std::uint32_t{key.mapIndex} << 16)) * 0x9E3779B1u;
        return words.data() + std::size_t{h >> 24} * kSlotWords;
    }
};

OwnTypeMemo& ownTypeMemo() {
    static OwnTypeMemo memo;
    return memo;
}

// Without the processor's own instruction, which the build does not assume.
std::uint32_t bitCount(std::uint32_t v) {
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return (((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
}

}  // namespace

void TileCursor::prepareTypeList() {
    const DecodedTile t = tile();
    const unsigned char* bits = t.bitset();
    const std::uint32_t n = map->localTypeCodes().size();
    const std::uint32_t bytes = t.bitsetBytes();
    if (ownTypes_.size() < n) ownTypes_.resize(n);
    std::uint32_t* out = ownTypes_.data();
    std::uint32_t* slot = ownTypeMemo().slot(key_, bytes);
    constexpr std::uint32_t head = OwnTypeMemo::kHead;
    if (slot != nullptr && slot[0] == n && slot[1] == bytes && std::memcmp(slot + head, bits, bytes) == 0) {
        ownTypeCount_ = slot[2];
        std::memcpy(out, slot + head + bytes / 4, ownTypeCount_ * 4);
    } else {
        // The bitset is whole 32-bit words: presence bits, then one own flag per present type.
        const std::uint32_t words = bytes / 4;
        auto word = [bits, words](std::uint32_t w) {
            if (w >= words) return 0u;
            const unsigned char* b = bits + 4 * std::size_t{w};
            return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
        };
        // c (1 to 32) bits from bit p on, the first the highest.
        auto field = [&word](std::uint32_t p, std::uint32_t c) {
            const std::uint64_t v = (std::uint64_t{word(p / 32)} << 32) | word(p / 32 + 1);
            return static_cast<std::uint32_t>((v >> (64 - (p & 31u) - c)) & ((std::uint64_t{1} << c) - 1));
        };
        std::uint32_t count = 0;
        // A word of presence bits at a time with its types' own flags: most types present in a
        // tile's subtree are not its own.
        for (std::uint32_t base = 0, flag = n; base < n; base += 32) {
            std::uint32_t present = word(base / 32);
            if (n - base < 32) present &= ~(0xFFFFFFFFu >> (n - base));
            if (present == 0) continue;
            const std::uint32_t c = bitCount(present);
            std::uint32_t own = field(flag, c);
            flag += c;
            // Own flag j (from the highest) belongs to the j-th present type of the word.
            for (std::uint32_t j = c; own != 0; --j) {
                const auto lead = static_cast<std::uint32_t>(std::countl_zero(present));
                if (((own >> (j - 1)) & 1u) != 0) {
                    out[count++] = base + lead;
                    own &= ~(1u << (j - 1));
                }
                present &= ~(0x80000000u >> lead);
            }
        }
        ownTypeCount_ = count;
        if (slot != nullptr && head + bytes / 4 + std::uint64_t{count} <= OwnTypeMemo::kSlotWords) {
            slot[0] = n;
            slot[1] = bytes;
            slot[2] = count;
            std::memcpy(slot + head, bits, bytes);
            std::memcpy(slot + head + bytes / 4, out, std::size_t{count} * 4);
        }
    }
    const std::size_t count = ownTypeCount_;
    typeCodeWidth_ = count <= 1 ? 0u : static_cast<std::uint32_t>(std::bit_width(count - 1));
    if (typeCodeWidth_ > 27) typeCodeWidth_ = 27;
    const std::int64_t span = std::int64_t{t.ownDataEnd()} - address;
    offsetWidth_ = span < 257 ? 1 : span < 65537 ? 2 : span < 0x1000001 ? 3 : 4;
}

void TileCursor::decodeKindsUpTo(std::uint32_t k) {
    if (node_ == nullptr) return;
    const std::uint32_t first = tile().nextKind();
    if (k < first) return;
    reader_->setPosition(tile().nextListAddress());
    const std::uint32_t last = k < kElementKinds ? k : kElementKinds - 1;
    for (std::uint32_t kind = first; kind <= last; ++kind) {
        if (tile().nextKind() == kElementKinds) break;
        decodeKind(kind);
    }
}

void TileCursor::markEmptyFrom(std::uint32_t kind) {
    DecodedTile t = tile();
    for (std::uint32_t k = kind; k < kElementKinds; ++k) {
        t.setTablePosition(k, 0);
        t.setListCount(k, 0);
        t.setRecordCount(k, 0);
    }
    t.setWord(DecodedTile::kNextKind, kElementKinds);
}

void TileCursor::decodeKind(std::uint32_t k) {
    if (node_ == nullptr || !kindHasContent(k)) return;
    const std::uint32_t c = elementKindChildCount(k);
    clearChildCounts(k);
    const std::uint32_t n = tile().listCount(k);
    if (n == 0) {
        DecodedTile t = tile();
        t.setRecordCount(k, 0);
        t.setWord(DecodedTile::kNextKind, k + 1);
        return;
    }
    const std::uint64_t used = tile().usedSize();
    const std::uint32_t w = offsetWidth_;
    // The smallest table the lists can give (F at least 1) already past the limit: no walk at all.
    if (used + std::uint64_t{n} * w + (c > 0 ? 1 + std::uint64_t{n} * c : 0) > kLargestDecodedTile) {
        markEmptyFrom(k);
        return;
    }
    offsets_.resize(n);
    for (std::uint32_t j = 0; j < c; ++j) columns_[j].resize(n);
    std::uint32_t running[3] = {0, 0, 0};
    std::uint32_t records = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        offsets_[i] = reader_->position() - address;
        for (std::uint32_t j = 0; j < c; ++j) columns_[j][i] = running[j];
        if (!skipElementList(k, running, records)) {
            markEmptyFrom(k);
            return;
        }
    }
    std::uint32_t largest = 0;
    for (std::uint32_t j = 0; j < c; ++j) largest = running[j] > largest ? running[j] : largest;
    const std::uint32_t f = (largest <= 1 ? 0u : static_cast<std::uint32_t>(std::bit_width(largest - 1))) / 8 + 1;
    const std::uint64_t size = used + std::uint64_t{n} * w + (c > 0 ? 1 + std::uint64_t{n} * c * f : 0);
    if (size > kLargestDecodedTile) {
        markEmptyFrom(k);
        return;
    }
    node_->reserve(static_cast<std::uint32_t>(size));
    DecodedTile t = tile();
    t.setRecordCount(k, records);
    t.setTablePosition(k, static_cast<std::uint32_t>(used));
    unsigned char* out = t.bytes() + used;
    for (std::uint32_t i = 0; i < n; ++i, out += w) storeLittleEndian(out, offsets_[i], w);
    if (c > 0) {
        *out++ = static_cast<unsigned char>(f);
        for (std::uint32_t j = 0; j < c; ++j) {
            for (std::uint32_t i = 0; i < n; ++i, out += f) storeLittleEndian(out, columns_[j][i], f);
        }
    }
    t.setWord(DecodedTile::kNextKind, k + 1);
    t.setWord(DecodedTile::kNextListAddress, reader_->position());
}

std::uint32_t TileCursor::decodedListCount(std::uint32_t kind) const {
    if (node_ == nullptr || kind >= kElementKinds) return 0;
    const DecodedTile t = tile();
    // A kind gets a table position only when its lists were walked to their ends.
    return t.tablePosition(kind) != 0 ? t.listCount(kind) : 0;
}

std::uint32_t TileCursor::subCounter(std::uint32_t kind, std::uint32_t i, std::uint32_t j) const {
    if (j >= elementKindChildCount(kind) || i >= decodedListCount(kind)) return 0;
    return tile().column(kind, j, i, offsetWidth_);
}

std::uint32_t TileCursor::columnWidth(std::uint32_t kind) const {
    if (elementKindChildCount(kind) == 0 || decodedListCount(kind) == 0) return 0;
    return tile().columnWidth(kind, offsetWidth_);
}

std::uint32_t TileCursor::childAddress(std::uint32_t n) const {
    if (node_ == nullptr || n < 1 || n > 4) return 0;
    return tile().childAddress(n - 1);
}

bool TileCursor::childPosition(TilePosition& out, std::uint32_t n) const {
    const std::uint32_t a = childAddress(n);
    if (a == 0) {
        out.map = nullptr;
        return false;
    }
    const DecodedTile t = tile();
    out.map = map;
    out.address = a;
    out.subtreeEnd = subtreeEnd;
    for (std::uint32_t c = n; c < 4; ++c) {
        if (t.childAddress(c) != 0) {
            out.subtreeEnd = t.childAddress(c);
            break;
        }
    }
    out.depth = depth + 1;
    const std::uint32_t half = level() + 1;
    Position lower = box.min();
    if (((n - 1) & 2u) != 0) lower.x = tileStepX(lower, half);
    if (((n - 1) & 1u) != 0) lower.y = tileStepY(lower, half);
    out.box = BoundingBoxRegion::withCorners(true, lower, tileStep(lower, half));
    return true;
}

Position TileCursor::tileCentre() const {
    if (map == nullptr) return Position::invalid;
    return tileStep(box.min(), level() + 1);
}

std::uint32_t TileCursor::tileSide() const { return map == nullptr ? 0 : tileStep(level()); }

}  // namespace com::kest::quor::access
