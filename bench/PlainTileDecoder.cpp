#include "PlainTileDecoder.h"

#include "ByteWiseBits.h"

namespace velmo_bench {

namespace {

// In the order of velmo::testsupport::useAttributeNames ().
enum Flag : unsigned {
    areaDestNodeCoordinateX, areaDestNodeCoordinateY, areaList, areaNameIndex, areaNameList, areaNameType, areaNodeList,
    areaPointCoordinateX, areaPointCoordinateY, areaPointList, areaStartNodeCoordinateX, areaStartNodeCoordinateY,
    areaTypeCode, edgeBBExists, edgeBBMaxCoordinateX, edgeBBMaxCoordinateY, edgeBBMinCoordinateX, edgeBBMinCoordinateY,
    edgeDestNodeCoordinateX, edgeDestNodeCoordinateY, edgeHasRoutingInformation, edgeLengthDimension, edgeLengthValue,
    edgeList, edgeNameIndex, edgeNameList, edgeNameType, edgeNodeList, edgeNodeNameIndex, edgeNodeNameList,
    edgeNodeNameType, edgeOneWayFlag, edgePointCoordinateX, edgePointCoordinateY, edgePointList, edgeReverseFlag,
    edgeStartNodeCoordinateX, edgeStartNodeCoordinateY, edgeTypeCode, poiCoordinateX, poiCoordinateY, poiList,
    poiNameIndex, poiNameList, poiNameType, poiTypeCode,
};

constexpr unsigned kChildKinds[13][3] = {
    {1, 2, 3}, {4, 5, 0}, {6, 7, 8}, {9, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0},
    {11, 12, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
};

}  // namespace

PlainTileDecoder::PlainTileDecoder(const std::vector<unsigned char>& bytes, const velmo::testsupport::TileFormat& format)
    : data_(bytes.data()), f_(format) {
    for (unsigned k = 0; k < 13; ++k) stored_[k] = format.stores(k);
    const auto& names = velmo::testsupport::useAttributeNames();
    for (unsigned i = 0; i < names.size() && i < uses_.size(); ++i) uses_[i] = format.uses(names[i]);
}

std::uint32_t PlainTileDecoder::bits(unsigned n) {
    const std::uint32_t v = byteWiseBits(data_, position_, n);
    position_ += n;
    return v;
}

void PlainTileDecoder::decode(std::uint32_t address, std::uint32_t subtreeEnd, unsigned depth, PlainTile& out) {
    depth_ = depth;
    position_ = address;
    const unsigned n = f_.typeCount;
    std::vector<bool> present(n);
    for (unsigned k = 0; k < n; ++k) present[k] = bits(1) != 0;
    out.ownTypes.clear();
    for (unsigned k = 0; k < n; ++k) {
        if (present[k] && bits(1) != 0) out.ownTypes.push_back(k);
    }
    unsigned t = 0;
    while (t < 27 && (std::uint64_t{1} << t) < out.ownTypes.size()) ++t;
    out.typeCodeWidth = t;
    const std::uint32_t mask = bits(4);
    out.ownDataEnd = subtreeEnd;
    for (unsigned c = 0; c < 4; ++c) {
        out.children[c] = (mask >> (3 - c)) & 1u ? bits(f_.subTileAddress) : 0;
        if (out.children[c] != 0 && out.children[c] < out.ownDataEnd) out.ownDataEnd = out.children[c];
    }
    for (PlainKind& k : out.kinds) {
        k.lists = 0;
        k.records = 0;
        k.offsets.clear();
        for (auto& c : k.columns) c.clear();
    }
    out.kinds[0].lists = out.ownTypes.empty() ? 0 : 1;
    for (unsigned kind = 0; kind < 13; ++kind) {
        if (!stored_[kind]) continue;
        PlainKind& k = out.kinds[kind];
        for (unsigned j = 0; j < 3; ++j) {
            if (kChildKinds[kind][j] != 0) out.kinds[kChildKinds[kind][j]].lists = 0;
        }
        std::array<std::uint32_t, 3> running{};
        const unsigned columns = kind == 0 || kind == 2 ? 3 : kind == 1 || kind == 7 ? 2 : kind == 3 || kind == 4 ? 1 : 0;
        for (std::uint32_t i = 0; i < k.lists; ++i) {
            k.offsets.push_back(position_ - address);
            for (unsigned j = 0; j < columns; ++j) k.columns[j].push_back(running[j]);
            skipList(kind, out, running);
        }
    }
}

void PlainTileDecoder::skipList(unsigned kind, PlainTile& tile, std::array<std::uint32_t, 3>& running) {
    auto u = [this](Flag flag) { return uses_[flag]; };
    const unsigned xBits = f_.coordinateX > depth_ ? f_.coordinateX - depth_ : 0;
    const unsigned yBits = f_.coordinateY > depth_ ? f_.coordinateY - depth_ : 0;
    const unsigned t = tile.typeCodeWidth;
    PlainKind& k = tile.kinds[kind];
    auto child = [&](unsigned j) {
        ++running[j];
        ++tile.kinds[kChildKinds[kind][j]].lists;
    };
    auto childBit = [&](Flag flag, unsigned j) {
        if (u(flag) && bits(1) != 0) child(j);
    };
    auto skip = [&](Flag flag, unsigned n) {
        if (u(flag)) position_ += n;
    };
    auto name = [&](Flag type, Flag index) {
        const std::uint32_t table = u(type) ? bits(f_.nameTypeBits) : 0;
        skip(index, f_.nameIndexWidth(table));
    };
    if (kind == 0) {
        ++k.records;
        childBit(areaList, 0);
        childBit(edgeList, 1);
        childBit(poiList, 2);
        return;
    }
    if (kind == 6) {
        ++k.records;
        skip(edgeBBMinCoordinateX, xBits);
        skip(edgeBBMinCoordinateY, yBits);
        skip(edgeBBMaxCoordinateX, xBits);
        skip(edgeBBMaxCoordinateY, yBits);
        return;
    }
    unsigned wx = 0;
    unsigned wy = 0;
    for (bool first = true;; first = false) {
        const bool last = bits(1) != 0;
        ++k.records;
        switch (kind) {
            case 1:
                skip(areaTypeCode, t);
                skip(areaStartNodeCoordinateX, xBits);
                skip(areaStartNodeCoordinateY, yBits);
                if (u(areaNodeList)) child(0);
                childBit(areaNameList, 1);
                break;
            case 2:
                skip(edgeTypeCode, t);
                skip(edgeStartNodeCoordinateX, xBits);
                skip(edgeStartNodeCoordinateY, yBits);
                skip(edgeOneWayFlag, f_.flagBits);
                childBit(edgeBBExists, 0);
                if (u(edgeNodeList)) child(1);
                childBit(edgeNameList, 2);
                break;
            case 3:
                skip(poiTypeCode, t);
                skip(poiCoordinateX, xBits);
                skip(poiCoordinateY, yBits);
                childBit(poiNameList, 0);
                break;
            case 4:
            case 7: {
                const bool area = kind == 4;
                const unsigned widthBits = area ? f_.areaNodeBits : f_.edgeNodeBits;
                if (u(area ? areaDestNodeCoordinateX : edgeDestNodeCoordinateX)) {
                    if (first) wx = bits(widthBits);
                    position_ += wx;
                }
                if (u(area ? areaDestNodeCoordinateY : edgeDestNodeCoordinateY)) {
                    if (first) wy = bits(widthBits);
                    position_ += wy;
                }
                if (area) {
                    childBit(areaPointList, 0);
                } else {
                    skip(edgeLengthDimension, f_.edgeLengthDimension);
                    skip(edgeLengthValue, f_.edgeLengthValue);
                    skip(edgeReverseFlag, f_.flagBits);
                    skip(edgeHasRoutingInformation, f_.flagBits);
                    childBit(edgeNodeNameList, 0);
                    childBit(edgePointList, 1);
                }
                break;
            }
            case 5: name(areaNameType, areaNameIndex); break;
            case 8: name(edgeNameType, edgeNameIndex); break;
            case 9: name(poiNameType, poiNameIndex); break;
            case 11: name(edgeNodeNameType, edgeNodeNameIndex); break;
            case 10:
            case 12: {
                const bool area = kind == 10;
                const unsigned widthBits = area ? f_.areaPointBits : f_.edgePointBits;
                if (first) {
                    if (u(area ? areaPointCoordinateX : edgePointCoordinateX)) {
                        wx = bits(widthBits);
                        position_ += wx;
                    }
                    if (u(area ? areaPointCoordinateY : edgePointCoordinateY)) {
                        wy = bits(widthBits);
                        position_ += wy;
                    }
                } else {
                    position_ += wx + wy;
                }
                break;
            }
            default: break;
        }
        if (last) return;
    }
}

}  // namespace velmo_bench
