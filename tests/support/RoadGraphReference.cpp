#include "support/RoadGraphReference.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <stdexcept>
#include <utility>

namespace velmo::testsupport {
namespace {

struct DirectedEdge {
    std::uint32_t from;
    std::uint32_t to;
    std::uint32_t type;
    double length;
};

// The arcs from a walk over the directed edges, run twice (to count, then to fill), so no list of
// them is held beside the arrays: a 10^5-node grid's graph fits the process allocator's heap.
template <typename Walk>
CsrArcs build(std::size_t nodes, const Walk& walk, bool turned) {
    CsrArcs out;
    out.offsets.assign(nodes + 1, 0);
    walk([&](const DirectedEdge& e) { ++out.offsets[(turned ? e.to : e.from) + 1]; });
    for (std::size_t i = 0; i < nodes; ++i) out.offsets[i + 1] += out.offsets[i];
    out.arcs.resize(out.offsets[nodes]);
    std::vector<std::uint32_t> fill(out.offsets.begin(), out.offsets.end() - 1);
    walk([&](const DirectedEdge& e) {
        const std::uint32_t at = turned ? e.to : e.from;
        out.arcs[fill[at]++] = CsrArcs::Arc{turned ? e.from : e.to, e.type, e.length};
    });
    return out;
}

std::uint32_t typeIndex(std::vector<std::string>& codes, const std::string& code) {
    const auto it = std::find(codes.begin(), codes.end(), code);
    if (it != codes.end()) return static_cast<std::uint32_t>(it - codes.begin());
    codes.push_back(code);
    return static_cast<std::uint32_t>(codes.size() - 1);
}

template <typename Walk>
void finish(CsrRoadGraph& g, const Walk& walk) {
    g.forward = build(g.positions.size(), walk, false);
    g.reversed = build(g.positions.size(), walk, true);
}

}  // namespace

CsrRoadGraph CsrRoadGraph::fromModel(const RoadMapModel& model) {
    CsrRoadGraph g;
    for (const auto& [name, at] : model.nodes) {
        g.index[name] = static_cast<std::uint32_t>(g.positions.size());
        g.positions.push_back(at);
    }
    std::vector<DirectedEdge> edges;
    for (const RoadElementModel& element : model.elements) {
        for (std::size_t s : element.segments) {
            const RoadSegmentModel& seg = model.segments.at(s);
            const DirectedEdge e{g.index.at(seg.from), g.index.at(seg.to), typeIndex(g.typeCodes, seg.typeCode),
                                 seg.length};
            edges.push_back(e);
            if (!element.oneWay) edges.push_back(DirectedEdge{e.to, e.from, e.type, e.length});
        }
    }
    finish(g, [&](const auto& f) {
        for (const DirectedEdge& e : edges) f(e);
    });
    return g;
}

CsrRoadGraph CsrRoadGraph::fromGrid(const LargeRoadGrid& grid) {
    CsrRoadGraph g;
    const RoadGridOptions& o = grid.options;
    g.positions.reserve(std::size_t{o.columns} * o.rows);
    for (std::uint32_t j = 0; j < o.rows; ++j) {
        for (std::uint32_t i = 0; i < o.columns; ++i) g.positions.push_back(grid.node(i, j));
    }
    for (const std::string& c : o.typeCodes) typeIndex(g.typeCodes, c);
    const auto id = [&](std::uint32_t i, std::uint32_t j) { return i + j * o.columns; };
    // The grid's type codes cycle by row for x segments and by column for y segments.
    const auto types = static_cast<std::uint32_t>(o.typeCodes.size());
    finish(g, [&](const auto& f) {
        const auto add = [&](std::uint32_t from, std::uint32_t to, std::uint32_t type, double length, bool oneWay) {
            f(DirectedEdge{from, to, type, length});
            if (!oneWay) f(DirectedEdge{to, from, type, length});
        };
        for (std::uint32_t j = 0; j < o.rows; ++j) {
            for (std::uint32_t k = 0; k + 1 < o.columns; ++k) {
                add(id(k, j), id(k + 1, j), j % types, grid.xSegmentLength(k, j), o.oneWayRows);
            }
        }
        for (std::uint32_t i = 0; i < o.columns; ++i) {
            for (std::uint32_t k = 0; k + 1 < o.rows; ++k) {
                add(id(i, k), id(i, k + 1), i % types, grid.ySegmentLength(i, k), o.oneWayColumns);
            }
        }
    });
    return g;
}

DijkstraResult plainDijkstra(const CsrArcs& arcs, std::uint32_t source, const std::vector<double>& speedByType) {
    const std::size_t n = arcs.offsets.empty() ? 0 : arcs.offsets.size() - 1;
    if (source >= n) throw std::out_of_range("Dijkstra source beyond the graph");
    for (const CsrArcs::Arc& arc : arcs.arcs) {
        if (arc.type >= speedByType.size()) throw std::out_of_range("no speed for an arc's type");
    }
    DijkstraResult r;
    r.distance.assign(n, DijkstraResult::kUnreached);
    std::vector<char> done(n, 0);
    using Entry = std::pair<double, std::uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
    r.distance[source] = 0.0;
    heap.emplace(0.0, source);
    while (!heap.empty()) {
        const auto [d, u] = heap.top();
        heap.pop();
        if (done[u] != 0) continue;
        done[u] = 1;
        ++r.settled;
        for (std::uint32_t a = arcs.offsets[u]; a < arcs.offsets[u + 1]; ++a) {
            const CsrArcs::Arc& arc = arcs.arcs[a];
            const double next = d + arc.length / speedByType[arc.type];
            if (next < r.distance[arc.to]) {
                r.distance[arc.to] = next;
                heap.emplace(next, arc.to);
            }
        }
    }
    return r;
}

}  // namespace velmo::testsupport
