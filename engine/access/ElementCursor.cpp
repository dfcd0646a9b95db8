#include "engine/access/ElementCursor.h"

#include <stdexcept>

#include "engine/base/BitReader.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

std::uint32_t ElementCursor::entryAddress(std::uint32_t kind, std::int64_t i) {
    if (i < 0 || node() == nullptr) return 0;
    decodeKindsUpTo(kind);
    if (i >= decodedListCount(kind)) return 0;
    return listAddress(kind, static_cast<std::uint32_t>(i));
}

void ElementCursor::firstListPoint(ShapePointState& s, std::uint32_t kind, std::int64_t number, const Position& from) {
    const std::uint32_t a = entryAddress(kind, number);
    s.currentPoint = 0;
    s.nextPoint = a;
    s.point = from;
    if (a != 0) nextListPoint(s, kind);
}

void ElementCursor::nextListPoint(ShapePointState& s, std::uint32_t kind) {
    const std::uint32_t a = s.nextPoint;
    if (a == 0) {
        s.currentPoint = 0;
        return;
    }
    // The first point of a list is the one read while no point is current.
    const bool first = s.currentPoint == 0;
    const bool area = kind == 10;
    BitReader& r = reader();
    r.setPosition(a);
    const bool last = readStepRecord(area ? areaPointCoordinateX : edgePointCoordinateX,
                                     area ? areaPointCoordinateY : edgePointCoordinateY,
                                     area ? header().areaPointBits : header().edgePointBits, first, s.widths, s.point, 0,
                                     nullptr, nullptr);
    s.currentPoint = a;
    s.nextPoint = last ? 0 : r.position();
}

UseAttribute ElementCursor::nameTypeFlag() const {
    return kind_ == 1 ? areaNameType : kind_ == 2 ? edgeNameType : poiNameType;
}

UseAttribute ElementCursor::nameIndexFlag() const {
    return kind_ == 1 ? areaNameIndex : kind_ == 2 ? edgeNameIndex : poiNameIndex;
}

void ElementCursor::readNameEntry(NameListState& s, std::uint32_t at, UseAttribute typeFlag, UseAttribute indexFlag) {
    BitReader& r = reader();
    r.setPosition(at);
    const bool last = r.readBits(1) != 0;
    s.nameType = uses(typeFlag) ? static_cast<std::int32_t>(r.readBits(header().nameTypeBits)) : -1;
    // Without a type field the number takes table 0's width.
    const std::uint32_t table = s.nameType < 0 ? 0 : static_cast<std::uint32_t>(s.nameType);
    s.nameNumber = uses(indexFlag) ? static_cast<std::int32_t>(r.readBits(map->names().indexWidth(table))) : -1;
    s.currentName = at;
    s.nextName = last ? 0 : r.position();
}

void ElementCursor::firstListName(NameListState& s, std::uint32_t kind, std::int64_t number, UseAttribute typeFlag,
                                  UseAttribute indexFlag) {
    const std::uint32_t a = entryAddress(kind, number);
    if (a == 0) {
        s = NameListState{};
        return;
    }
    readNameEntry(s, a, typeFlag, indexFlag);
}

void ElementCursor::nextListName(NameListState& s, UseAttribute typeFlag, UseAttribute indexFlag) {
    if (s.nextName == 0) {
        s.currentName = 0;
        return;
    }
    readNameEntry(s, s.nextName, typeFlag, indexFlag);
}

void ElementCursor::firstName() { firstListName(name, nameKind_, nameListNumber, nameTypeFlag(), nameIndexFlag()); }

void ElementCursor::nextName() { nextListName(name, nameTypeFlag(), nameIndexFlag()); }

void ElementCursor::firstElement() {
    pending_ = 0;
    current = 0;
    next = 0;
    elementNumber_ = 0;
    nameLists_ = 0;
    const std::uint32_t a = entryAddress(kind_, 0);
    if (a == 0) return;
    readEntry(a, true);
}

