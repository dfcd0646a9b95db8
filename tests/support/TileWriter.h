#pragma once
// The tile data of a map image: a tree of tiles, each with its own areas, edges and points of
// interest and all their side lists, written depth first (header, the lists of kinds 0 to 12, then
// children 0 to 3, whose addresses are patched in once known), with overrides for corrupt variants
// and a model of what was written: tile addresses and extents, the per-kind tables a decoder should
// build, element record addresses and the engine positions the format rules give. Knows nothing of
// the engine: the kinds stored, the record layouts and the name index widths are its own copies.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BitWriter.h"
#include "MapImageWriter.h"

namespace velmo::testsupport {

// A name table as far as element records need it: text tables number their names, numeric ones
// store values of their entry width.
struct NameTableShape {
    bool text = true;
    std::uint32_t nameCount = 0;
    unsigned entryWidth = 0;
};

// The UseAttribute names, in header order, without their "UseAttribute." prefix.
const std::vector<std::string>& useAttributeNames();

// What the map header declares for its tiles; entries () writes it as header entries.
struct TileFormat {
    std::set<std::string> flags;  // UseAttribute names (without prefix) that are on
    unsigned bitSize = 8;
    std::uint32_t anchorX = 0;
    std::uint32_t anchorY = 0;
    unsigned coordinateX = 20;
    unsigned coordinateY = 20;
    unsigned subTileAddress = 32;
    unsigned areaNodeBits = 5;
    unsigned areaPointBits = 5;
    unsigned edgeNodeBits = 5;
    unsigned edgePointBits = 5;
    unsigned edgeLengthDimension = 2;
    unsigned edgeLengthValue = 6;
    unsigned flagBits = 1;
    unsigned nameTypeBits = 2;
    unsigned typeCount = 4;  // N, the local type-code table
    std::string typeCodePrefix = "4170";  // type code k is prefix + four digits of k
    std::string typeShapes = "Point";     // the shapes every type code declares
    std::string typeNameTypes;            // and its name types ("Ort#1,...")
    std::vector<NameTableShape> nameTables;

    // Every flag on.
    static TileFormat all();
    bool uses(const std::string& flag) const { return flags.count(flag) != 0; }
    TileFormat& without(std::initializer_list<const char*> names);
    // The map stores the kind (the "stored when" table).
    bool stores(unsigned kind) const;
    // Bits of a name index into table t: text tables from their name count, numeric tables their
    // entry width; 0 for a table the map does not have.
    unsigned nameIndexWidth(std::uint32_t table) const;
    // Size, BB and UseAttribute entries, and one type code per local type index.
    std::vector<std::pair<std::string, std::string>> entries() const;
};

struct NameEntry {
    std::uint32_t type = 0;   // the name table's number
    std::uint32_t index = 0;
};

// A step along a node or point list, in coordinate units.
struct Delta {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct PointList {
    std::vector<Delta> points;  // at least one
    std::optional<unsigned> widthX;  // default: the smallest that holds every delta
    std::optional<unsigned> widthY;
};

struct AreaNode {
    Delta delta;
    std::optional<PointList> points;
};

struct Area {
    std::uint32_t type = 0;  // index into the map's type-code table
    std::uint32_t x = 0;     // start, in coordinate units of the tile's depth
    std::uint32_t y = 0;
    std::vector<AreaNode> nodes;  // at least one when the map stores area nodes
    std::optional<unsigned> nodeWidthX;
    std::optional<unsigned> nodeWidthY;
    std::vector<NameEntry> names;
    std::optional<std::uint64_t> typeField;  // written in place of the own-list index
    // Further node records on the last node, without points, after the nodes: tiles of very many
    // node records. Counted in the tile's model, not in the element's.
    std::uint32_t trailingNodes = 0;
};

struct EdgeBox {
    std::uint32_t minX = 0;
    std::uint32_t minY = 0;
    std::uint32_t maxX = 0;
    std::uint32_t maxY = 0;
};

struct EdgeNode {
    Delta delta;
    std::uint32_t lengthDimension = 0;
    std::uint32_t lengthValue = 0;
    std::uint32_t reverse = 0;
    std::uint32_t routing = 0;
    std::vector<NameEntry> names;
    std::optional<PointList> points;
};

struct Edge {
    std::uint32_t type = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t oneWay = 0;
    std::optional<EdgeBox> box;
    std::vector<EdgeNode> nodes;
    std::optional<unsigned> nodeWidthX;
    std::optional<unsigned> nodeWidthY;
    std::vector<NameEntry> names;
    std::optional<std::uint64_t> typeField;
    // As Area::trailingNodes: node records without names or points after the nodes.
    std::uint32_t trailingNodes = 0;
};

struct Poi {
    std::uint32_t type = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::vector<NameEntry> names;
    std::optional<std::uint64_t> typeField;
};

// A point of interest of that type at (x, y) with its names.
inline Poi poiAt(std::uint32_t type, std::uint32_t x, std::uint32_t y, std::vector<NameEntry> names = {}) {
    Poi p;
    p.type = type;
    p.x = x;
    p.y = y;
    p.names = std::move(names);
    return p;
}

struct TileSpec {
    std::vector<Area> areas;
    std::vector<Edge> edges;
    std::vector<Poi> pois;
    std::array<std::shared_ptr<TileSpec>, 4> children;

