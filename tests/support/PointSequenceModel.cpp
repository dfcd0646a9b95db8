#include "support/PointSequenceModel.h"

namespace velmo::testsupport {

namespace {

constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;
constexpr std::uint32_t kEndId = 0x7FFFFFFFu;

ElementGeometry geometry(const TileFormat& f, const TileModel& t, const ElementModel& e, const char* startX,
                         const char* startY, unsigned nodeKind, unsigned pointKind) {
    ElementGeometry g;
    g.start = {f.uses(startX) ? e.start.x : kAbsent, f.uses(startY) ? e.start.y : kAbsent};
    // Everything after the start is coded relative to it.
    const auto moved = [&](const TilePoint& p) { return TilePoint{g.start.x + (p.x - e.start.x), g.start.y + (p.y - e.start.y)}; };
    const KindModel& nodes = t.kinds[nodeKind];
    g.stride = modelStride(nodes.written ? nodes.records : 0);
    if (!nodes.written) return g;
    for (std::size_t n = 0; n < e.nodes.size(); ++n) {
        g.nodes.push_back(moved(e.nodes[n]));
        std::vector<TilePoint> points;
        if (e.pointLists[n] >= 0 && t.kinds[pointKind].written) {
            for (const TilePoint& p : e.points[n]) points.push_back(moved(p));
        }
        g.points.push_back(std::move(points));
    }
    return g;
}

std::uint32_t nextMultiple(std::uint32_t id, std::uint32_t stride) { return stride * (id / stride + 1); }

// The shape points after id; false when one reaches the next multiple of the stride.
bool addPoints(PointSequence& s, const std::vector<TilePoint>& points, std::uint32_t& id, std::uint32_t stride) {
    for (const TilePoint& p : points) {
        ++id;
        if (id % stride == 0) {
            s.overflow = true;
            return false;
        }
        s.points.push_back({p, id});
    }
    return true;
}

}  // namespace

ElementGeometry areaGeometry(const TileFormat& f, const TileModel& t, const ElementModel& e) {
    return geometry(f, t, e, "areaStartNodeCoordinateX", "areaStartNodeCoordinateY", 4, 10);
}

ElementGeometry edgeGeometry(const TileFormat& f, const TileModel& t, const ElementModel& e) {
    return geometry(f, t, e, "edgeStartNodeCoordinateX", "edgeStartNodeCoordinateY", 7, 12);
}

std::uint32_t modelStride(std::uint32_t nodeRecords) {
    if (nodeRecords == 0xFFFFFFFFu) return 0x80000000u;
    int log2 = -1;
    for (std::uint64_t v = std::uint64_t{nodeRecords} + 1; v != 0; v >>= 1) ++log2;
    return 30 - log2 < 0 ? 1u : std::uint32_t{1} << (30 - log2);
}

PointSequence edgeRecordSequence(const ElementGeometry& g, std::size_t k, bool backward) {
    PointSequence s;
    s.points.push_back({k == 0 ? g.start : g.nodes[k - 1], 0});
    std::uint32_t id = 0;
    for (const TilePoint& p : g.points[k]) s.points.push_back({p, ++id});
    s.points.push_back({g.nodes[k], kEndId});
    if (backward) {
        std::vector<ModelPoint> r(s.points.rbegin(), s.points.rend());
        for (ModelPoint& p : r) p.id = kEndId - p.id;
        s.points = std::move(r);
    }
    return s;
}

PointSequence wholeEdgeSequence(const ElementGeometry& g) {
    PointSequence s;
    if (g.nodes.empty()) return s;  // no record: no point at all
    s.points.push_back({g.start, 0});
    std::uint32_t id = 0;
    for (std::size_t p = 0; p < g.nodes.size(); ++p) {
        if (!addPoints(s, g.points[p], id, g.stride)) return s;
        id = nextMultiple(id, g.stride);
        s.points.push_back({g.nodes[p], id});
    }
    return s;
}

PointSequence areaSequence(const ElementGeometry& g, bool ringStartsOnly) {
    PointSequence s;
    TilePoint ringStart = g.start;
    s.points.push_back({ringStart, 0});
    std::uint32_t id = 0;
    std::size_t i = 0;
    const std::size_t n = g.nodes.size();
    if (ringStartsOnly) {
        while (i < n) {
            // Pass the ring's closing node; the node after it starts the next ring.
            TilePoint node;
            do {
                node = g.nodes[i++];
                id = nextMultiple(id, g.stride);
                if (i == n) return s;
            } while (!(node == ringStart));
            ringStart = g.nodes[i++];
            id = nextMultiple(id, g.stride);
            s.points.push_back({ringStart, id});
        }
        return s;
    }
    std::uint32_t ringBase = 0;
    for (;;) {
        if (i == n) {
            // The data end inside the ring: it closes on its start.
            s.points.push_back({ringStart, id});
            return s;
        }
        if (!addPoints(s, g.points[i], id, g.stride)) return s;
        id = nextMultiple(id, g.stride);
        const TilePoint node = g.nodes[i++];
        if (!(node == ringStart)) {
            s.points.push_back({node, id});
            continue;
        }
        s.points.push_back({node, ringBase});
        ringBase = nextMultiple(id, g.stride);
        // The next node starts the next ring, its own points belong to none; a ring needs a node
        // after its start.
        if (i == n) return s;
        ringStart = g.nodes[i++];
        if (i == n) return s;
        id = ringBase;
        s.points.push_back({ringStart, id});
    }
}

}  // namespace velmo::testsupport
