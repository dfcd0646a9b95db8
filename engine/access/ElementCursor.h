#pragma once
// What the three element cursors share: the walk over the tiles of the compiled filter, the
// element list of one kind in the current tile, the element's name list, and the checked field
// reads of the records. Every read sets the reader position it needs first, because the reader is
// shared with everything else that reads the map.
#include <cstdint>

#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/access/TileCursor.h"
#include "engine/base/BitReader.h"
#include "engine/base/Map.h"

namespace com::kest::quor::access {

// An absent coordinate or list number.
inline constexpr std::uint32_t kAbsentCoordinate = 0xFFFFFFFFu;

// One name list being read: entry addresses (0 when none) and the entry's fields (-1 when absent).
struct NameListState {
    std::uint32_t currentName = 0;
    std::uint32_t nextName = 0;
    std::int32_t nameType = -1;
    std::int32_t nameNumber = -1;
};

// A delta field pair kept for the records of one node or point list.
struct DeltaWidths {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

// One shape point list being read: point addresses (0 when none), the point and the kept widths.
struct ShapePointState {
    std::uint32_t currentPoint = 0;
    std::uint32_t nextPoint = 0;
    Position point{kAbsentCoordinate, kAbsentCoordinate};
    DeltaWidths widths;
};

class ElementCursor : public TileCursor {
public:
    ElementCursor(const ElementCursor&) = delete;
    ElementCursor& operator=(const ElementCursor&) = delete;

    // Starts the tile walk and stands on the first element of the first tile that has one.
    void begin();
    // The next element, crossing tiles; throws when there is no current element.
    ElementCursor& operator++();
    // Within the current tile.
    void firstElement();
    void nextElement();
    // The current element's name list.
    void firstName();
    void nextName();
    // The interned type code of the current element; the null type code without a type.
    const char* typeCode() const;
    // The next step begins the walk anew.
    void setRestartMarker() {
        current = 0;
        next = 1;
        pending_ = 0;
    }
    // Set by a search that may serve a tile without reading its records (from a decoded edge
    // table): a tile entered then stands on its first entry unread until readPending.
    std::uint8_t deferFirst = 0;
    // Reads the first element of the tile entered, when that was deferred.
    void readPending() {
        if (pending_ != 0) readEntry(current, true);
    }

    std::uint16_t mapIndex = 0;
    // Bit addresses of the current and the following element; 0 when none.
    std::uint32_t current = 0;
    std::uint32_t next = 0;
    std::int32_t typeIndex = -1;
    Position start{kAbsentCoordinate, kAbsentCoordinate};
    std::int32_t nameListNumber = -1;
    NameListState name;
    // 1 on the first element read after entering a tile.
    std::uint8_t newTile = 0;
    // Set by the owning search when no later element of the tile can pass.
    std::uint8_t skipRestOfTile = 0;
    CrossRegion crossBand{Position::invalid, 0};

    // Cross-ordered tiles: the band the previous element left still admits the search's query (the
    // state's position in state 1, its maximum distance in state 4, else the filter's region).
    // An empty band is centred on the tile centre and admits; a refusal sets skipRestOfTile. The
    // caller then widens the band to the element.
    bool crossBandAdmits();
    void resetCrossBand() { crossBand = CrossRegion(Position::invalid, 0); }
    // The band test for an element of the box; on admission the band widens to cover the box.
    bool admitByCrossBand(const BoundingBoxRegion& element);

    // The bit address of list i of the kind after decoding the kinds up to it; 0 when absent.
    std::uint32_t entryAddress(std::uint32_t kind, std::int64_t i);

protected:
    // The element kind (1 areas, 2 edges, 3 points of interest) and the kind of its name lists.
    ElementCursor(std::uint32_t kind, std::uint32_t nameKind) : kind_(kind), nameKind_(nameKind) {}
    ~ElementCursor() = default;

    // Reads the record at the reader's position, the first one of the tile when first is set.
    virtual void readRecord(bool first) = 0;
    // Stands on the entry at the address: its last bit, its record, the next entry's address.
    void readEntry(std::uint32_t at, bool first);

