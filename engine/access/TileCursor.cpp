#include "engine/access/TileCursor.h"

#include "engine/base/Map.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

namespace {

// Child kinds per kind, in announcement order; 0 ends a row (kind 0 is never a child).
constexpr std::uint32_t kChildKinds[kElementKinds][3] = {
    {1, 2, 3}, {4, 5, 0}, {6, 7, 8}, {9, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0},
    {11, 12, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
};

// Walks a list's fields over the reader, refusing to run past the map's data.
class ListWalk {
public:
    ListWalk(BitReader& reader, std::uint64_t endBit) : reader_(reader), endBit_(endBit > 0xFFFFFFFFu ? 0xFFFFFFFFu : endBit) {}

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

TileCursor::TileCursor(Map& map, std::uint32_t depth, std::uint32_t typeCodeWidth)
    : map_(&map), reader_(&map.reader()), depth_(depth), typeCodeWidth_(typeCodeWidth) {}

bool TileCursor::kindHasContent(std::uint32_t kind) const {
    const MapHeader& h = map_->header();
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
    if (kind >= kElementKinds) return;
    for (std::uint32_t j = 0; j < elementKindChildCount(kind); ++j) listCounts_[kChildKinds[kind][j]] = 0;
}

void TileCursor::skipElementList(std::uint32_t kind, std::uint32_t runningChildCounts[3], std::uint32_t& recordsScanned) {
    if (kind >= kElementKinds) return;
    const MapHeader& h = map_->header();
    ListWalk walk(*reader_, map_->dataEndBit());
    const std::uint32_t xWidth = h.coordinateX > depth_ ? h.coordinateX - depth_ : 0;
    const std::uint32_t yWidth = h.coordinateY > depth_ ? h.coordinateY - depth_ : 0;
    auto child = [&](std::uint32_t j) {
        ++runningChildCounts[j];
        ++listCounts_[kChildKinds[kind][j]];
    };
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
        field(index, map_->names().indexWidth(table));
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
        return;
    }

    std::uint32_t wx = 0;
    std::uint32_t wy = 0;
    for (bool first = true;; first = false) {
        const bool last = walk.lastRecord();
        if (walk.ended()) return;
        ++recordsScanned;
        switch (kind) {
            case 1:
                field(areaTypeCode, typeCodeWidth_);
                field(areaStartNodeCoordinateX, xWidth);
                field(areaStartNodeCoordinateY, yWidth);
                if (h.uses(areaNodeList)) child(0);
                childBit(areaNameList, 1);
                break;
            case 2:
                field(edgeTypeCode, typeCodeWidth_);
                field(edgeStartNodeCoordinateX, xWidth);
                field(edgeStartNodeCoordinateY, yWidth);
                field(edgeOneWayFlag, h.flagBits);
                childBit(edgeBBExists, 0);
                if (h.uses(edgeNodeList)) child(1);
                childBit(edgeNameList, 2);
                break;
            case 3:
                field(poiTypeCode, typeCodeWidth_);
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
        if (last || walk.ended()) return;
    }
}

}  // namespace com::kest::quor::access
