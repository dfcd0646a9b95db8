#include "engine/base/Map.h"

#include <cmath>
#include <cstring>

#include "base/CIntegerText.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/base/MapTypeCodes.h"
#include "engine/base/StringToDouble.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::base {

using com::kest::base::KString;
using routing::TypeCodeEntry;

const std::array<const char*, kUseAttributeCount> useAttributeKeys = {
    "UseAttribute.areaDestNodeCoordinateX",
    "UseAttribute.areaDestNodeCoordinateY",
    "UseAttribute.areaList",
    "UseAttribute.areaNameIndex",
    "UseAttribute.areaNameList",
    "UseAttribute.areaNameType",
    "UseAttribute.areaNodeList",
    "UseAttribute.areaPointCoordinateX",
    "UseAttribute.areaPointCoordinateY",
    "UseAttribute.areaPointList",
    "UseAttribute.areaStartNodeCoordinateX",
    "UseAttribute.areaStartNodeCoordinateY",
    "UseAttribute.areaTypeCode",
    "UseAttribute.edgeBBExists",
    "UseAttribute.edgeBBMaxCoordinateX",
    "UseAttribute.edgeBBMaxCoordinateY",
    "UseAttribute.edgeBBMinCoordinateX",
    "UseAttribute.edgeBBMinCoordinateY",
    "UseAttribute.edgeDestNodeCoordinateX",
    "UseAttribute.edgeDestNodeCoordinateY",
    "UseAttribute.edgeHasRoutingInformation",
    "UseAttribute.edgeLengthDimension",
    "UseAttribute.edgeLengthValue",
    "UseAttribute.edgeList",
    "UseAttribute.edgeNameIndex",
    "UseAttribute.edgeNameList",
    "UseAttribute.edgeNameType",
    "UseAttribute.edgeNodeList",
    "UseAttribute.edgeNodeNameIndex",
    "UseAttribute.edgeNodeNameList",
    "UseAttribute.edgeNodeNameType",
    "UseAttribute.edgeOneWayFlag",
    "UseAttribute.edgePointCoordinateX",
    "UseAttribute.edgePointCoordinateY",
    "UseAttribute.edgePointList",
    "UseAttribute.edgeReverseFlag",
    "UseAttribute.edgeStartNodeCoordinateX",
    "UseAttribute.edgeStartNodeCoordinateY",
    "UseAttribute.edgeTypeCode",
    "UseAttribute.poiCoordinateX",
    "UseAttribute.poiCoordinateY",
    "UseAttribute.poiList",
    "UseAttribute.poiNameIndex",
    "UseAttribute.poiNameList",
    "UseAttribute.poiNameType",
    "UseAttribute.poiTypeCode",
};

namespace {

constexpr std::uint32_t kMaxEntries = 2048;
constexpr std::uint32_t kMaxKeyLength = 256;
constexpr std::uint32_t kMaxValueLength = 131072;
constexpr std::uint32_t kValuePiece = 1024;
constexpr std::uint32_t kMaxFieldWidth = 32;
// 2^20 doubles: the largest block the process allocator hands out.
constexpr std::uint32_t kMaxEdgeLengthDimension = 20;
constexpr std::int32_t kMaxLocalNumber = 65535;
constexpr std::string_view kPublicPrefix = "Public.";
constexpr std::string_view kTypeCodePrefix = "TypeCode.";

struct DecimalKey {
    const char* key;
    double MapHeader::*field;
};
struct IntegerKey {
    const char* key;
    std::uint32_t MapHeader::*field;
};
struct ByteKey {
    const char* key;
    std::uint8_t MapHeader::*field;
};

constexpr DecimalKey kDecimalKeys[] = {
    {"BB.MaxX", &MapHeader::maxX},
    {"BB.MaxY", &MapHeader::maxY},
    {"BB.MinX", &MapHeader::minX},
    {"BB.MinY", &MapHeader::minY},
    {"Length.Unit", &MapHeader::lengthUnit},
    {"Overlap.Precision", &MapHeader::overlapPrecision},
    {"Shape.Precision", &MapHeader::shapePrecision},
};

constexpr IntegerKey kIntegerKeys[] = {
    {"BB.AnchorX", &MapHeader::anchorX},
    {"BB.AnchorY", &MapHeader::anchorY},
    {"BB.BitSize", &MapHeader::bitSize},
    {"Public.Time.Compile", &MapHeader::compileTime},
    {"Public.Time.Data", &MapHeader::dataTime},
    {"Size.AllTypeCodeBitMask", &MapHeader::allTypeCodeBitMask},
    {"Size.AreaNodeBits", &MapHeader::areaNodeBits},
    {"Size.AreaPointBits", &MapHeader::areaPointBits},
    {"Size.CoordinateX", &MapHeader::coordinateX},
    {"Size.CoordinateY", &MapHeader::coordinateY},
    {"Size.EdgeLengthDimension", &MapHeader::edgeLengthDimension},
    {"Size.EdgeLengthValue", &MapHeader::edgeLengthValue},
    {"Size.EdgeNodeBits", &MapHeader::edgeNodeBits},
    {"Size.EdgePointBits", &MapHeader::edgePointBits},
    {"Size.Flag", &MapHeader::flagBits},
    {"Size.MaxTileDepth", &MapHeader::maxTileDepth},
    {"Size.NameTypeBits", &MapHeader::nameTypeBits},
    {"Size.SubTileAddress", &MapHeader::subTileAddress},
    {"Version.Major", &MapHeader::versionMajor},
    {"Version.Minor", &MapHeader::versionMinor},
};

constexpr ByteKey kChoiceKeys[] = {
    {"Order.area", &MapHeader::orderArea},
    {"Order.edge", &MapHeader::orderEdge},
    {"Order.poi", &MapHeader::orderPoi},
};

constexpr ByteKey kFlagKeys[] = {
    {"Block.NameFeatureIndex", &MapHeader::nameFeatureIndex},
    {"Block.NameIndex", &MapHeader::nameIndex},
};

std::uint8_t flagValue(const char* value) { return std::strstr(value, "true") != nullptr ? 1 : 0; }

}  // namespace

