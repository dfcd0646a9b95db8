// Reading every element of the generated map of 10^5 elements through the three element cursors
// (fields, names, node records and the edges' shape points), the tiles decoded beforehand and
// held in the cache, against plain byte-wise reads of the same records from an in-memory copy of
// the map, at the list addresses and with the widths of the generator's model. Both add up the
// same values, checked equal before timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ByteWiseBits.h"
#include "RatioReporter.h"
#include "engine/access/AreaCursor.h"
#include "engine/access/Database.h"
#include "engine/access/EdgeCursor.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/PointCursor.h"
#include "engine/access/TileCache.h"
#include "support/MapFixture.h"
#include "support/TileMapGenerator.h"

namespace {

using namespace com::kest::quor::access;
namespace ts = velmo::testsupport;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "element cursor benchmark: %s\n", what);
    std::exit(1);
}

template <typename Cursor>
std::uint64_t readNames(Cursor& c) {
    std::uint64_t sum = 0;
    for (c.firstName(); c.name.currentName != 0; c.nextName()) sum += static_cast<std::uint32_t>(c.name.nameNumber);
    return sum;
}

struct Cursors {
    AreaCursor areas;
    EdgeCursor edges;
    PointCursor points;

    void prepare(Database& db) {
        for (ElementCursor* c : {static_cast<ElementCursor*>(&areas), static_cast<ElementCursor*>(&edges),
                                 static_cast<ElementCursor*>(&points)}) {
            c->state().state = 0;
            c->filter().compile(db, ExternFilter(), 255, c->state());
        }
    }

    // The three cursors go through the tiles side by side, one tile's elements of each kind at a
    // time, as a caller reading a region would: the tile's bytes stay in the block cache.
    std::uint64_t read() {
        std::uint64_t sum = 0;
        areas.begin();
        edges.begin();
        points.begin();
        while (areas.current != 0 || edges.current != 0 || points.current != 0) {
            for (bool more = areas.current != 0; more; more = areas.current != 0 && areas.newTile == 0) {
                sum += static_cast<std::uint32_t>(areas.typeIndex) + areas.start.x + areas.start.y + readNames(areas);
                for (areas.firstNode(); areas.currentNode != 0; areas.nextNode()) sum += areas.destination.x + areas.destination.y;
                ++areas;
            }
            for (bool more = edges.current != 0; more; more = edges.current != 0 && edges.newTile == 0) {
                sum += static_cast<std::uint32_t>(edges.typeIndex) + edges.start.x + edges.start.y + readNames(edges);
                Position from = edges.start;
                for (edges.firstNode(); edges.currentNode != 0; edges.nextNode()) {
                    sum += edges.destination.x + edges.destination.y;
                    for (edges.firstShapePoint(from); edges.shape.currentPoint != 0; edges.nextShapePoint()) {
                        sum += edges.shape.point.x + edges.shape.point.y;
                    }
                    from = edges.destination;
                }
                ++edges;
            }
            for (bool more = points.current != 0; more; more = points.current != 0 && points.newTile == 0) {
                sum += static_cast<std::uint32_t>(points.typeIndex) + points.start.x + points.start.y + readNames(points);
                ++points;
            }
        }
        return sum;
    }
};

// The same records read field after field from bytes in memory. The generated map has every flag on.
class PlainElementReader {
public:
    PlainElementReader(const std::vector<unsigned char>& bytes, const ts::TileFormat& f) : bytes_(bytes), f_(f) {}

