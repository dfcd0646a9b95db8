#include "support/RandomTileMap.h"

#include <algorithm>
#include <random>

#include "support/TileMapGenerator.h"

namespace velmo::testsupport {

namespace {

class Random {
public:
    explicit Random(std::uint32_t seed) : rng_(seed) {}
    // Uniform in [lo, hi].
    std::int64_t in(std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_); }
    bool chance(unsigned percent) { return in(0, 99) < percent; }
    std::uint32_t bits(unsigned n) {
        return n == 0 ? 0u : static_cast<std::uint32_t>(in(0, static_cast<std::int64_t>((std::uint64_t{1} << n) - 1)));
    }

private:
    std::mt19937 rng_;
};

class Builder {
public:
    Builder(Random& r, const TileFormat& f, std::uint32_t towns) : r_(r), f_(f), towns_(towns) {}

    void fill(TileSpec& t, int depth, int levels) {
        const unsigned xBits = f_.coordinateX - static_cast<unsigned>(depth);
        const unsigned yBits = f_.coordinateY - static_cast<unsigned>(depth);
        const auto areas = r_.in(0, 3);
        for (std::int64_t i = 0; i < areas; ++i) t.areas.push_back(area(xBits, yBits));
        const auto edges = r_.in(0, 3);
        for (std::int64_t i = 0; i < edges; ++i) t.edges.push_back(edge(xBits, yBits));
        const auto pois = r_.in(0, 3);
        for (std::int64_t i = 0; i < pois; ++i) t.pois.push_back(poi(xBits, yBits));
        if (depth + 1 >= levels) return;
        for (unsigned c = 0; c < 4; ++c) {
            if (r_.chance(45)) fill(t.child(c), depth + 1, levels);
        }
    }

private:
    // The largest delta magnitude a width field of the given bits can carry (kept small).
    static std::int64_t largestDelta(unsigned widthBits) {
        const std::uint64_t widest = (std::uint64_t{1} << widthBits) - 1;  // width field value
        const std::uint64_t magnitudeBits = std::min<std::uint64_t>(widest > 0 ? widest - 1 : 0, 10);
        return static_cast<std::int64_t>((std::uint64_t{1} << magnitudeBits) - 1);
    }
    std::int64_t delta(std::int64_t largest) { return r_.in(-largest, largest); }
    Delta step(std::int64_t largest) { return {delta(largest), delta(largest)}; }

    std::vector<NameEntry> names() {
        std::vector<NameEntry> out;
        const auto n = r_.in(0, 2);
        const std::uint32_t types = f_.nameTypeBits == 0 ? 1 : std::min<std::uint32_t>(2, 1u << f_.nameTypeBits);
        for (std::int64_t i = 0; i < n; ++i) {
            NameEntry e;
            e.type = static_cast<std::uint32_t>(r_.in(0, types - 1));
            e.index = e.type == 0 ? static_cast<std::uint32_t>(r_.in(0, towns_ - 1)) : r_.bits(12);
            out.push_back(e);
        }
        return out;
    }
    std::vector<NameEntry> namesOfType(const char* typeFlag) {
        std::vector<NameEntry> out = names();
        // Without a type field every number is read with table 0's width.
        if (!f_.uses(typeFlag)) {
            for (NameEntry& e : out) {
                e.type = 0;
                e.index %= towns_;
            }
        }
        return out;
    }
    std::optional<PointList> points(unsigned widthBits) {
        if (!r_.chance(50)) return std::nullopt;
        PointList p;
        const std::int64_t largest = largestDelta(widthBits);
        const auto n = r_.in(1, 3);
        for (std::int64_t i = 0; i < n; ++i) p.points.push_back(step(largest));
        return p;
    }

    Area area(unsigned xBits, unsigned yBits) {
        Area a;
        a.type = static_cast<std::uint32_t>(r_.in(0, f_.typeCount - 1));
        a.x = r_.bits(xBits);
        a.y = r_.bits(yBits);
        a.names = namesOfType("areaNameType");
        const std::int64_t largest = largestDelta(f_.areaNodeBits);
        const auto rings = r_.in(1, 2);
        for (std::int64_t ring = 0; ring < rings; ++ring) {
            // The second ring begins with a jump from the first one's closing node.
            if (ring > 0) a.nodes.push_back(AreaNode{step(largest / 2), points(f_.areaPointBits)});
            // Up to three steps of at most a third each, then the step back to the ring's start.
            const auto steps = r_.in(0, 3);
            Delta sum;
            for (std::int64_t s = 0; s < steps; ++s) {
                const Delta d = step(largest / 3);
                sum.x += d.x;
                sum.y += d.y;
                a.nodes.push_back(AreaNode{d, points(f_.areaPointBits)});
            }
            a.nodes.push_back(AreaNode{Delta{-sum.x, -sum.y}, points(f_.areaPointBits)});
        }
        return a;
    }

