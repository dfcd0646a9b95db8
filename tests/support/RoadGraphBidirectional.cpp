// The bidirectional reference search over a road graph's two arc sets.
#include <functional>
#include <queue>
#include <stdexcept>
#include <utility>

#include "support/RoadGraphReference.h"

namespace velmo::testsupport {

BidirectionalResult bidirectionalDijkstra(const CsrRoadGraph& graph, std::uint32_t source, std::uint32_t target,
                                          const std::vector<double>& speedByType) {
    const std::size_t n = graph.nodeCount();
    if (source >= n || target >= n) throw std::out_of_range("search end beyond the graph");
    using Entry = std::pair<double, std::uint32_t>;
    using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;
    struct Side {
        const CsrArcs* arcs;
        std::vector<double> distance;
        std::vector<char> done;
        Heap heap;
    };
    Side sides[2] = {{&graph.forward, {}, {}, {}}, {&graph.reversed, {}, {}, {}}};
    for (Side& s : sides) {
        s.distance.assign(n, DijkstraResult::kUnreached);
        s.done.assign(n, 0);
    }
    sides[0].distance[source] = 0.0;
    sides[0].heap.emplace(0.0, source);
    sides[1].distance[target] = 0.0;
    sides[1].heap.emplace(0.0, target);
    BidirectionalResult r;
    if (source == target) r.cost = 0.0;
    while (!sides[0].heap.empty() && !sides[1].heap.empty()) {
        if (sides[0].heap.top().first + sides[1].heap.top().first >= r.cost) break;
        Side& s = sides[0].heap.top().first <= sides[1].heap.top().first ? sides[0] : sides[1];
        Side& other = &s == &sides[0] ? sides[1] : sides[0];
        const auto [d, u] = s.heap.top();
        s.heap.pop();
        if (s.done[u] != 0) continue;
        s.done[u] = 1;
        ++r.settled;
        for (std::uint32_t a = s.arcs->offsets[u]; a < s.arcs->offsets[u + 1]; ++a) {
            const CsrArcs::Arc& arc = s.arcs->arcs[a];
            if (arc.type >= speedByType.size()) throw std::out_of_range("no speed for an arc's type");
            const double next = d + arc.length / speedByType[arc.type];
            if (next < s.distance[arc.to]) {
                s.distance[arc.to] = next;
                s.heap.emplace(next, arc.to);
            }
            if (other.distance[arc.to] != DijkstraResult::kUnreached && next + other.distance[arc.to] < r.cost) {
                r.cost = next + other.distance[arc.to];
            }
        }
    }
    return r;
}

}  // namespace velmo::testsupport