    const base::MapHeader& header() const;
    bool uses(base::UseAttribute a) const;
    // Reads the field when the flag is on; 0 otherwise.
    std::uint32_t field(base::UseAttribute a, std::uint32_t bits);
    // A flag of Size.Flag bits, set when non-zero; 0 when absent.
    std::uint8_t flag(base::UseAttribute a);
    // A one-bit presence field; false when absent.
    bool present(base::UseAttribute a);
    // The type and start fields that begin every element record.
    void readHead(base::UseAttribute type, base::UseAttribute x, base::UseAttribute y) {
        typeIndex = readTypeIndex(type);
        start.x = readCoordinateX(x);
        start.y = readCoordinateY(y);
    }
    // A has-name-list bit: the next name list number of the tile, or -1.
    std::int32_t readNameListBit(base::UseAttribute a) { return present(a) ? static_cast<std::int32_t>(nameLists_++) : -1; }
    // Moves over the following record of the head fields and a name-list bit without decoding
    // them, counting it as nextElement does; no current element when there is no following one.
    void skipRecord(base::UseAttribute type, base::UseAttribute x, base::UseAttribute y, base::UseAttribute names);
    // The first part of a skip: onto the following record and past its last bit and head fields;
    // false, with no current element, when there is none. last is the record's last bit.
    bool skipHead(base::UseAttribute type, base::UseAttribute x, base::UseAttribute y, bool& last);
    // The last part: counts the element and notes the next entry.
    void skipTail(bool last) {
        ++elementNumber_;
        next = last ? 0 : reader().position();
    }
    // The bits of the head fields: type, start x and start y.
    std::uint32_t headBits(base::UseAttribute type, base::UseAttribute x, base::UseAttribute y) const;
    // The type field as an index into the map's table: -1 when absent or beyond the own list.
    std::int32_t readTypeIndex(base::UseAttribute a);
    // A start coordinate of the tile's depth: the origin plus the field shifted, or all ones.
    std::uint32_t readCoordinateX(base::UseAttribute a);
    std::uint32_t readCoordinateY(base::UseAttribute a);
    // Reads the name entry at the address into the state.
    void readNameEntry(NameListState& s, std::uint32_t at, base::UseAttribute typeFlag, base::UseAttribute indexFlag);
    void firstListName(NameListState& s, std::uint32_t kind, std::int64_t number, base::UseAttribute typeFlag,
                       base::UseAttribute indexFlag);
    void nextListName(NameListState& s, base::UseAttribute typeFlag, base::UseAttribute indexFlag);
    // Consecutive fields of the given widths (0 for an absent field, read as 0), as few reader
    // calls as 32-bit reads allow.
    void readFields(std::uint32_t n, const std::uint32_t* widths, std::uint32_t* out);
    // A node or point record: the last bit, the x and y deltas relative to at (width fields on the
    // list's first record, kept in w), then tail fields of the given widths into out. False when
    // the last bit is clear.
    bool readStepRecord(base::UseAttribute ax, base::UseAttribute ay, std::uint32_t widthBits, bool first, DeltaWidths& w,
                        Position& at, std::uint32_t tailCount, const std::uint32_t* tailWidths, std::uint32_t* out);
    // Point lists of kind 10 (areas) or 12 (edges); the first point is relative to from.
    void firstListPoint(ShapePointState& s, std::uint32_t kind, std::int64_t number, const Position& from);
    void nextListPoint(ShapePointState& s, std::uint32_t kind);
    base::UseAttribute nameTypeFlag() const;
    base::UseAttribute nameIndexFlag() const;

    // Counts of the current tile, reset by firstElement.
    std::uint32_t elementNumber_ = 0;
    std::uint32_t nameLists_ = 0;
    // The current element is the tile's first, not read yet.
    std::uint8_t pending_ = 0;

private:
    void enterTile();
    std::uint32_t shifted(std::uint32_t origin, std::uint32_t value, std::int32_t shift) const;