bool MapHeader::setProperty(std::string_view key, const char* value, Properties& publicProperties) {
    for (const DecimalKey& k : kDecimalKeys) {
        if (key == k.key) {
            this->*k.field = stringToDouble(value);
            return true;
        }
    }
    for (const IntegerKey& k : kIntegerKeys) {
        if (key == k.key) {
            this->*k.field = com::kest::base::strtoul32(value);
            if (key.substr(0, kPublicPrefix.size()) == kPublicPrefix) publicProperties[KString(key)] = value;
            return true;
        }
    }
    for (const ByteKey& k : kChoiceKeys) {
        if (key == k.key) {
            this->*k.field = std::strcmp(value, "cross") == 0 ? 1 : 0;
            return true;
        }
    }
    for (const ByteKey& k : kFlagKeys) {
        if (key == k.key) {
            this->*k.field = flagValue(value);
            return true;
        }
    }
    for (std::uint32_t i = 0; i < kUseAttributeCount; ++i) {
        if (key == useAttributeKeys[i]) {
            useAttribute[i] = flagValue(value);
            return true;
        }
    }
    if (key.substr(0, kPublicPrefix.size()) == kPublicPrefix) {
        publicProperties[KString(key)] = value;
        return true;
    }
    return false;
}

Map::Map(std::unique_ptr<BitReader> reader)
    : reader_(std::move(reader)),
      names_(*reader_),
      declarations_(reader_->source().mapIndex()),
      useStamp_(mapUseCounter),
      mapIndex_(reader_->source().mapIndex()) {
    reader_->reopen();
    if (reader_->isOpen()) {
        touch();
        open();
        close();
    }
}

Map::~Map() {
    // The type-code declarations are withdrawn by their member, which goes after this body; the
    // reader closes its file and goes with its data source.
    edgeLengths_.clear();
    reader_.reset();
}

void Map::release() {
    if (--referenceCount_ == 0) delete this;
}

void Map::touch() const { useStamp_ = mapUseCounter++; }

void Map::addGroups(const KString& text) {
    if (text.empty()) return;
    mapGroupTable().queue(text, mapIndex_);
}

bool Map::recordTypeCode(const char* typeCode) {
    const std::int32_t local = (*TypeCodeEntry::get(typeCode))->localNumber(mapIndex_);
    if (local < 0 || local > kMaxLocalNumber) {
        // The number sizes the local table: take the declaration back at once.
        withdrawMapTypeCode(typeCode, mapIndex_);
        return false;
    }
    declarations_.keep(typeCode);
    const auto slot = static_cast<std::uint32_t>(local);
    if (localTypeCodes_.size() < slot + 1) {
        const std::uint32_t old = localTypeCodes_.size();
        localTypeCodes_.resize(slot + 1);
        for (std::uint32_t i = old; i < slot; ++i) localTypeCodes_[i] = nullptr;
    }
    localTypeCodes_[slot] = typeCode;
    return true;
}