    Edge edge(unsigned xBits, unsigned yBits) {
        Edge e;
        e.type = static_cast<std::uint32_t>(r_.in(0, f_.typeCount - 1));
        e.x = r_.bits(xBits);
        e.y = r_.bits(yBits);
        e.oneWay = r_.bits(1);
        if (r_.chance(50)) {
            EdgeBox b;
            b.minX = r_.bits(xBits);
            b.minY = r_.bits(yBits);
            b.maxX = r_.bits(xBits);
            b.maxY = r_.bits(yBits);
            e.box = b;
        }
        e.names = namesOfType("edgeNameType");
        const std::int64_t largest = largestDelta(f_.edgeNodeBits);
        const auto n = r_.in(1, 4);
        for (std::int64_t i = 0; i < n; ++i) {
            EdgeNode node;
            node.delta = step(largest);
            node.lengthDimension = r_.bits(f_.edgeLengthDimension);
            node.lengthValue = r_.bits(f_.edgeLengthValue);
            node.reverse = r_.bits(1);
            node.routing = r_.bits(1);
            node.names = namesOfType("edgeNodeNameType");
            node.points = points(f_.edgePointBits);
            e.nodes.push_back(std::move(node));
        }
        return e;
    }

    Poi poi(unsigned xBits, unsigned yBits) {
        Poi p;
        p.type = static_cast<std::uint32_t>(r_.in(0, f_.typeCount - 1));
        p.x = r_.bits(xBits);
        p.y = r_.bits(yBits);
        p.names = namesOfType("poiNameType");
        return p;
    }

    Random& r_;
    const TileFormat& f_;
    std::uint32_t towns_;
};

void collect(const TileSpec& t, std::vector<const TileSpec*>& out) {
    out.push_back(&t);
    for (const auto& c : t.children) {
        if (c) collect(*c, out);
    }
}

}  // namespace

const std::vector<std::string>& tileKindFlags() { return useAttributeNames(); }

std::vector<const TileSpec*> tilesInWritingOrder(const TileSpec& root) {
    std::vector<const TileSpec*> out;
    collect(root, out);
    return out;
}

RandomTileMap randomTileMap(std::uint32_t seed) {
    Random r(seed);
    RandomTileMap out;
    out.seed = seed;
    TileFormat& f = out.format;
    for (const std::string& flag : tileKindFlags()) {
        if (r.chance(65)) f.flags.insert(flag);
    }
    f.bitSize = static_cast<unsigned>(r.in(0, 8));
    // Anchors on the root tile's grid.
    const unsigned rootBits = 32 - f.bitSize;
    f.anchorX = rootBits >= 32 ? 0u : r.bits(f.bitSize) << rootBits;
    f.anchorY = rootBits >= 32 ? 0u : r.bits(f.bitSize > 0 ? f.bitSize - 1 : 0) << rootBits;
    f.coordinateX = static_cast<unsigned>(r.in(8, 32 - f.bitSize));
    f.coordinateY = static_cast<unsigned>(r.in(8, 32 - f.bitSize));
    f.areaNodeBits = static_cast<unsigned>(r.in(1, 6));
    f.areaPointBits = static_cast<unsigned>(r.in(1, 6));
    f.edgeNodeBits = static_cast<unsigned>(r.in(1, 6));
    f.edgePointBits = static_cast<unsigned>(r.in(1, 6));
    f.edgeLengthDimension = static_cast<unsigned>(r.in(0, 8));
    f.edgeLengthValue = static_cast<unsigned>(r.in(0, 10));
    f.nameTypeBits = static_cast<unsigned>(r.in(0, 3));
    f.flagBits = 1;
    f.typeCount = static_cast<unsigned>(r.in(1, 6));
    const auto towns = static_cast<std::uint32_t>(r.in(1, 300));
    const int levels = static_cast<int>(r.in(1, 4));
    Builder(r, f, towns).fill(out.root, 0, levels);
    out.image = namedTileMapImage(f, out.root, towns);
    out.bytes = out.image.build();
    return out;
}

}  // namespace velmo::testsupport
