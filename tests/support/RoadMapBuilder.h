#pragma once
// Road maps for route tests, drawn as ASCII art, written through the test map writer, with a model
// of what each map holds: node positions, every segment's directed element numbers, type code,
// decoded length and shape points, every element's names and one-way flag.
//
// Drawing (north is up; row 0 is the top line):
//   letters and digits   nodes ("v" only where no "|" lies above or below it)
//   - | / \              join neighbouring cells into a segment
//   > < v ^              inside a segment: one-way in the arrow's direction
//   +                    a shape point: the segment bends there, no junction
// Rows name an element by its nodes, "A-B-C", with attributes separated by ";":
//   tc=31011040          the type code (default: the builder's default)
//   street=..., number=..., speed=..., kind=...
//                        names of "Strassenname", "Strassennummer", "Geschwindigkeitsbeschraenkung"
//                        and "Bauart"; any other name type as <type>=<text> after "name:",
//                        for example "name:Ortsname=Mitte"; "num:<type>=<n>" a name of an unsigned
//                        numeric table (16-bit values, the name's number is the value)
//   oneway               one-way in the order given
//   lengths=120,-,80     stored lengths in metres per segment ("-" keeps the planar length)
//   maps=north,south     the maps holding the element (default: every map)
// Each row becomes one element with one node record per segment; drawn segments no row names
// become one-segment elements of the default type code, in the drawn arrow's direction. Points of
// interest stand on a node (drawn or placed) of their own; rooms and points take the same names.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/MapImageWriter.h"
#include "support/TemporaryDirectory.h"
#include "support/TileWriter.h"

namespace velmo::testsupport {

// The builder's own copies of the engine's units per metre at the equator (x) and everywhere (y).
inline constexpr double kRoadUnitsXPerMetreAtEquator = 107.28246975291002;
inline constexpr double kRoadUnitsYPerMetre = 214.56493950582004;

struct RoadMapOptions {
    explicit RoadMapOptions(std::string mapName = "main") : name(std::move(mapName)) {}
    RoadMapOptions& offset(std::int64_t x, std::int64_t y) {
        offsetX = x;
        offsetY = y;
        return *this;
    }
    RoadMapOptions& floor(int n) {
        level = n;
        return *this;
    }
    RoadMapOptions& cross() {
        crossOrder = true;
        return *this;
    }
    RoadMapOptions& perTile(std::size_t n) {
        elementsPerTile = n;
        return *this;
    }
    // Further "Groups" tokens, "key=value" or "key=value<locale>", joined by "|".
    RoadMapOptions& groups(std::string tokens) {
        groupTokens = std::move(tokens);
        return *this;
    }
    // Writes the name-to-feature index: per name of every text table, the record addresses of the
    // elements, areas and points bearing it.
    RoadMapOptions& nameFeatures() {
        nameFeatureIndex = true;
        return *this;
    }
    // With the index: the list of one name replaced by these record addresses, for a list naming
    // records that do not exist.
    RoadMapOptions& features(std::string nameType, std::string text, std::vector<std::uint32_t> addresses) {
        replacedFeatures.push_back({std::move(nameType), std::move(text), std::move(addresses)});
        return *this;
    }
    struct ReplacedFeatures {
        std::string nameType;
        std::string text;
        std::vector<std::uint32_t> addresses;
    };