    std::uint64_t read(const ts::TileTreeModel& model) {
        std::uint64_t sum = 0;
        for (const ts::TileModel& t : model.tiles) sum += tile(t);
        return sum;
    }

private:
    std::uint32_t bits(std::uint32_t n) {
        const std::uint32_t v = velmo_bench::byteWiseBits(bytes_.data(), at_, n);
        at_ += n;
        return v;
    }
    // A width on the list's first record, then sign and magnitude in that many bits.
    void delta(bool first, std::uint32_t widthBits, std::uint32_t& width, std::uint32_t& coordinate, std::uint32_t shift) {
        if (first) width = bits(widthBits);
        if (width == 0) return;
        const bool negative = bits(1) != 0;
        const std::uint32_t step = bits(width - 1) << shift;
        coordinate = negative ? coordinate - step : coordinate + step;
    }
    std::uint64_t names(const ts::KindModel& k) {
        std::uint64_t sum = 0;
        for (std::uint64_t a : k.listAddresses) {
            at_ = static_cast<std::uint32_t>(a);
            for (bool last = false; !last;) {
                last = bits(1) != 0;
                sum += bits(f_.nameIndexWidth(bits(f_.nameTypeBits)));
            }
        }
        return sum;
    }
    // Element records of kind 1, 2 or 3; their starts.
    std::uint64_t elements(const ts::TileModel& t, unsigned kind, std::vector<ts::TilePoint>& starts) {
        std::uint64_t sum = 0;
        starts.clear();
        if (t.kinds[kind].listAddresses.empty()) return 0;
        const std::uint32_t xBits = f_.coordinateX - static_cast<std::uint32_t>(t.depth);
        const std::uint32_t yBits = f_.coordinateY - static_cast<std::uint32_t>(t.depth);
        at_ = static_cast<std::uint32_t>(t.kinds[kind].listAddresses[0]);
        for (bool last = false; !last;) {
            last = bits(1) != 0;
            const std::uint32_t type = t.ownTypes[bits(t.typeCodeWidth)];
            const ts::TilePoint start{t.lower.x + (bits(xBits) << shiftX_), t.lower.y + (bits(yBits) << shiftY_)};
            if (kind == 2) bits(f_.flagBits + 1);  // one-way, has box
            bits(1);  // has name list
            sum += type + start.x + start.y;
            starts.push_back(start);
        }
        return sum;
    }
    std::uint64_t tile(const ts::TileModel& t) {
        std::uint64_t sum = elements(t, 1, starts_);
        const ts::KindModel& areaNodes = t.kinds[4];
        for (std::size_t i = 0; i < areaNodes.listAddresses.size(); ++i) {
            at_ = static_cast<std::uint32_t>(areaNodes.listAddresses[i]);
            ts::TilePoint p = starts_[i];
            std::uint32_t wx = 0;
            std::uint32_t wy = 0;
            for (bool first = true, last = false; !last; first = false) {
                last = bits(1) != 0;
                delta(first, f_.areaNodeBits, wx, p.x, shiftX_);
                delta(first, f_.areaNodeBits, wy, p.y, shiftY_);
                bits(1);  // has point list
                sum += p.x + p.y;
            }
        }
        sum += names(t.kinds[5]);
        sum += elements(t, 2, starts_);
        froms_.clear();
        const ts::KindModel& edgeNodes = t.kinds[7];
        for (std::size_t i = 0; i < edgeNodes.listAddresses.size(); ++i) {
            at_ = static_cast<std::uint32_t>(edgeNodes.listAddresses[i]);
            ts::TilePoint p = starts_[i];
            std::uint32_t wx = 0;
            std::uint32_t wy = 0;
            for (bool first = true, last = false; !last; first = false) {
                const ts::TilePoint from = p;
                last = bits(1) != 0;
                delta(first, f_.edgeNodeBits, wx, p.x, shiftX_);
                delta(first, f_.edgeNodeBits, wy, p.y, shiftY_);
                bits(f_.edgeLengthDimension + f_.edgeLengthValue + 2 * f_.flagBits + 1);  // lengths, flags, node names
                if (bits(1) != 0) froms_.push_back(from);
                sum += p.x + p.y;
            }
        }
        sum += names(t.kinds[8]);
        const ts::KindModel& points = t.kinds[12];
        for (std::size_t j = 0; j < points.listAddresses.size(); ++j) {
            at_ = static_cast<std::uint32_t>(points.listAddresses[j]);
            ts::TilePoint p = froms_[j];
            std::uint32_t wx = 0;
            std::uint32_t wy = 0;
            for (bool first = true, last = false; !last; first = false) {
                last = bits(1) != 0;
                delta(first, f_.edgePointBits, wx, p.x, shiftX_);
                delta(first, f_.edgePointBits, wy, p.y, shiftY_);
                sum += p.x + p.y;
            }
        }
        sum += elements(t, 3, starts_);
        sum += names(t.kinds[9]);
        return sum;
    }

    const std::vector<unsigned char>& bytes_;
    const ts::TileFormat& f_;
    std::uint32_t shiftX_ = 32 - f_.coordinateX - f_.bitSize;
    std::uint32_t shiftY_ = 32 - f_.coordinateY - f_.bitSize;
    std::uint32_t at_ = 0;
    std::vector<ts::TilePoint> starts_;
    std::vector<ts::TilePoint> froms_;
};

struct Fixture {
    ts::TempDir dir;
    ts::GeneratedMap generated = ts::generateTileMap();
    Database db{0};
    Cursors cursors;
    PlainElementReader plain{generated.bytes, generated.format};
    std::uint64_t sum = 0;

    Fixture() {
        if (generated.format.flags.size() != ts::useAttributeNames().size()) fail("the generated map lacks flags");
        const std::string path = dir.file("elements.kvdf");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(generated.bytes.data()), static_cast<std::streamsize>(generated.bytes.size()));
        if (db.addMap(path.c_str()) < 0) fail("the generated map does not load");
        TileCache::instance().addBudget(TileCache::kLargestBudgetStep);
        cursors.prepare(db);
        // The first pass decodes the tiles into the cache.
        sum = cursors.read();
        if (sum != plain.read(generated.model())) fail("the cursors and the plain reads disagree");
        if (cursors.read() != sum) fail("a second pass reads otherwise");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReadElements_Cursors(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const std::uint64_t sum = f.cursors.read();
        benchmark::DoNotOptimize(sum);
        if (sum != f.sum) state.SkipWithError("sum changed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.generated.elementCount));
}

void BM_ReadElements_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const std::uint64_t sum = f.plain.read(f.generated.model());
        benchmark::DoNotOptimize(sum);
        if (sum != f.sum) state.SkipWithError("sum changed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.generated.elementCount));
}

BENCHMARK(BM_ReadElements_Cursors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadElements_Reference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_Cursors", "_Reference"); }
