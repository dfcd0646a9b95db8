#pragma once
// The test writer of the toolkit's map files (SMD) and of their spatial index, written from the
// format alone: it calls none of the library's coding classes, so tests compare the library with
// an independent second implementation. Bytes are appended at the end; offsets handed out are
// positions in bytes().
//
// Interface for the tests and for the map-file, loader and name-index writers that extend this
// class (they add their header, section, record and name-index builders here, over the same
// primitives):
//
//   Primitives, each appending and returning *this:
//     varint(v) / varint64(v)    unsigned, 7-bit groups, most significant first, bit 7 on all but
//                                the last byte, minimal length
//     zigzag(v) / zigzag64(v)    (v << 1) ^ (v >> 31 or 63), then as varint / varint64
//     string(text)               varint byte length, then the UTF-8 bytes
//     u32le(v), doubleLE(v)      little-endian, as the buffers read fixed-width numbers
//     i32be(v)                   big-endian, as the file readers read them
//     raw(bytes), fill(n, byte)  bytes as given
//   The same codings as values: encodeVarint, zigzag32, zigzag64Value.
//
//   R-tree: node = varint R (the bytes after it), leaf byte (1 = leaf), count byte, then count
//   entries of five varints x1, y1, w, h, value; children's subtrees (inner node) or the leaf's
//   data blocks follow the node in entry order without gaps.
//     rtree(items, fanOut, kind, faults)  appends a tree of items packed in the given order,
//                                fanOut (2..255) entries per node, leaves first, then parents of
//                                fanOut nodes each up to one root; inner rectangles are unions,
//                                inner values subtree lengths. DataBlocks: leaf values are the
//                                payload lengths, payloads behind their leaf. IntValues: leaf
//                                values are the items' values, nothing behind the leaves. No items
//                                give one empty leaf. Returns the root offset and where every
//                                node (in preorder, root first) and block went.
//     rtree(leaves, fanOut, kind, faults)  the same with the leaves' items grouped by hand.
//     sortForLocality(items, fanOut)  orders items by sort-tile-recursive packing.
//     node(leafByte, entries)    one hand-written node, entries as raw numbers; its offset.
//   Corruption knobs: TreeFaults (a node's R written as a given number; one entry's value written
//   as a given number), truncate(n) (keeps the first n bytes), junk(n, seed) (appends n bytes).
//
//   Map file (absolute offsets: the writer's bytes are the whole file):
//     header(h)                  magic, preamble (sectionEnd computed or given, type byte) and the
//                                entries in the given order; each entry's declared value length
//                                computed or given. Entry values: versionValue, precisionValue,
//                                boundsValue (zigzag/unsigned 64-bit varints), stringsValue (for
//                                "typecodes" and "propertyNames").
//     dataSection(s)             a type-2 section of version 0.3 (type-index varints, first
//                                refinement offset, tree, refinement chain) or 0.2 (LE count,
//                                index bytes, tree); every sectionEnd, block length, first and next
//                                offset computed or given.
//     section(type, body)        any section with the given body bytes.
//     nameIndexSection(trees)    a name index: per tree its key, count and size, then the prefix
//                                trees of NameNodes; the layout holds every node's absolute offset
//                                and full name.
//   Each returns its layout: where the section starts and ends, where its trees start and where
//   every payload went.
//   patchU32(at, v) overwrites four bytes little-endian.
//
//   Feature records (returned as bytes, for the payloads of data-section and refinement trees):
//     mainRecord03(r, entry)     flags, the type index when given (sections of several types),
//                                the point list or shape part unless the entry box is a point,
//                                the property list
//     mainRecord02(r, entry)     type index byte, point list unless the entry box is a point,
//                                property list (flags and shape parts are not in this version)
//     shapePartRecord(p, entry)  a refinement block's record: one shape part
//   Point lists and shape parts take points in file units; dx, dy are zigzag deltas from the
//   entry box's x1, y1 (then from the previous point), wrapping in 32 bits. Kinds are written as
//   runs (a plain byte for a run of one, 0x80 | kind and a varint length otherwise) unless the
//   bytes before each point are given. Shape parts write the point-id steps from 0. Corruption
//   knobs: a declared point count, kind bytes with any run length, type and property indexes as
//   given, a declared string length.
//
//   Feature front end (a whole file from a feature model):
//     featureFile(f)             header (version, precision, the entry boxes' union as bounds, the
//                                type and property tables), one data section per ModelSection with
//                                the features of its types (each feature goes to the first section
//                                listing its type) and its refinement blocks, then the name index
//                                when names are given. A feature of one point has a point entry
//                                box and no shape bytes; a feature with a part id is stored as a
//                                shape part with its point ids. Each record can be corrupted
//                                through the same knobs as mainRecord03 before it is encoded.
//                                The layout gives every feature's record offset and length, its
//                                entry box and its section, and its id for a file index k
//                                (k * 4294967295 + offset); map coordinates are file units times
//                                the precision, computed by the tests.
//     generatedFile(g)           a seeded model of many lines and areas for benchmarks.
//   A tree node is read five bytes at a time: a node starting less than five bytes before the end
//   of the file (an empty tree written last) cannot be read.
//
//   writeTo(path) writes the bytes to a file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::test {