    std::string name;
    std::int64_t offsetX = 0;  // engine units added to every position of this map
    std::int64_t offsetY = 0;
    std::optional<int> level;  // an indoor floor: "Groups" = "Level=<n>"
    bool crossOrder = false;   // "Order.edge" = "cross"
    std::size_t elementsPerTile = 64;
    std::string groupTokens;
    bool nameFeatureIndex = false;
    std::vector<ReplacedFeatures> replacedFeatures;
};

struct RoadSegmentModel {
    std::string from;  // in the element's order
    std::string to;
    std::size_t element = 0;
    std::uint32_t recordAddress = 0;  // the node record's bit address
    std::uint32_t forward = 0;        // directed element numbers: even from -> to
    std::uint32_t backward = 0;       //                            odd  to -> from
    std::string typeCode;
    std::uint32_t lengthDimension = 0;
    std::uint32_t lengthValue = 0;
    double length = 0.0;  // as the map's length table decodes the two fields
    TilePoint start;      // engine positions
    TilePoint end;
    std::vector<TilePoint> shape;  // between start and end
};

struct RoadElementModel {
    std::string typeCode;
    std::vector<std::string> nodes;
    std::vector<std::pair<std::string, std::string>> names;  // name type, text
    std::vector<NameEntry> nameEntries;                       // as written: table, index
    bool oneWay = false;
    std::vector<std::size_t> segments;  // into RoadMapModel::segments
    std::uint32_t recordAddress = 0;
};

struct RoomModel {
    std::string typeCode;
    std::vector<std::string> ring;
    std::vector<std::pair<std::string, std::string>> names;
    std::uint32_t recordAddress = 0;
};

struct PoiModel {
    std::string typeCode;
    std::string node;
    std::vector<std::pair<std::string, std::string>> names;
    std::vector<NameEntry> nameEntries;
    TilePoint position;
    std::uint32_t recordAddress = 0;
};

struct RoadMapModel {
    std::string name;
    std::string path;
    std::uint16_t index = 0;  // the map index once opened; the fixture sets it
    std::optional<int> level;
    std::map<std::string, TilePoint> nodes;  // every named node: ends, shape nodes, corners, points
    std::vector<RoadSegmentModel> segments;
    std::vector<RoadElementModel> elements;
    std::vector<RoomModel> rooms;
    std::vector<PoiModel> pois;
    std::vector<std::string> typeCodes;  // local type-code table in order
    std::vector<std::string> nameTypes;  // name tables in order
    std::vector<bool> numeric;           // per table: an unsigned numeric table
    std::vector<std::vector<std::string>> names;  // per text table, in index order (empty for numeric ones)
    // With the name-to-feature index: per table, per name in index order, the record addresses of
    // the elements, areas and points bearing the name, ascending (empty for numeric tables).
    std::vector<std::vector<std::vector<std::uint32_t>>> nameFeatures;
    std::size_t tileCount = 0;

    // The segment between two neighbouring nodes (either order), or null.
    const RoadSegmentModel* segment(const std::string& a, const std::string& b) const;
    // Directed number of the segment walked from a to b.
    std::uint32_t directed(const std::string& a, const std::string& b) const;
    // The middle of the straight segment between two neighbouring nodes, per axis rounded up as
    // the engine's midpoint: a place on the road away from its junctions, for route points.
    TilePoint middle(const std::string& a, const std::string& b) const;