bool Map::readEntries() {
    BitReader& r = *reader_;
    const std::uint64_t end = dataEndBit();
    // Every field must lie inside the map's range: a cut file reads zeros beyond it.
    auto inside = [&] { return std::uint64_t{r.position()} <= end; };
    r.setPosition(16);
    const std::uint32_t count = r.readUInt16();
    mapIndex_ = *mapPathPool().shortSlot(r.source().path());
    if (count > kMaxEntries || !inside()) return false;
    KString key;
    KString value;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t keyLength = r.readUInt32();
        if (keyLength > kMaxKeyLength || !inside()) return false;
        key = r.readString(keyLength);
        if (!inside()) return false;
        const std::uint32_t valueLength = r.readUInt32();
        if (valueLength > kMaxValueLength || !inside()) return false;
        if (valueLength <= kValuePiece) {
            value = r.readString(valueLength);
        } else {
            value.clear();
            for (std::uint32_t done = 0; done < valueLength; done += kValuePiece) {
                const std::uint32_t piece = valueLength - done < kValuePiece ? valueLength - done : kValuePiece;
                value += r.readString(piece);
            }
        }
        if (!inside()) return false;

        if (const char* code = defineMapTypeCode(key, mapIndex_, value)) {
            if (!recordTypeCode(code)) return false;
        } else if (key.starts_with(kTypeCodePrefix)) {
            // A declaration that could not be recorded for lack of memory: the map would lack it.
            return false;
        } else if (key == "Groups") {
            addGroups(value);
        } else {
            header_.setProperty(key, value.c_str(), publicProperties_);
        }
    }
    return true;
}

bool Map::widthsAcceptable() const {
    const MapHeader& h = header_;
    for (std::uint32_t w : {h.coordinateX, h.coordinateY, h.areaNodeBits, h.areaPointBits, h.edgeNodeBits,
                            h.edgePointBits, h.edgeLengthValue, h.flagBits, h.nameTypeBits, h.subTileAddress}) {
        if (w > kMaxFieldWidth) return false;
    }
    return h.edgeLengthDimension <= kMaxEdgeLengthDimension;
}

bool Map::readHeader() {
    if (!readEntries() || !widthsAcceptable()) return false;
    if (!names_.build(reader_->position(), header_.nameFeatureIndex != 0, header_.compileTime, mapIndex_)) {
        return false;
    }
    reader_->setHeaderEnd(reader_->position() - 1);
    return true;
}

bool Map::open() {
    if (!readHeader()) return false;
    if (header_.versionMinor < 6) return false;
    anchor_ = {header_.anchorX, header_.anchorY};
    boundingBox_ = access::BoundingBoxRegion(header_.minX, header_.minY, header_.maxX, header_.maxY);
    const std::uint32_t d = header_.edgeLengthDimension;
    const std::size_t n = std::size_t{1} << d;
    const double base = std::ldexp(1.0, static_cast<int>(header_.edgeLengthValue)) * header_.lengthUnit;
    edgeLengths_.resize(n);
    for (std::size_t i = 0; i < n; ++i) edgeLengths_[i] = (std::ldexp(1.0, static_cast<int>(i)) - 1.0) * base;
    return true;
}

std::uint32_t Map::coordinateStep() const {
    // Header widths are outside input: the exponent is signed (below 0 counts as 0) and the step is
    // held at 0xFFFFFFFF.
    const std::int64_t dx = 32 - std::int64_t{header_.bitSize} - std::int64_t{header_.coordinateX};
    const std::int64_t dy = 32 - std::int64_t{header_.bitSize} - std::int64_t{header_.coordinateY};
    const std::int64_t e = dx > dy ? dx : dy;
    if (e <= 0) return 2u;
    if (e >= 31) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(std::uint64_t{2} << e);
}

std::uint32_t Map::jointCoordinateStep(std::uint32_t otherMapIndex) const {
    const Map* other = MapManager::instance().getMap(otherMapIndex);
    const std::uint64_t sum = std::uint64_t{coordinateStep()} + (other != nullptr ? other->coordinateStep() : 0u);
    return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(sum);
}

double Map::decodeEdgeLength(std::uint32_t dimension, std::uint32_t value) const {
    return access::decodeEdgeLength(edgeLengths_, header_.lengthUnit, dimension, value);
}

}  // namespace com::kest::quor::base