class SmdWriter {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Corners included.
    struct Box {
        std::int32_t x1;
        std::int32_t y1;
        std::int32_t x2;
        std::int32_t y2;
    };
    // A leaf item: a payload for a data-block tree, a value for an int tree.
    struct TreeItem {
        Box box;
        Bytes payload;
        std::int32_t value = 0;
    };
    enum class TreeKind { DataBlocks, IntValues };
    struct TreeFaults {
        struct Length {
            std::size_t node;  // preorder index
            std::uint32_t length;
        };
        struct Value {
            std::size_t node;  // preorder index
            std::size_t entry;
            std::uint32_t value;
        };
        std::optional<Length> length;
        std::optional<Value> value;
    };
    struct NodeEntry {
        std::uint32_t x1;
        std::uint32_t y1;
        std::uint32_t w;
        std::uint32_t h;
        std::uint32_t value;
    };
    struct TreeLayout {
        std::size_t rootOffset = 0;
        std::vector<std::size_t> nodeOffsets;  // preorder
        std::vector<bool> nodeIsLeaf;          // preorder
        std::vector<std::size_t> blockOffsets;  // per item; data-block trees only
    };

    struct HeaderEntry {
        std::string name;
        Bytes value;
        std::optional<std::uint32_t> declaredLength;
    };
    struct Header {
        std::optional<Bytes> magic;  // none: "SMD"
        std::uint8_t typeByte = 1;
        std::optional<std::uint32_t> sectionEnd;
        std::vector<HeaderEntry> entries;
    };
    struct RefineBlock {
        double threshold = 0.0;
        std::vector<TreeItem> items;
        std::optional<std::uint32_t> next;  // the following block's start, or the section end
    };
    struct DataSection {
        bool version03 = true;
        std::vector<std::uint32_t> typeIndexes;
        std::vector<TreeItem> items;
        std::vector<RefineBlock> refinements;  // version 0.3 only
        std::size_t fanOut = 4;
        std::optional<std::uint32_t> sectionEnd;
        std::optional<std::int32_t> blockLength;
        std::optional<std::uint32_t> firstRefinement;
    };
    struct SectionLayout {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t treeStart = 0;
        TreeLayout tree;
        std::vector<std::size_t> refinementStarts;
        std::vector<TreeLayout> refinementTrees;
    };

    struct RecordPoint {
        std::int32_t x;
        std::int32_t y;
        std::uint8_t kind;
    };
    struct PointList {
        std::vector<RecordPoint> points;
        // The bytes before each point, in place of the runs made from the kinds (empty: none).
        std::optional<std::vector<Bytes>> kindBytes;
        std::optional<std::uint32_t> declaredCount;
    };
    struct ShapePartData {
        std::uint32_t partId = 0;
        PointList list;
        std::vector<std::uint32_t> pointIds;  // absolute, non-decreasing; written as steps
    };
    struct RecordProperty {
        std::uint8_t index;
        std::string value;
        std::optional<std::uint32_t> declaredLength;  // of the value's bytes
    };
    struct MainRecord {
        std::uint32_t flags = 0;  // bit 0: the shape is a shape part
        std::optional<std::uint32_t> typeIndex;
        PointList list;       // flags bit 0 clear
        ShapePartData part;   // flags bit 0 set
        std::vector<RecordProperty> properties;
        std::optional<std::uint32_t> propertyCount;  // declared, in place of the list's size
    };