    struct Route {
        std::vector<std::uint32_t> ids;
        double length = 0.0;
    };
    // "A B C": the directed numbers walked and the sum of decoded lengths.
    Route route(const std::string& nodes) const;
};

struct RoadMaps {
    std::vector<RoadMapModel> maps;
    const RoadMapModel& map(const std::string& name) const;
};

// A grid of columns x rows nodes named "x,y" (0-based, y northwards).
struct RoadGridOptions {
    std::uint32_t columns = 10;
    std::uint32_t rows = 10;
    double spacing = 100.0;  // metres
    std::vector<std::string> typeCodes = {"31011050"};  // by row (x segments) and column (y segments), cycling
    bool oneWayRows = false;     // x segments one-way eastwards
    bool oneWayColumns = false;  // y segments one-way northwards
    // Stored lengths drawn from the planar length times 1 to 2 when set.
    std::optional<std::uint32_t> lengthSeed;
};

// What a large grid holds besides its roads: named streets, points of interest and rectangular
// areas, all placed in metres east and north of node (0, 0).
struct LargeGridContent {
    // Runs of segmentsPerStreet segments along a row or a column are one street, named
    // "Strassenname" by these names in turn: street k of row j is number j * perRow + k, street k of
    // column i follows every row's (perRow and perColumn streets per row and column).
    std::vector<std::string> streetNames;
    std::uint32_t segmentsPerStreet = 10;
    struct Point {
        std::string typeCode;
        double east = 0;
        double north = 0;
        std::vector<std::pair<std::string, std::string>> names;  // text names only
    };
    struct Box {
        std::string typeCode;
        double west = 0, south = 0, east = 0, north = 0;
        std::vector<std::pair<std::string, std::string>> names;
    };
    std::vector<Point> points;
    std::vector<Box> areas;
};

// A grid too large for per-segment models (10^5 nodes and more): written tile by tile, its model
// given by formulas. Segment k of row j is (k, j) -> (k + 1, j); segment k of column i is
// (i, k) -> (i, k + 1).
struct LargeRoadGrid {
    RoadGridOptions options;
    std::string path;
    std::uint32_t anchorX = 0;
    std::uint32_t anchorY = 0;
    double unitsXPerMetre = 0.0;
    std::size_t tileCount = 0;
    // Stored lengths in whole metres: the x segments row by row, then the y segments column by column.
    std::vector<std::uint32_t> lengths;
    std::vector<std::string> nameTypes;           // name tables in order
    std::vector<std::vector<std::string>> names;  // per table, in index order

    TilePoint node(std::uint32_t i, std::uint32_t j) const;
    // The engine position metres east and north of node (0, 0).
    TilePoint at(double east, double north) const;
    // The street of a segment (see LargeGridContent); empty without street names.
    std::string street(std::size_t segment, const LargeGridContent& content) const;
    std::size_t segmentCount() const { return lengths.size(); }
    std::uint32_t xSegmentLength(std::uint32_t k, std::uint32_t j) const { return lengths[std::size_t{j} * (options.columns - 1) + k]; }
    std::uint32_t ySegmentLength(std::uint32_t i, std::uint32_t k) const {
        return lengths[std::size_t{options.rows} * (options.columns - 1) + std::size_t{i} * (options.rows - 1) + k];
    }
};

// Leaf tiles hold about elementsPerTile segments; a segment lies in the deepest tile that holds
// both its ends.
LargeRoadGrid writeLargeRoadGrid(const TempDir& dir, const std::string& name, const RoadGridOptions& options,
                                 std::uint32_t anchorX, std::uint32_t anchorY, std::size_t elementsPerTile = 256,
                                 bool crossOrder = false, const LargeGridContent& content = {},
                                 const std::string& groups = {});

// A corridor: a strip `width` nodes wide and as long as it takes to hold about `edges` segments,
// two-way, one road type, stored lengths seeded; written through writeLargeRoadGrid. Node (i, j)
// is column i of the strip, row j across it.
RoadGridOptions corridorOptions(std::uint32_t edges, std::uint32_t width = 3, std::uint32_t lengthSeed = 11);

// A row given whole rather than as attribute text, for converters whose names may hold any text.
struct RoadRow {
    std::vector<std::string> nodes;
    std::string typeCode;
    std::vector<std::pair<std::string, std::string>> names;  // name type, text
    std::set<std::string> numeric;                            // name types of unsigned numeric names
    bool oneWay = false;
    std::vector<std::optional<double>> lengths;  // stored metres per segment, or empty
    // Per segment, or empty: placed nodes the segment bends through, in the row's order.
    std::vector<std::vector<std::string>> shapes;
};

class RoadMapBuilder {
public:
    static constexpr const char* kRingBreak = "|";
    explicit RoadMapBuilder(std::string drawing = {});
    static RoadMapBuilder grid(const RoadGridOptions& options);