    // Overrides. Presence bits default to the types of the subtree, own flags to the tile's own.
    std::map<unsigned, bool> presence;
    std::map<unsigned, bool> own;
    std::optional<unsigned> childMask;                          // bit 3 is child 0
    std::array<std::optional<std::uint64_t>, 4> childAddress;  // written in place of the real one
    // The last list of this kind never sets its last bit and the later kinds are not written: the
    // list runs into whatever follows the tile's own data.
    std::optional<unsigned> cutKind;

    // Areas, edges and points of interest are written each by decreasing cross extent around the
    // tile centre, as maps whose Order.poi is "cross" store them: the largest over the corners of
    // the element's box of the smaller of the corner's two ring distances from the centre (a
    // point's box is its position). Otherwise in the given order, which may be mis-ordered on purpose.
    bool crossOrdered = false;

    // Large generated maps: the tile's own elements made while it is written and dropped after it.
    // The tile's presence bits then come from the overrides alone.
    std::function<void(TileSpec&)> elements;

    TileSpec& child(unsigned c);  // made when absent
};

struct TilePoint {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    friend bool operator==(const TilePoint&, const TilePoint&) = default;
};

// The cross extent around the centre of the box of the positions, as the engine widens a tile's
// band: over the box's corners the smaller of the corner's two ring distances from the centre, the
// largest of the four (0 for no positions).
std::uint32_t crossExtent(const std::vector<TilePoint>& points, TilePoint centre);

struct KindModel {
    bool written = false;  // the map stores the kind and its lists were announced by written records
    std::uint32_t lists = 0;    // announced, whether written or not
    std::uint32_t records = 0;  // 0 unless written
    std::vector<std::uint64_t> listAddresses;
    std::array<std::vector<std::uint32_t>, 3> columns;
    std::uint32_t columnWidth = 0;  // F
    // Bytes of the decoded table with offset width w (0 without lists).
    std::uint64_t tableBytes(unsigned columnCount, unsigned w) const;
};

struct ElementModel {
    unsigned kind = 0;  // 1 area, 2 edge, 3 point of interest
    std::uint32_t number = 0;  // in its kind, in list order
    std::uint64_t recordAddress = 0;
    std::int64_t nameList = -1;  // list numbers within their kinds, -1 for none
    std::int64_t box = -1;
    // An edge written with its one-way flag set, on a map that stores the flag.
    bool oneWay = false;
    std::vector<std::uint64_t> nodeAddresses;
    std::vector<std::int64_t> nodeNameLists;
    std::vector<std::int64_t> pointLists;
    TilePoint start;
    std::vector<TilePoint> nodes;
    // Per node: its shape points, from the position before the node.
    std::vector<std::vector<TilePoint>> points;
};

struct TileModel {
    std::uint64_t address = 0;
    std::uint64_t headerEnd = 0;
    std::uint64_t subtreeEnd = 0;
    std::uint64_t ownDataEnd = 0;
    std::array<std::uint64_t, 4> children{};  // as written; 0 without a mask bit
    unsigned childMask = 0;
    int depth = 0;
    TilePoint lower;
    TilePoint upper;
    std::vector<std::uint32_t> ownTypes;
    unsigned typeCodeWidth = 0;  // T
    unsigned offsetWidth = 1;    // W
    std::uint32_t typeCount = 0;     // N
    std::uint32_t presentCount = 0;  // P
    std::uint32_t ownCount = 0;      // O
    std::vector<bool> bitset;        // N presence bits, then P own flags
    std::array<KindModel, 13> kinds;
    std::vector<ElementModel> areas;
    std::vector<ElementModel> edges;
    std::vector<ElementModel> pois;
    // Without element models, on request: the points' positions, and the edges' start and node
    // positions one edge after the other (edge i from edgeFirst[i] to edgeFirst[i + 1]).
    std::vector<TilePoint> poiPositions;
    std::vector<TilePoint> edgePoints;
    std::vector<std::uint32_t> edgeFirst;
    int parent = -1;
    std::array<int, 4> childTiles{-1, -1, -1, -1};

