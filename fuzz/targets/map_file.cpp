// A map file as the map manager opens it, then walked as its users walk it: header fields and
// public properties, local type codes, edge lengths, every name of every table with its folded
// text and element list, the map's group entries, and every tile of the tile tree with all its
// element lists decoded and every element read through the element cursors with its names, box,
// node records, node names and shape points, then walked by the point iterators (every point,
// thinned, clipped, ring starts only, each edge record both ways and the whole edge). Last the
// map is added to a database and searched by every search kind: a plain scan with the names of
// each result, single elements at a few addresses and an ordered run around the map's centre;
// each result is asked its geometry (lengths, middles, nearest points, side, containment, inner
// point, the router's parts of an edge), edges are started again by their ids and their names collected, composed edges walked
// edge by edge, and the edge tile's entries decoded directly; last the adjacency search at the end
// nodes of the first edges found (through the tiles' edge index when the header asks for
// cross-ordered edges) and at the centre.
//
// Every input is the same path, so the map index stays fixed; the block cache and the tile cache
// are emptied first, since both keep what they hold of a map index for the life of the process.
// Group entries stay with a map index once it has some, so the group text parser gets its own
// inputs in map_selection.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/access/AdjacencySearch.h"
#include "engine/access/AreaCursor.h"
#include "engine/access/AreaFeatureRegion.h"
#include "engine/access/CombinedSearch.h"
#include "engine/access/Database.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointCursor.h"
#include "engine/access/PointIterator.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/TileCache.h"
#include "engine/access/TileCursor.h"
#include "engine/access/TilePosition.h"
#include "engine/base/Map.h"
#include "engine/base/MapDataReader.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameTable.h"
#include "engine/routing/EdgeTrace.h"
#include "engine/routing/PartialEdgeTrace.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/InputFile.h"
#include "fuzz/MapBlocks.h"
#include "support/DenseEdgeTile.h"
#include "support/HandBuiltMap.h"
#include "support/MapImageWriter.h"
#include "support/NameSectionWriter.h"
#include "support/RandomTileMap.h"
#include "support/TileMapGenerator.h"
#include "support/TileWriter.h"

