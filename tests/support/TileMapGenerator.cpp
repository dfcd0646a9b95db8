#include "support/TileMapGenerator.h"

#include <functional>
#include <random>

#include "support/NameSectionWriter.h"

namespace velmo::testsupport {

namespace {

class Generator {
public:
    Generator(const GeneratorOptions& o, const TileFormat& f, std::uint32_t seed) : o_(o), f_(f), rng_(seed) {}

    void fill(TileSpec& tile, unsigned depth, std::uint32_t perTile) {
        const std::uint32_t share = o_.areas + o_.edges + o_.pois;
        for (std::uint32_t i = 0; i < perTile; ++i) {
            const std::uint32_t pick = below(share);
            if (pick < o_.areas) {
                tile.areas.push_back(area(depth));
            } else if (pick < o_.areas + o_.edges) {
                tile.edges.push_back(edge(depth));
            } else {
                tile.pois.push_back(poi(depth));
            }
        }
    }

private:
    std::uint32_t below(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_); }
    std::uint32_t coordinate(unsigned bits, unsigned depth) {
        const unsigned w = bits > depth ? bits - depth : 0;
        return w == 0 ? 0 : static_cast<std::uint32_t>(rng_() & ((std::uint64_t{1} << w) - 1));
    }
    Delta delta(std::int64_t spread) {
        return {static_cast<std::int64_t>(below(static_cast<std::uint32_t>(2 * spread + 1))) - spread,
                static_cast<std::int64_t>(below(static_cast<std::uint32_t>(2 * spread + 1))) - spread};
    }
    std::vector<NameEntry> names() {
        std::vector<NameEntry> list;
        const std::uint32_t n = below(3);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t table = below(2);
            list.push_back({table, below(table == 0 ? 40 : 4096)});
        }
        return list;
    }
    std::optional<PointList> points() {
        if (below(3) == 0) return std::nullopt;
        PointList list;
        const std::uint32_t n = 1 + below(4);
        for (std::uint32_t i = 0; i < n; ++i) list.points.push_back(delta(40));
        return list;
    }
    Area area(unsigned depth) {
        Area a;
        a.type = below(o_.typeCount);
        a.x = coordinate(f_.coordinateX, depth);
        a.y = coordinate(f_.coordinateY, depth);
        const std::uint32_t n = 3 + below(4);
        for (std::uint32_t i = 0; i < n; ++i) a.nodes.push_back({delta(200), points()});
        a.names = names();
        return a;
    }
    Edge edge(unsigned depth) {
        Edge e;
        e.type = below(o_.typeCount);
        e.x = coordinate(f_.coordinateX, depth);
        e.y = coordinate(f_.coordinateY, depth);
        e.oneWay = below(2);
        if (below(2) == 0) {
            e.box = EdgeBox{coordinate(f_.coordinateX, depth), coordinate(f_.coordinateY, depth),
                            coordinate(f_.coordinateX, depth), coordinate(f_.coordinateY, depth)};
        }
        const std::uint32_t n = 1 + below(3);
        for (std::uint32_t i = 0; i < n; ++i) {
            EdgeNode node;
            node.delta = delta(500);
            node.lengthDimension = below(1u << f_.edgeLengthDimension);
            node.lengthValue = below(1u << f_.edgeLengthValue);
            node.reverse = below(2);
            node.routing = below(2);
            if (below(4) == 0) node.names = names();
            node.points = points();
            e.nodes.push_back(node);
        }
        e.names = names();
        return e;
    }
    Poi poi(unsigned depth) {
        Poi p;
        p.type = below(o_.typeCount);
        p.x = coordinate(f_.coordinateX, depth);
        p.y = coordinate(f_.coordinateY, depth);
        p.names = names();
        return p;
    }

    const GeneratorOptions& o_;
    const TileFormat& f_;
    std::mt19937 rng_;
};

std::vector<std::string> townNames(std::uint32_t n) {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < n; ++i) names.push_back("Ort " + std::to_string(1000 + i * 7));
    return names;
}

}  // namespace

MapImage namedTileMapImage(TileFormat& f, TileSpec root, std::uint32_t towns, bool elementModels) {
    f.nameTables = {{true, towns, 0}, {false, 0, 12}};
    MapImage image;
    image.add<LeadingBytes>();
    HeaderSection& header = image.add<HeaderSection>();
    for (const auto& [k, v] : f.entries()) header.add(k, v);
    header.add("Block.NameFeatureIndex", "false");
    NameSection& names = image.add<NameSection>(0);
    names.text("Ort", townNames(towns));
    names.numeric(NameTableKind::unsignedInteger, "Hausnummer", 12);
    TileSection& tiles = image.add<TileSection>(f, std::move(root));
    if (!elementModels) tiles.withoutElementModels();
    return image;
}

GeneratedMap generateTileMap(const GeneratorOptions& o) {
    GeneratedMap g;
    TileFormat& f = g.format;
    f = TileFormat::all();
    f.bitSize = o.bitSize;
    f.anchorX = o.anchorX;
    f.anchorY = o.anchorY;
    f.coordinateX = 32 - o.bitSize;
    f.coordinateY = 32 - o.bitSize;
    f.typeCount = o.typeCount;
    f.typeShapes = o.typeShapes;
    f.nameTypeBits = 1;
    f.areaNodeBits = 5;
    f.edgeNodeBits = 5;
    f.areaPointBits = 4;
    f.edgePointBits = 4;
    std::uint32_t tiles = 0;
    for (unsigned level = 0, n = 1; level <= o.levels; ++level, n *= 4) tiles += n;
    const std::uint32_t perTile = (o.elements + tiles - 1) / tiles;
    g.elementCount = perTile * tiles;
    // The skeleton now, each tile's elements from a seed of its own while it is written.
    std::uint32_t next = o.seed;
    std::function<void(TileSpec&, unsigned)> skeleton = [&](TileSpec& tile, unsigned depth) {
        for (unsigned k = 0; k < o.typeCount; ++k) tile.presence[k] = true;
        const std::uint32_t seed = next++;
        const GeneratorOptions* options = &o;
        const TileFormat* format = &f;
        tile.elements = [options, format, seed, depth, perTile](TileSpec& t) {
            Generator(*options, *format, seed).fill(t, depth, perTile);
        };
        if (depth == o.levels) return;
        for (unsigned c = 0; c < 4; ++c) skeleton(tile.child(c), depth + 1);
    };
    TileSpec root;
    skeleton(root, 0);
    g.image = namedTileMapImage(f, std::move(root), 40, o.elementModels);
    g.bytes = g.image.build();
    return g;
}

}  // namespace velmo::testsupport