    // B: the bitset's bytes in whole words.
    std::uint32_t bitsetBytes() const;
    // The decoded used size once every kind is decoded: B + 200 plus the tables.
    std::uint64_t decodedSize() const;
};

struct TileTreeModel {
    std::vector<TileModel> tiles;  // in writing order, the root first
    std::uint64_t beginBit = 0;
    std::uint64_t endBit = 0;
};

// Columns per kind and the child kinds they count (the writer's own copy of the table).
unsigned tileKindColumns(unsigned kind);

// Presence mask, own flags (one per set presence bit), child mask and one address field per set
// mask bit (bit 3 is child 0). Returns the bit positions of the address fields.
std::vector<std::uint64_t> writeTileHeader(BitWriter& out, const std::vector<bool>& presence, const std::vector<bool>& own,
                                           unsigned childMask, const std::array<std::uint64_t, 4>& childAddresses,
                                           unsigned addressBits);

// Header entries declaring local type indexes 0 to n - 1 (type code prefix + four digits), each
// with the shapes given ("Point", "LineString", "LinearRing", joined by ",") and the name types.
std::vector<std::pair<std::string, std::string>> typeCodeEntries(unsigned n, const std::string& prefix = "4170",
                                                                 const std::string& shapes = "Point",
                                                                 const std::string& nameTypes = "");

// Tile data of a childless root whose n types are all present and own, its header padded to a byte
// boundary, then the given bytes (hand-made records) from byte recordsOffset on.
std::vector<unsigned char> bareRootTile(unsigned n, const std::vector<unsigned char>& records, std::size_t& recordsOffset);

// A map whose root (one type) holds one list of `records` records of a parent kind, each
// announcing one list of a child kind the map gives no fields, so that the child kind is never
// decoded: edges (parent kind 2) with bounding boxes without coordinates (kind 6), or areas
// (parent kind 1) with node lists without fields (kind 4).
MapImage unfieldedChildListsMap(unsigned parentKind, std::uint32_t records);

// The image's tile data in place of OpaqueBytes. The root's subtree ends with the image, so this
// section comes last.
class TileSection : public Section {
public:
    TileSection(TileFormat format, TileSpec root) : format_(std::move(format)), root_(std::move(root)) {}
    // Without the per-element models (addresses and positions), for maps too large to keep them.
    TileSection& withoutElementModels() {
        elementModels_ = false;
        return *this;
    }
    // Keeps the compact positions of points and edges (TileModel::poiPositions, edgePoints) when
    // the element models are left out.
    TileSection& withPositions() {
        positions_ = true;
        return *this;
    }
    void write(BitWriter& out, ImageModel& model) const override;
    // Filled by write.
    const TileTreeModel& model() const { return model_; }
    const TileFormat& format() const { return format_; }

private:
    TileFormat format_;
    TileSpec root_;
    bool elementModels_ = true;
    bool positions_ = false;
    mutable TileTreeModel model_;
};

// Leading bytes, the format's header entries (and extra ones), an empty name section and the tiles.
MapImage tileMapImage(const TileFormat& format, TileSpec root, const std::vector<std::pair<std::string, std::string>>& extra = {});
// The tile section of an image made by tileMapImage or with a TileSection added last.
const TileSection& tileSectionOf(const MapImage& image);

}  // namespace velmo::testsupport