namespace {

using namespace com::kest::quor;
using base::Map;
using base::MapManager;

// Numeric tables have a name for every number: a few are enough.
constexpr std::uint32_t kNumericNamesWalked = 16;

const std::string& inputPath() { return velmo::fuzz::inputPath("input.kvdf"); }

void writeInput(const std::uint8_t* data, std::size_t size) { velmo::fuzz::writeInput(inputPath(), data, size); }

// Keeps the compiler from dropping reads whose results nothing uses.
volatile std::uint64_t sink;
volatile double doubleSink;

void walkHeader(const Map& map) {
    const base::MapHeader& h = map.header();
    sink = sink + h.compileTime + h.versionMinor + map.coordinateStep() + map.jointCoordinateStep(map.mapIndex());
    for (const auto& [key, value] : map.publicProperties()) sink = sink + key.size() + value.size();
    for (const char* code : map.localTypeCodes()) sink = sink + (code != nullptr ? std::strlen(code) : 0);
    const auto lengths = static_cast<std::uint32_t>(map.edgeLengths().size());
    const std::uint32_t dimensions = lengths == 0 ? 1u : lengths;
    for (std::uint32_t d = 0; d < dimensions; ++d) doubleSink = doubleSink + map.decodeEdgeLength(d, d * 37u);
}

void walkName(const Map& map, std::uint32_t table, std::uint32_t k) {
    access::NameRecord record(map.mapIndex(), table, k, 0);
    if (!record.attach(map.names()) || !record.resolve()) return;
    sink = sink + record.text.size() + record.foldedText().size();
    std::int32_t number = 0;
    if (record.toInteger(number)) sink = sink + static_cast<std::uint32_t>(number);
    access::NameFeatureCursor cursor = record.featuresBegin();
    const access::NameFeatureCursor end = record.featuresEnd();
    while (!(cursor == end)) sink = sink + cursor.next();
}

void walkNames(const Map& map) {
    const base::NameManager& names = map.names();
    for (std::uint32_t t = 0; t < names.tableCount(); ++t) {
        const base::NameTable& table = names.table(t);
        if (table.kind() == base::nameKindText) {
            for (std::string_view name : base::NameRange(table)) sink = sink + name.size();
            for (std::uint32_t k = 0; k < table.nameCount(); ++k) walkName(map, t, k);
        } else {
            for (std::uint32_t k = 0; k < kNumericNamesWalked; ++k) walkName(map, t, k);
        }
    }
}

void sinkPosition(const access::Position& p) { sink = sink + p.x + p.y; }

void readNames(access::ElementCursor& c) {
    for (c.firstName(); c.name.currentName != 0; c.nextName()) sink = sink + static_cast<std::uint32_t>(c.name.nameNumber);
}

// A rectangle about the tile's middle, for the clipping walks.
access::BoundingBoxRegion middleOf(const access::TileCursor& c) {
    const access::Position m = c.tileCentre();
    constexpr std::uint32_t d = 1u << 12;
    return access::BoundingBoxRegion(access::Position{m.x - d, m.y - d}, access::Position{m.x + d, m.y + d});
}

// The id overflow is the walk's answer to a node with too many points.
template <typename Walk>
void guarded(const Walk& walk) {
    try {
        walk();
    } catch (const std::runtime_error&) {
        sink = sink + 1;
    }
}

void walkAreaPoints(access::AreaCursor& areas) {
    access::AreaPointIterator it(&areas);
    const access::BoundingBoxRegion clips[] = {access::BoundingBoxRegion(), middleOf(areas)};
    for (const access::BoundingBoxRegion& clip : clips) {
        for (double meters : {0.0, 25.0, -2.0}) {
            guarded([&] {
                for (it.begin(clip, meters); it.current != access::Position::invalid; ++it) sinkPosition(it.current);
            });
        }
    }
}

void walkEdgePoints(access::EdgeCursor& edges) {
    access::EdgePointIterator it(&edges);
    const auto run = [&](std::int32_t mode, const access::Position& start, double meters, const access::BoundingBoxRegion& clip) {
        guarded([&] {
            for (it.begin(mode, start, meters, clip); it.valid != 0; it.advance()) sinkPosition(it.position);
        });
    };
    // The whole edge first: it moves the cursor's node records.
    run(2, edges.start, 0.0, access::BoundingBoxRegion());
    run(2, edges.start, 25.0, access::BoundingBoxRegion());
    const access::BoundingBoxRegion clip = middleOf(edges);
    access::Position from = edges.start;
    for (edges.firstNode(); edges.currentNode != 0; edges.nextNode()) {
        run(0, from, 25.0, clip);
        run(1, from, 0.0, clip);
        from = edges.destination;
    }
}

// Every element of the tile through the three cursors, with every side list; the areas also once
// with every other record skipped.
void readElements(const access::TilePosition& position, access::AreaCursor& areas, access::EdgeCursor& edges,
                  access::PointCursor& points) {
    areas.setTile(position);
    for (areas.firstElement(); areas.current != 0; areas.nextElement()) {
        sinkPosition(areas.start);
        sink = sink + reinterpret_cast<std::uintptr_t>(areas.typeCode());
        readNames(areas);
        access::Position from = areas.start;
        for (areas.firstNode(); areas.currentNode != 0; areas.nextNode()) {
            for (areas.firstShapePoint(from); areas.shape.currentPoint != 0; areas.nextShapePoint()) sinkPosition(areas.shape.point);
            from = areas.destination;
        }
    }
    for (areas.firstElement(); areas.current != 0; areas.nextElement()) walkAreaPoints(areas);
    for (areas.firstElement(); areas.current != 0; areas.nextElement()) {
        areas.skipElement();
        sink = sink + areas.elementNumber();
    }
    edges.setTile(position);
    for (edges.firstElement(); edges.current != 0; edges.nextElement()) {
        sinkPosition(edges.start);
        readNames(edges);
        edges.readBoundingBox();
        sinkPosition(edges.boxMax);
        access::Position from = edges.start;
        for (edges.firstNode(); edges.currentNode != 0; edges.nextNode()) {
            sink = sink + static_cast<std::uint32_t>(edges.lengthValue) + edges.reverse;
            for (edges.firstNodeName(); edges.nodeName.currentName != 0; edges.nextNodeName()) sink = sink + 1;
            for (edges.firstShapePoint(from); edges.shape.currentPoint != 0; edges.nextShapePoint()) sinkPosition(edges.shape.point);
            from = edges.destination;
        }
    }
    for (edges.firstElement(); edges.current != 0; edges.nextElement()) walkEdgePoints(edges);
    points.setTile(position);
    for (points.firstElement(); points.current != 0; points.nextElement()) {
        sinkPosition(points.start);
        readNames(points);
    }
}

// Depth first from the root, children 1 to 4, every kind decoded and every list and column read;
// then a seek into the tile data.
void walkTiles(Map& map) {
    access::TileCursor cursor;
    access::AreaCursor areas;
    access::EdgeCursor edges;
    access::PointCursor points;
    std::vector<access::TilePosition> stack(1);
    stack.back().setRoot(map);
    while (!stack.empty()) {
        const access::TilePosition position = stack.back();
        stack.pop_back();
        cursor.setTile(position);
        cursor.decodeKindsUpTo(access::kElementKinds - 1);
        // Every announced list through the table readers: past the decoded ones they answer 0.
        for (std::uint32_t k = 0; k < access::kElementKinds; ++k) {
            const std::uint32_t decoded = cursor.decodedListCount(k);
            const std::uint32_t announced = cursor.listCount(k);
            if (decoded == 0 && cursor.columnWidth(k) != 0) std::abort();
            for (std::uint32_t i = 0; i < announced; ++i) {
                const std::uint32_t a = cursor.listAddress(k, i);
                if ((a != 0) != (i < decoded)) std::abort();
                sink = sink + a;
                for (std::uint32_t j = 0; j < access::elementKindChildCount(k); ++j) {
                    const std::uint32_t v = cursor.column(k, j, i);
                    if (i >= decoded && v != 0) std::abort();
                    sink = sink + v;
                }
            }
        }
        readElements(position, areas, edges, points);
        for (std::uint32_t n = 4; n >= 1; --n) {
            access::TilePosition child;
            if (cursor.childPosition(child, n)) stack.push_back(child);
        }
    }
    const std::uint64_t end = map.dataEndBit();
    for (std::uint64_t p : {std::uint64_t{map.reader().headerEnd()} + 1, end / 2, end - 1}) {
        if (p <= UINT32_MAX && cursor.seek(map, static_cast<std::uint32_t>(p))) sink = sink + cursor.position().address;
    }
    cursor.releaseTile();
    areas.releaseTile();
    edges.releaseTile();
    points.releaseTile();
}

// Results are bounded: a map holds far fewer elements than that in a fuzzing input.
constexpr std::uint32_t kResultsWalked = 4096;

// The geometry queries and the cursor reads a caller may ask of each result, by kind.
void askResult(access::PointSearch&, const access::Database&) {}

// Entries of the tile an edge search stands on, decoded directly.
void seekEntries(access::PolylineSearch& s) {
    if (!s.onElement()) return;
    const std::uint32_t count = s.cursor.elementCount();
    for (std::uint32_t e : {0u, count / 2, count - 1, count}) sink = sink + (s.cursor.seekElement(e, 0, 0) ? s.cursor.entryBits() : 0);
}

void askResult(access::PolylineSearch& s, const access::Database& db) {
    const access::Position p = s.segmentStart;
    access::Position out = p;
    std::int32_t index = 0;
    sink = sink + s.approximateLength() + static_cast<std::uint64_t>(s.length()) + s.sideOf(p) +
           s.nearestPointWithin(p, out, 0) + static_cast<std::uint64_t>(s.nearestPointIndexed(p, out, index)) +
           static_cast<std::uint64_t>(s.offsetAlong(p)) + s.boundingBox().min().x;
    s.midPoint(out);
    s.pointAtPercent(out, 50.0);
    sink = sink + out.x + (s.nameTypeAt(0) != nullptr ? 1 : 0) + s.cursor.elementOfRecordAddress(s.cursor.current + 1);
    access::NameRecordList all;
    s.collectElementNames(all);
    // The router's parts of the edge: up to a point, from it, and from its end back to its start.
    routing::EdgeTrace trace;
    const access::Position none = access::Position::invalid;
    const access::Position ends[][2] = {{none, p}, {p, none}, {s.segmentEnd, s.segmentStart}, {none, none}};
    for (const auto& fromTo : ends) {
        routing::partialEdgeTrace(trace, s, fromTo[0], fromTo[1]);
        sink = sink + trace.points.size() + (trace.length > 0.0 ? 1u : 0u);
    }
    // The same edge again through its id, and the other direction of it.
    access::PolylineSearch single;
    for (std::uint32_t d : {0u, 1u}) {
        access::ElementId id = s.edgeId();
        id.number ^= d;
        sink = sink + (access::PolylineSearch::beginAtElement(db, id, single) ? single.edgeNumber() : 0);
    }
    seekEntries(single);
    single.stop();
}

void askResult(access::MultiPolylineSearch& s, const access::Database&) {
    access::Position out = s.cursor.start;
    s.midPoint(out);
    sink = sink + out.x + static_cast<std::uint64_t>(s.nearestPoint(s.cursor.start, out));
    access::MultiPolylineSearch::EdgeWalk walk(s);
    std::uint32_t n = 0;
    for (bool ok = walk.begin(1); ok && n < kResultsWalked; ok = walk.next(), ++n) sink = sink + walk.names.count;
}

void askResult(access::AdjacencySearch& s, const access::Database&) {
    sink = sink + s.advanceId().number + s.reverseId().number + s.approximateLength();
}

void askResult(access::PolygonSearch& s, const access::Database&) {
    const access::Position c = s.referencePoint();
    access::Position out = c;
    sink = sink + (s.contains(c) ? 1 : 0) + s.nearestPointPacked(c, out) + s.nearestBoundaryPoint(s.innerPoint(), out) +
           static_cast<std::uint64_t>(s.nearestPoint(c, out));
}

template <typename Search>
void runSearch(Search& s, const access::Database& db, bool begun) {
    std::uint32_t n = 0;
    for (bool ok = begun; ok && n < kResultsWalked; ok = s.valid != 0, ++n) {
        sink = sink + s.cursor.current + s.currentNames().count;
        askResult(s, db);
        s.next();
    }
    s.stop();
}

template <typename Search>
void searchMap(Search& s, const access::Database& db, std::uint16_t index, const std::uint64_t end) {
    const access::ExternFilter all;
    runSearch(s, db, s.begin(db, all));
    for (std::uint64_t p : {end / 3, end / 2, end - 1}) {
        if (p > UINT32_MAX) continue;
        s.cursor.state().state = 2;
        s.cursor.state().element = access::ElementId{0, static_cast<std::uint32_t>(p), index};
        runSearch(s, db, s.begin(db, all));
    }
    const access::BoundingBoxRegion box = access::Database::getBoundingBox(&db);
    runSearch(s, db, s.beginOrderedByDistance(db, all, box.center(), 1000.0, 0));
    runSearch(s, db, s.beginOrderedByDistance(db, all, box.center(), 1e10, 1));
}

// Every kind at once, plain and nearest first, and the region of the first area.
void searchCombined(access::Database& db) {
    const access::ExternFilter all;
    const access::BoundingBoxRegion box = access::Database::getBoundingBox(&db);
    access::CombinedSearch c;
    auto drain = [&c] {
        for (std::uint32_t n = 0; c.currentKind != access::CombinedSearch::kDone && n < kResultsWalked; ++n) {
            sink = sink + static_cast<std::uint64_t>(c.currentKind) + c.currentDistance;
            c.next();
        }
    };
    c.beginWithState(db, all);
    drain();
    c.beginOrderedByDistance(db, all, box.center(), 1e10, 0);
    drain();
    access::PolygonSearch& areas = db.polygonSearch;
    if (areas.begin(db, all)) {
        const access::AreaFeatureRegion region(areas);
        sink = sink + (region.contains(box.center()) ? 1u : 0u) + region.boundingBox().min().x + region.center().y;
    }
    areas.stop();
}

// Nodes the adjacency search starts from: bounded like the results.
constexpr std::size_t kNodesWalked = 8;

void searchAdjacency(access::Database& db, std::uint16_t index) {
    const access::ExternFilter all;
    std::vector<std::pair<access::Position, std::uint32_t>> nodes;
    access::PolylineSearch& edges = db.polylineSearch;
    for (bool ok = edges.begin(db, all); ok && nodes.size() < kNodesWalked; ok = edges.valid != 0) {
        nodes.emplace_back(edges.direction != 0 ? edges.segmentStart : edges.segmentEnd, edges.edgeNumber());
        edges.next();
    }
    edges.stop();
    access::AdjacencySearch adjacency;
    for (const auto& [node, number] : nodes) {
        runSearch(adjacency, db, adjacency.beginAt(db, node, access::ElementId{0, number, index}, true, all));
    }
    const access::BoundingBoxRegion box = access::Database::getBoundingBox(&db);
    runSearch(adjacency, db, adjacency.beginAt(db, box.center(), access::ElementId{0, 0, index}, false, all));
}

void searchWithDatabase(std::size_t size) {
    access::Database db(0);
    const std::int32_t index = db.addMapFile(inputPath().c_str(), 0, size);
    if (index < 0) return;
    const auto mapIndex = static_cast<std::uint16_t>(index);
    Map* map = access::Database::getActiveMap(&db, mapIndex);
    if (map == nullptr) return;
    const std::uint64_t end = map->dataEndBit();
    searchMap(db.pointSearch, db, mapIndex, end);
    searchMap(db.polylineSearch, db, mapIndex, end);
    searchMap(db.multiPolylineSearch, db, mapIndex, end);
    searchMap(db.polygonSearch, db, mapIndex, end);
    searchCombined(db);
    searchAdjacency(db, mapIndex);
}

void walkGroups(const Map& map) {
    base::MapGroupTable& groups = base::mapGroupTable();
    groups.parsePending();
    const auto* entries = groups.mapEntries(map.mapIndex());
    if (entries == nullptr) return;
    for (const base::MapGroupEntry* e : *entries) {
        const char* value = nullptr;
        if (groups.valueOf(&map, e->key, e->locale, &value)) sink = sink + (value != nullptr ? std::strlen(value) : 0);
        base::MapGroupList list;
        groups.entriesOf(&map, e->key, list);
        sink = sink + list.size();
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    writeInput(data, size);
    velmo::fuzz::forgetCachedBlocks();
    velmo::fuzz::forgetDecodedTiles();
    MapManager& manager = MapManager::instance();
    Map* map = manager.load(inputPath().c_str(), 0, static_cast<std::uint32_t>(size));
    if (map == nullptr) return 0;
    walkHeader(*map);
    walkNames(*map);
    walkGroups(*map);
    walkTiles(*map);
    manager.release(map);
    searchWithDatabase(size);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    namespace ts = velmo::testsupport;
    // Header fields of every kind, type codes and groups, without name tables.
    seeds.add(ts::MapImage::standard({{"Public.A", "alpha"}, {"Size.Flag", "2"}, {"Public.B", "beta"}}).build());
    seeds.add(ts::MapImage::standard({{"BB.MaxX", "13.5"}, {"BB.MinX", "-7.25"}, {"BB.MaxY", "52.5"}, {"BB.MinY", "47"},
                                      {"BB.AnchorX", "0x1234"}, {"BB.AnchorY", "077"}, {"BB.BitSize", "20"},
                                      {"Length.Unit", "0.5"}, {"Size.EdgeLengthDimension", "4"},
                                      {"Size.EdgeLengthValue", "6"}, {"Order.edge", "cross"},
                                      {"Block.NameIndex", "false"}, {"UseAttribute.edgeList", "true"},
                                      {"Version.Major", "1"}, {"Version.Minor", "7"}})
                  .build());
    seeds.add(ts::MapImage::standard({{"TypeCode.41000001", "3;a|Point|"}, {"TypeCode.41000002", "1;b|LineString|"},
                                      {"Groups", "country=Deutschland<de>|country=Germany|state=Bayern"}})
                  .build());
    seeds.add(ts::MapImage::standard({{"Version.Minor", "5"}}, {0x12, 0x34, 0x56}).build());
    std::vector<std::pair<std::string, std::string>> typeCodes;
    for (int i = 0; i < 64; ++i) {
        typeCodes.emplace_back("TypeCode.42" + std::to_string(10000 + i), std::to_string(i) + ";x|Point|");
    }
    seeds.add(ts::MapImage::standard(typeCodes).build());

    // Text tables with and without name-feature lists, numeric tables of every kind.
    ts::NameImage text(ts::asciiFoldingTime, true, {{"Groups", "Alpen|size=3<en>"}});
    auto& places = text.names->text("Ort", {"Berlin", "Celle", "Dessau", "\xC3\x96hringen"});
    places.featureIndex = true;
    places.features = {{"Berlin", {7, 0x80000001u, 12}}, {"Celle", {3}}, {"Dessau", {0xFFFFFFFFu, 0}}};
    text.names->text("Strassenname", {"dd", "aa", "cc", "bb"}).entryWidth = 8;
    const std::vector<unsigned char> textImage = text.image.build();
    seeds.add(textImage);

    ts::NameImage numeric(ts::plainFoldingTime);
    auto& u = numeric.names->numeric(ts::NameTableKind::unsignedInteger, "Hausnummer", 8);
    u.scaleExponent = -1;
    u.scaleMantissa = 5;
    u.offset = 10;
    numeric.names->numeric(ts::NameTableKind::signedInteger, "Hoehe", 8).offset = -100;
    numeric.names->numeric(ts::NameTableKind::floating, "Breite", 6).exponentWidth = 2;
    numeric.names->text("T", {"12", "0x1F", "x"});
    seeds.add(numeric.image.build());

    // The map laid out by hand, without the writer: unaligned offset arrays, padding inside the
    // regions, a name across a block boundary.
    seeds.add(ts::handBuiltMap().bytes);

    // Tile trees with every element kind and side list: a root with four children, and two levels
    // below the root with few types.
    ts::GeneratorOptions oneLevel;
    oneLevel.levels = 1;
    oneLevel.elements = 40;
    seeds.add(ts::generateTileMap(oneLevel).bytes);
    ts::GeneratorOptions twoLevels;
    twoLevels.levels = 2;
    twoLevels.elements = 60;
    twoLevels.typeCount = 3;
    twoLevels.seed = 5;
    seeds.add(ts::generateTileMap(twoLevels).bytes);
    // A dense tile of edges in cross order, served through the adjacency search's edge index.
    ts::TileFormat lines = ts::TileFormat::all();
    lines.typeShapes = "Point,LineString";
    lines.anchorX = 0x80000000u;
    lines.anchorY = 0x80000000u;
    seeds.add(ts::tileMapImage(lines, ts::denseEdgeTile(36), {{"Order.edge", "cross"}}).build());
    // Lists announced for kinds without fields, which are never decoded.
    seeds.add(ts::unfieldedChildListsMap(2, 400).build());
    seeds.add(ts::unfieldedChildListsMap(1, 400).build());
    // Random flag sets and widths.
    for (std::uint32_t seed : {4u, 6u, 9u, 12u}) seeds.add(ts::randomTileMap(seed).bytes);

    // Corrupt variants: cuts of the image with names, lying counts, widths and table words.
    for (std::size_t n : {std::size_t{3}, std::size_t{20}, textImage.size() / 2, textImage.size() - 1}) {
        seeds.add(ts::cut(textImage, n));
    }
    ts::NameImage lying;
    lying.names->text("A", {"a", "b"}).overrides.entryWidth = 33;
    lying.names->tableCount = 3;
    seeds.add(lying.image.build());
    for (int word = 0; word < 3; ++word) {
        ts::NameImage past;
        ts::NameTableOverrides& o = past.names->text("Ort", {"a", "b"}).overrides;
        if (word == 0) o.secondWord = 0x0FFFFFF0u;
        if (word == 1) o.thirdWord = 0x00100000u;
        if (word == 2) o.fourthWord = 0x00100000u;
        past.image.add<ts::OpaqueBytes>(std::vector<unsigned char>(32, 0));
        seeds.add(past.image.build());
    }
    ts::MapImage emptyTables;
    emptyTables.add<ts::LeadingBytes>();
    emptyTables.add<ts::HeaderSection>().add("Public.X", "1");
    emptyTables.add<ts::EmptyNameSection>(0x10000000u, 0x10000000u).fillerBytes(0);
    seeds.add(emptyTables.build());
}