    static Bytes mainRecord03(const MainRecord& r, const Box& entry);
    // Version 0.2: the type index is a byte and must be given.
    static Bytes mainRecord02(const MainRecord& r, const Box& entry);
    static Bytes shapePartRecord(const ShapePartData& p, const Box& entry);
    // The bytes before each point of a list: its kind runs.
    static std::vector<Bytes> kindRuns(const std::vector<RecordPoint>& points);

    struct ModelFeature {
        std::string type;
        std::vector<RecordPoint> points;  // file units; exactly one: a point feature
        std::vector<std::pair<std::string, std::string>> properties;  // names of the file's table
        std::optional<std::uint32_t> partId;  // stored as a shape part with pointIds
        std::vector<std::uint32_t> pointIds;
        std::function<void(MainRecord&)> corrupt;  // applied to the record before it is encoded
    };
    struct ModelRefinement {
        double threshold = 0.0;
        std::vector<ShapePartData> parts;  // each part's entry box is its points' box
    };
    struct ModelSection {
        std::vector<std::string> types;
        std::vector<ModelRefinement> refinements;
    };
    struct FeatureFile {
        std::string version = "0.3";
        double precision = 1.0;
        std::vector<std::string> typecodes;
        std::vector<std::string> propertyNames;
        std::vector<ModelSection> sections;
        std::vector<ModelFeature> features;
        std::size_t fanOut = 8;
        bool sortForLocality = false;  // records in tile order instead of the order given
    };
    struct ModelRecord {
        std::size_t offset = 0;
        std::size_t length = 0;
        Box entry{};
        std::size_t section = 0;
        std::int64_t id(std::int64_t fileIndex) const { return fileIndex * 4294967295LL + static_cast<std::int64_t>(offset); }
    };
    struct FeatureFileLayout {
        std::vector<ModelRecord> records;  // per feature, in the model's order
        std::vector<SectionLayout> sections;
        Box bounds{};
    };
    struct Generated {
        std::uint32_t seed = 1;
        std::size_t records = 1000;
        std::int32_t extent = 1000000;  // file units, square
        std::size_t minPoints = 2;
        std::size_t maxPoints = 50;
        std::size_t partEvery = 10;  // every n-th feature a shape part refined by one extra part
        // The defaults write the files of before, byte for byte.
        std::size_t typeCount = 3;   // line and area types t0 .. t(typeCount - 1)
        std::size_t pointEvery = 0;  // every n-th feature (n-1, 2n-1, ...) a point of type "pt"
        std::size_t levels = 0;      // when not 0, every line a property "level" of 0 .. levels-1
        std::size_t areaTypes = 0;   // when not 0, the last areaTypes types are areas, the others lines
        std::size_t nameEvery = 0;   // when not 0, every line i with i % nameEvery == 0 a "name"
        std::int32_t step = 200;     // largest step of the walk from point to point, per axis
    };

    // The smallest box holding the points.
    static Box entryBox(const std::vector<RecordPoint>& points);
    FeatureFileLayout featureFile(const FeatureFile& f);
    // Types t0, t1, t2 (typeCount of them, then "pt" when pointEvery is not 0) in one section,
    // properties p0 (the name "name i") and p1 on every feature, lines and areas of
    // minPoints..maxPoints points and, when partEvery is not 0, one refinement block of threshold 0.
    // Feature i has type t(i % typeCount) unless it is a point; lines get "level" = (i / typeCount)
    // % levels when levels is not 0 (a point is never a shape part). A feature is an area by a coin
    // drawn for it, or, when areaTypes is not 0, by its type (the coin is still drawn). A line i
    // with i % nameEvery == 0 gets "name" = "street i" when nameEvery is not 0; such a line is
    // straight, every step its first (the later steps are drawn all the same).
    static FeatureFile generatedFile(const Generated& g);