void ElementCursor::readEntry(std::uint32_t at, bool first) {
    pending_ = 0;
    current = at;
    BitReader& r = reader();
    r.setPosition(at);
    const bool last = r.readBits(1) != 0;
    readRecord(first);
    next = last ? 0 : r.position();
}

void ElementCursor::nextElement() {
    if (next == 0 || node() == nullptr) {
        current = 0;
        next = 0;
        return;
    }
    ++elementNumber_;
    readEntry(next, false);
}

void ElementCursor::enterTile() {
    mapIndex = map->mapIndex();
    if (deferFirst == 0) {
        firstElement();
        return;
    }
    next = 0;
    elementNumber_ = 0;
    nameLists_ = 0;
    current = entryAddress(kind_, 0);
    pending_ = current != 0 ? 1 : 0;
}

void ElementCursor::begin() {
    current = 0;
    next = 0;
    skipRestOfTile = 0;
    for (beginWalk(); valid(); nextTile()) {
        enterTile();
        if (current != 0) break;
    }
    newTile = 1;
}

ElementCursor& ElementCursor::operator++() {
    if (!valid() || current == 0) throw std::runtime_error("toplevel iterator is not a valid!");
    if (skipRestOfTile != 0) {
        setRestartMarker();
        skipRestOfTile = 0;
    } else {
        readPending();
        nextElement();
    }
    newTile = 0;
    while (current == 0 && valid()) {
        nextTile();
        if (!valid()) break;
        enterTile();
        newTile = 1;
    }
    return *this;
}

std::uint32_t ElementCursor::headBits(UseAttribute type, UseAttribute x, UseAttribute y) const {
    const MapHeader& h = header();
    const auto d = static_cast<std::uint32_t>(depth);
    std::uint32_t bits = 0;
    if (h.uses(type)) bits += typeCodeWidth();
    if (h.uses(x)) bits += h.coordinateX > d ? h.coordinateX - d : 0;
    if (h.uses(y)) bits += h.coordinateY > d ? h.coordinateY - d : 0;
    return bits;
}

bool ElementCursor::skipHead(UseAttribute type, UseAttribute x, UseAttribute y, bool& last) {
    if (next == 0 || node() == nullptr) {
        current = 0;
        return false;
    }
    current = next;
    BitReader& r = reader();
    r.setPosition(current);
    last = r.readBits(1) != 0;
    // Decoding walked this list to its end inside the tile, so the sum stays below 2^32.
    r.setPosition(static_cast<std::uint32_t>(std::uint64_t{r.position()} + headBits(type, x, y)));
    return true;
}

void ElementCursor::skipRecord(UseAttribute type, UseAttribute x, UseAttribute y, UseAttribute names) {
    bool last = false;
    if (!skipHead(type, x, y, last)) return;
    readNameListBit(names);
    skipTail(last);
}

bool ElementCursor::admitByCrossBand(const BoundingBoxRegion& element) {
    if (!crossBandAdmits()) return false;
    crossBand.coverBox(element);
    return true;
}

bool ElementCursor::crossBandAdmits() {
    if (crossBand.isEmpty()) {
        crossBand = CrossRegion(tileCentre(), 0);
        return true;
    }
    const SearchState& st = state();
    bool admitted = false;
    if (st.state == 1) {
        admitted = crossBand.contains(st.position);
    } else if (st.state == 4) {
        admitted = crossBand.packedDistanceTo(st.position) <= st.maxDistance;
    } else {
        admitted = filter().region->intersects(crossBand);
    }
    if (!admitted) skipRestOfTile = 1;
    return admitted;
}

const char* ElementCursor::typeCode() const {
    const auto& table = map->localTypeCodes();
    if (typeIndex < 0 || static_cast<std::uint32_t>(typeIndex) >= table.size() || table[static_cast<std::uint32_t>(typeIndex)] == nullptr) {
        return routing::emptyTypeCodeName();
    }
    return table[static_cast<std::uint32_t>(typeIndex)];
}

}  // namespace com::kest::quor::access