    std::uint32_t kind_;
    std::uint32_t nameKind_;
};

// The field reads run for every record: inline.

inline const base::MapHeader& ElementCursor::header() const { return map->header(); }

inline bool ElementCursor::uses(base::UseAttribute a) const { return map->header().uses(a); }

inline std::uint32_t ElementCursor::field(base::UseAttribute a, std::uint32_t bits) { return uses(a) ? reader().readBits(bits) : 0; }

inline std::uint8_t ElementCursor::flag(base::UseAttribute a) {
    return uses(a) && reader().readBits(header().flagBits) != 0 ? 1 : 0;
}

inline bool ElementCursor::present(base::UseAttribute a) { return uses(a) && reader().readBits(1) != 0; }

inline std::int32_t ElementCursor::readTypeIndex(base::UseAttribute a) {
    if (!uses(a)) return -1;
    const std::uint32_t v = reader().readBits(typeCodeWidth());
    const auto own = ownTypes();
    return v < own.size() ? static_cast<std::int32_t>(own[v]) : -1;
}

inline std::uint32_t ElementCursor::shifted(std::uint32_t origin, std::uint32_t value, std::int32_t shift) const {
    // The shift is taken as an unsigned byte; 32 or more moves nothing.
    const auto s = static_cast<std::uint8_t>(shift);
    return s >= 32 ? origin : origin + (value << s);
}

inline std::uint32_t ElementCursor::readCoordinateX(base::UseAttribute a) {
    if (!uses(a)) return kAbsentCoordinate;
    const auto d = static_cast<std::uint32_t>(depth);
    const std::uint32_t width = header().coordinateX > d ? header().coordinateX - d : 0;
    return shifted(box.min().x, reader().readBits(width), shiftX());
}

inline std::uint32_t ElementCursor::readCoordinateY(base::UseAttribute a) {
    if (!uses(a)) return kAbsentCoordinate;
    const auto d = static_cast<std::uint32_t>(depth);
    const std::uint32_t width = header().coordinateY > d ? header().coordinateY - d : 0;
    return shifted(box.min().y, reader().readBits(width), shiftY());
}

inline void ElementCursor::readFields(std::uint32_t n, const std::uint32_t* widths, std::uint32_t* out) {
    base::BitReader& r = reader();
    for (std::uint32_t i = 0; i < n;) {
        std::uint32_t total = widths[i];
        std::uint32_t j = i + 1;
        if (total > 32) {
            out[i] = r.readBits(total);
            i = j;
            continue;
        }
        while (j < n && total + widths[j] <= 32) total += widths[j++];
        std::uint32_t v = total == 0 ? 0 : r.readBits(total);
        for (std::uint32_t k = j; k-- > i;) {
            const std::uint32_t w = widths[k];
            out[k] = w == 0 ? 0 : w >= 32 ? v : v & ((1u << w) - 1u);
            v = w >= 32 ? 0 : v >> w;
        }
        i = j;
    }
}

// A delta field of w bits is a sign bit and a magnitude of w - 1 bits; w = 0 is delta 0.
inline std::uint32_t signWidth(std::uint32_t w) { return w == 0 ? 0 : 1; }
inline std::uint32_t magnitudeWidth(std::uint32_t w) { return w == 0 ? 0 : w - 1; }

inline void applyDelta(std::uint32_t sign, std::uint32_t magnitude, std::uint32_t& coordinate, std::int32_t shift) {
    const auto s = static_cast<std::uint8_t>(shift);
    const std::uint32_t step = s >= 32 ? 0 : magnitude << s;
    coordinate = sign != 0 ? coordinate - step : coordinate + step;
}

inline bool ElementCursor::readStepRecord(base::UseAttribute ax, base::UseAttribute ay, std::uint32_t widthBits, bool first,
                                          DeltaWidths& w, Position& at, std::uint32_t tailCount,
                                          const std::uint32_t* tailWidths, std::uint32_t* out) {
    const bool ux = uses(ax);
    const bool uy = uses(ay);
    std::uint32_t widths[16];
    std::uint32_t v[16];
    std::uint32_t n = 0;
    bool last = false;
    if (first) {
        // Each width field steers the fields after it.
        const std::uint32_t head[2] = {1, ux ? widthBits : 0};
        readFields(2, head, v);
        last = v[0] != 0;
        if (ux) w.x = v[1];
        const std::uint32_t middle[3] = {ux ? signWidth(w.x) : 0, ux ? magnitudeWidth(w.x) : 0, uy ? widthBits : 0};
        readFields(3, middle, v);
        if (ux) applyDelta(v[0], v[1], at.x, shiftX());
        if (uy) w.y = v[2];
    } else {
        widths[n++] = 1;
        widths[n++] = ux ? signWidth(w.x) : 0;
        widths[n++] = ux ? magnitudeWidth(w.x) : 0;
    }
    widths[n++] = uy ? signWidth(w.y) : 0;
    widths[n++] = uy ? magnitudeWidth(w.y) : 0;
    for (std::uint32_t i = 0; i < tailCount; ++i) widths[n++] = tailWidths[i];
    readFields(n, widths, v);
    std::uint32_t k = 0;
    if (!first) {
        last = v[0] != 0;
        if (ux) applyDelta(v[1], v[2], at.x, shiftX());
        k = 3;
    }
    if (uy) applyDelta(v[k], v[k + 1], at.y, shiftY());
    k += 2;
    for (std::uint32_t i = 0; i < tailCount; ++i) out[i] = v[k + i];
    return last;
}

}  // namespace com::kest::quor::access
