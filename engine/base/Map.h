#pragma once
// A loaded native map: its header, public properties, local type codes, edge-length table and the
// bit reader over its file range.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/base/BitReader.h"
#include "engine/base/MapTypeCodes.h"
#include "engine/base/NameList.h"
#include "engine/base/NameManager.h"

namespace com::kest::quor::base {

// The "UseAttribute." flags in header field order.
enum UseAttribute : std::uint32_t {
    areaDestNodeCoordinateX,
    areaDestNodeCoordinateY,
    areaList,
    areaNameIndex,
    areaNameList,
    areaNameType,
    areaNodeList,
    areaPointCoordinateX,
    areaPointCoordinateY,
    areaPointList,
    areaStartNodeCoordinateX,
    areaStartNodeCoordinateY,
    areaTypeCode,
    edgeBBExists,
    edgeBBMaxCoordinateX,
    edgeBBMaxCoordinateY,
    edgeBBMinCoordinateX,
    edgeBBMinCoordinateY,
    edgeDestNodeCoordinateX,
    edgeDestNodeCoordinateY,
    edgeHasRoutingInformation,
    edgeLengthDimension,
    edgeLengthValue,
    edgeList,
    edgeNameIndex,
    edgeNameList,
    edgeNameType,
    edgeNodeList,
    edgeNodeNameIndex,
    edgeNodeNameList,
    edgeNodeNameType,
    edgeOneWayFlag,
    edgePointCoordinateX,
    edgePointCoordinateY,
    edgePointList,
    edgeReverseFlag,
    edgeStartNodeCoordinateX,
    edgeStartNodeCoordinateY,
    edgeTypeCode,
    poiCoordinateX,
    poiCoordinateY,
    poiList,
    poiNameIndex,
    poiNameList,
    poiNameType,
    poiTypeCode,
    kUseAttributeCount,
};

// The key of each flag, indexed by UseAttribute.
extern const std::array<const char*, kUseAttributeCount> useAttributeKeys;

struct MapHeader {
    double maxX = 180.0;
    double maxY = 90.0;
    double minX = -180.0;
    double minY = -90.0;
    double lengthUnit = 1.0;
    double overlapPrecision = -1.0;
    double shapePrecision = 0.5;
    std::uint32_t anchorX = 10;
    std::uint32_t anchorY = 20;
    std::uint32_t bitSize = 30;
    std::uint32_t compileTime = 0;
    std::uint32_t dataTime = 0;
    std::uint32_t allTypeCodeBitMask = 0;
    std::uint32_t areaNodeBits = 5;
    std::uint32_t areaPointBits = 5;
    std::uint32_t coordinateX = 32;
    std::uint32_t coordinateY = 32;
    std::uint32_t edgeLengthDimension = 0;
    std::uint32_t edgeLengthValue = 8;
    std::uint32_t edgeNodeBits = 5;
    std::uint32_t edgePointBits = 5;
    std::uint32_t flagBits = 1;
    std::uint32_t maxTileDepth = 16;
    std::uint32_t nameTypeBits = 0;
    std::uint32_t subTileAddress = 32;
    std::uint32_t versionMajor = 0;
    std::uint32_t versionMinor = 6;
    std::uint8_t orderArea = 0;
    std::uint8_t orderEdge = 0;
    std::uint8_t orderPoi = 0;
    std::uint8_t nameFeatureIndex = 1;
    std::uint8_t nameIndex = 1;
    std::array<std::uint8_t, kUseAttributeCount> useAttribute{};

    bool uses(UseAttribute a) const { return useAttribute[a] != 0; }

    using Properties = com::kest::base::KMap<com::kest::base::KString, com::kest::base::KString, std::less<>>;
    // Sets the field of a known key, or stores a "Public." key in publicProperties; false (and
    // nothing changed) for any other key.
    bool setProperty(std::string_view key, const char* value, Properties& publicProperties);
};

class Map {
public:
    // Opens the reader's file, reads the header and the name section and closes the file. An
    // unreadable header leaves the reader's end-of-header mark at 0. The reopen loop's errors and
    // std::bad_alloc pass, with whatever the map had registered withdrawn by its members.
    explicit Map(std::unique_ptr<BitReader> reader);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    bool readHeader();
    // readHeader, then anchor, bounding box and edge-length table; false below version 6.
    bool open();
    void close() { reader_->close(); }
    void addGroups(const com::kest::base::KString& text);

    void retain() { ++referenceCount_; }
    // The last release destroys the map.
    void release();
    // The stamp is the registry's recency bookkeeping, not the map's content: readers stamp too.
    void touch() const;

    // Twice the coarsest coordinate step: 2 << max(32 - BB.BitSize - Size.CoordinateX, 32 -
    // BB.BitSize - Size.CoordinateY), the exponent 0 at least, the step 0xFFFFFFFF at most.
    std::uint32_t coordinateStep() const;
    // With the step of the loaded map of that index added, held at 0xFFFFFFFF.
    std::uint32_t jointCoordinateStep(std::uint32_t otherMapIndex) const;
    double decodeEdgeLength(std::uint32_t dimension, std::uint32_t value) const;

    const MapHeader& header() const { return header_; }
    const MapHeader::Properties& publicProperties() const { return publicProperties_; }
    const access::Position& anchor() const { return anchor_; }
    const access::BoundingBoxRegion& boundingBox() const { return boundingBox_; }
    BitReader& reader() { return *reader_; }
    const BitReader& reader() const { return *reader_; }
    const NameManager& names() const { return names_; }
    const NameList<>& localTypeCodes() const { return localTypeCodes_; }
    const com::kest::base::KVector<double>& edgeLengths() const { return edgeLengths_; }
    std::uint32_t useStamp() const { return useStamp_; }
    std::int32_t referenceCount() const { return referenceCount_; }
    std::uint16_t mapIndex() const { return mapIndex_; }
    // The end of the map's data in bits.
    std::uint64_t dataEndBit() const { return reader_->source().sizeInBits(); }

private:
    bool readEntries();
    bool widthsAcceptable() const;
    bool recordTypeCode(const char* typeCode);

    MapHeader header_;
    MapHeader::Properties publicProperties_;
    access::Position anchor_ = access::Position::invalid;
    access::BoundingBoxRegion boundingBox_;
    std::unique_ptr<BitReader> reader_;
    NameManager names_;
    NameList<> localTypeCodes_;
    MapTypeCodeDeclarations declarations_;
    com::kest::base::KVector<double> edgeLengths_;
    mutable std::uint32_t useStamp_;
    std::int32_t referenceCount_ = 1;
    std::uint16_t mapIndex_;
};

}  // namespace com::kest::quor::base