    RoadMapBuilder& cellSize(double eastMetres, double northMetres);
    // The engine position of the left cell of the bottom row.
    RoadMapBuilder& anchor(std::uint32_t x, std::uint32_t y);
    // A node at exact metres east and north of the anchor, in place of its drawn cell.
    RoadMapBuilder& place(const std::string& node, double eastMetres, double northMetres);
    RoadMapBuilder& defaultTypeCode(std::string code);
    RoadMapBuilder& road(const std::string& nodes, const std::string& attributes = {});
    // Straight segments from node to node, drawn or placed, none of them drawn; attributes as a
    // road's. For floor maps, whose ways join room corners and doors at exact metres.
    RoadMapBuilder& straight(const std::string& nodes, const std::string& attributes = {});
    // An area (default type code "3102280") inside the ring of nodes "A-B-C-D"; further rings
    // follow a kRingBreak node: "A-B-C-|-E-F-G".
    RoadMapBuilder& room(const std::string& ring, const std::string& attributes = {});
    // A point of interest on the node; "tc=" is required.
    RoadMapBuilder& poi(const std::string& node, const std::string& attributes);
    // The name types every type code declares as its left and right house-number ranges ("lhnr",
    // "rhnr"); the edges' names of these types hold the range texts.
    RoadMapBuilder& houseNumberRanges(std::string leftType, std::string rightType);
    // The same from whole rows: a way of segments (straight, or bending through the row's shape
    // nodes), an area and a point (one node).
    RoadMapBuilder& straight(const RoadRow& row);
    RoadMapBuilder& room(const RoadRow& row);
    RoadMapBuilder& poi(const RoadRow& row);
    // Without maps, one map "main" holds everything.
    RoadMapBuilder& map(RoadMapOptions options);

    // Writes every map into dir; the model of each.
    RoadMaps write(const TempDir& dir) const;
    // Engine x units per metre east, as every position of the drawing is scaled (at the anchor's
    // latitude).
    double unitsXPerMetre() const;

private:
    struct Cell {
        int column = 0;
        int row = 0;  // counted from the bottom line
    };
    struct Segment {
        std::string from;
        std::string to;
        std::vector<Cell> shape;  // drawn shape points, from -> to
        std::vector<std::string> shapeNodes;  // or placed ones
        int arrow = 0;            // +1 one-way from -> to, -1 to -> from
    };
    struct Row {
        std::vector<std::string> nodes;
        std::string typeCode;
        std::vector<std::pair<std::string, std::string>> names;
        bool oneWay = false;
        std::vector<std::optional<double>> lengths;
        std::vector<std::vector<std::string>> shapes;  // per segment: placed shape nodes
        std::vector<std::string> maps;
        std::set<std::string> numeric;  // name types of "num:" names
        bool area = false;
        bool point = false;
    };
    struct PlannedElement {
        std::vector<std::string> nodes;
        std::vector<const Segment*> segments;  // one per step
        std::vector<bool> flipped;             // the step walks its segment to -> from
        const Row* row = nullptr;              // null for a drawn segment no row names
        std::string typeCode;
        bool oneWay = false;
    };

    void parseDrawing(const std::string& drawing);
    static Row parseRow(const std::string& nodes, const std::string& attributes, bool area, bool point = false);
    static Row wholeRow(const RoadRow& given, bool area, bool point);
    void addStraightSegments(const Row& row);
    std::vector<PlannedElement> planElements() const;
    std::pair<double, double> metres(const std::string& node) const;
    std::pair<double, double> metres(const Cell& cell) const;
    RoadMapModel writeMap(const TempDir& dir, const RoadMapOptions& options,
                          const std::vector<PlannedElement>& elements) const;

    std::map<std::string, Cell> drawnNodes_;
    std::vector<Segment> segments_;
    std::map<std::string, std::pair<double, double>> placed_;
    std::vector<Row> rows_;
    std::vector<RoadMapOptions> maps_;
    std::string defaultTypeCode_ = "31011050";
    std::string leftRangeType_;
    std::string rightRangeType_;
    double cellEast_ = 10.0;
    double cellNorth_ = 10.0;
    std::uint32_t anchorX_ = 0x80000000u;
    std::uint32_t anchorY_ = 0xB0000000u;  // about 37 degrees north
};

}  // namespace velmo::testsupport