    // A name tree node: ids written as 32-bit running-sum deltas (a first id -1 marks an inner
    // node), children in order; A, B and the size listed in the parent computed or given.
    struct NameNode {
        std::string suffix;
        std::vector<std::int64_t> ids;
        std::vector<NameNode> children;
        std::optional<std::uint32_t> idLength;
        std::optional<std::uint32_t> childLength;
        std::optional<std::uint32_t> size;
    };
    struct NameTree {
        std::string key;
        std::uint32_t count = 0;
        NameNode root;
        std::optional<std::uint32_t> size;  // as listed in the header
    };
    struct NamedNode {
        std::size_t offset;
        std::string fullName;
    };
    struct NameIndexLayout {
        SectionLayout section;
        std::vector<std::size_t> treeStarts;
        std::vector<NamedNode> nodes;  // every tree in order, each in preorder
    };

    // The prefix tree of the names (UTF-8, each with its ids), split at common prefixes of whole
    // characters; a node whose text is no name has no ids. Equal names share one node.
    static NameNode nameTreeOf(std::vector<std::pair<std::string, std::vector<std::int64_t>>> names);

    static Bytes versionValue(std::string_view text);
    static Bytes precisionValue(double precision);
    static Bytes boundsValue(std::int64_t x, std::int64_t y, std::uint64_t w, std::uint64_t h);
    static Bytes stringsValue(const std::vector<std::string>& texts);

    SectionLayout header(const Header& h);
    SectionLayout dataSection(const DataSection& s);
    SectionLayout section(std::uint8_t type, const Bytes& body, std::optional<std::uint32_t> sectionEnd = {});
    SmdWriter& patchU32(std::size_t at, std::uint32_t v);
    // A type-3 section: header length (computed or given), the header entries, the trees.
    NameIndexLayout nameIndexSection(const std::vector<NameTree>& trees, std::optional<std::uint32_t> headerLength = {});

    static Bytes encodeVarint(std::uint64_t v);
    static std::uint32_t zigzag32(std::int32_t v);
    static std::uint64_t zigzag64Value(std::int64_t v);

    SmdWriter& varint(std::uint32_t v);
    SmdWriter& varint64(std::uint64_t v);
    SmdWriter& zigzag(std::int32_t v);
    SmdWriter& zigzag64(std::int64_t v);
    SmdWriter& string(std::string_view utf8);
    SmdWriter& u32le(std::uint32_t v);
    SmdWriter& doubleLE(double v);
    SmdWriter& i32be(std::int32_t v);
    SmdWriter& raw(const Bytes& b);
    SmdWriter& raw(std::initializer_list<std::uint8_t> b);
    SmdWriter& fill(std::size_t n, std::uint8_t byte);

    TreeLayout rtree(const std::vector<TreeItem>& items, std::size_t fanOut, TreeKind kind,
                     const TreeFaults& faults = {});
    // The same with the leaves given: one leaf per group (at most 255 items each), items numbered
    // across the groups in order.
    TreeLayout rtree(const std::vector<std::vector<TreeItem>>& leaves, std::size_t fanOut, TreeKind kind,
                     const TreeFaults& faults = {});
    static void sortForLocality(std::vector<TreeItem>& items, std::size_t fanOut);
    std::size_t node(std::uint8_t leafByte, const std::vector<NodeEntry>& entries);

    SmdWriter& truncate(std::size_t n);
    SmdWriter& junk(std::size_t n, std::uint32_t seed);

    const Bytes& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    void writeTo(const std::string& path) const;

private:
    SmdWriter& pointList(const PointList& l, const Box& entry, const std::vector<std::uint32_t>* pointIds);
    SmdWriter& propertyList(const MainRecord& r);

    // Items in leaf order, groups the leaves' item counts.
    TreeLayout rtreeOfGroups(const std::vector<TreeItem>& items, const std::vector<std::size_t>& groups, std::size_t fanOut,
                             TreeKind kind, const TreeFaults& faults);

    Bytes bytes_;
};

}  // namespace velmo::test
