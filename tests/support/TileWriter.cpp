#include "TileWriter.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace velmo::testsupport {

namespace {

const std::vector<std::string> kUseAttributeNames = {
    "areaDestNodeCoordinateX", "areaDestNodeCoordinateY", "areaList", "areaNameIndex", "areaNameList", "areaNameType",
    "areaNodeList", "areaPointCoordinateX", "areaPointCoordinateY", "areaPointList", "areaStartNodeCoordinateX",
    "areaStartNodeCoordinateY", "areaTypeCode", "edgeBBExists", "edgeBBMaxCoordinateX", "edgeBBMaxCoordinateY",
    "edgeBBMinCoordinateX", "edgeBBMinCoordinateY", "edgeDestNodeCoordinateX", "edgeDestNodeCoordinateY",
    "edgeHasRoutingInformation", "edgeLengthDimension", "edgeLengthValue", "edgeList", "edgeNameIndex", "edgeNameList",
    "edgeNameType", "edgeNodeList", "edgeNodeNameIndex", "edgeNodeNameList", "edgeNodeNameType", "edgeOneWayFlag",
    "edgePointCoordinateX", "edgePointCoordinateY", "edgePointList", "edgeReverseFlag", "edgeStartNodeCoordinateX",
    "edgeStartNodeCoordinateY", "edgeTypeCode", "poiCoordinateX", "poiCoordinateY", "poiList", "poiNameIndex",
    "poiNameList", "poiNameType", "poiTypeCode",
};

unsigned bitLength(std::uint64_t v) {
    unsigned n = 0;
    while (v != 0) {
        ++n;
        v >>= 1;
    }
    return n;
}

// The side of a tile at a level: 2^(32 - level), 0xFFFFFFFF at level 0, nothing above 32.
std::uint32_t step(long level) {
    if (level <= 0) return 0xFFFFFFFFu;
    if (level > 32) return 0;
    return static_cast<std::uint32_t>(std::uint64_t{1} << (32 - level));
}

std::uint32_t clampedY(std::uint32_t y, std::uint32_t add) {
    const std::uint64_t sum = std::uint64_t{y} + add;
    return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(sum);
}

}  // namespace

std::uint32_t crossExtent(const std::vector<TilePoint>& points, TilePoint centre) {
    if (points.empty()) return 0;
    auto ring = [](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t d = a > b ? a - b : b - a;
        return std::min<std::uint32_t>(d, 0u - d);
    };
    std::uint32_t minX = points.front().x;
    std::uint32_t maxX = minX;
    std::uint32_t minY = points.front().y;
    std::uint32_t maxY = minY;
    for (const TilePoint& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::uint32_t width = 0;
    for (std::uint32_t x : {minX, maxX}) {
        for (std::uint32_t y : {minY, maxY}) width = std::max(width, std::min(ring(x, centre.x), ring(y, centre.y)));
    }
    return width;
}

namespace {

// Sign bit and magnitude of a delta of width w; w = 0 holds only 0.
void writeDelta(BitWriter& out, std::int64_t d, unsigned w) {
    if (w == 0) return;
    out.bits(d < 0 ? 1 : 0, 1);
    const std::uint64_t magnitude = static_cast<std::uint64_t>(d < 0 ? -d : d);
    out.bits(w - 1 >= 64 ? magnitude : magnitude & ((std::uint64_t{1} << (w - 1)) - 1), w - 1);
}

// The value a delta of width w keeps.
std::int64_t keptDelta(std::int64_t d, unsigned w) {
    if (w <= 1) return 0;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(d < 0 ? -d : d);
    const std::uint64_t kept = w - 1 >= 64 ? magnitude : magnitude & ((std::uint64_t{1} << (w - 1)) - 1);
    return d < 0 ? -static_cast<std::int64_t>(kept) : static_cast<std::int64_t>(kept);
}

// The smallest delta width for all values: 0 when all are 0.
unsigned smallestWidth(const std::vector<std::int64_t>& values) {
    std::uint64_t largest = 0;
    for (std::int64_t v : values) largest = std::max<std::uint64_t>(largest, static_cast<std::uint64_t>(v < 0 ? -v : v));
    return largest == 0 ? 0 : 1 + bitLength(largest);
}

unsigned widthOf(const std::vector<std::int64_t>& values, const std::optional<unsigned>& given) {
    return given.value_or(smallestWidth(values));
}

void collectTypes(const TileSpec& t, std::set<std::uint32_t>& types) {
    // Elements made on demand are not known here.
    for (const Area& a : t.areas) types.insert(a.type);
    for (const Edge& e : t.edges) types.insert(e.type);
    for (const Poi& p : t.pois) types.insert(p.type);
    for (const auto& c : t.children) {
        if (c) collectTypes(*c, types);
    }
}

class TreeWriter {
public:
    TreeWriter(const TileFormat& f, BitWriter& out, TileTreeModel& model, bool elementModels, bool positions)
        : f_(f), out_(out), model_(model), elementModels_(elementModels), positions_(positions) {
        const long sx = 32L - f.coordinateX - f.bitSize;
        const long sy = 32L - f.coordinateY - f.bitSize;
        if (sx < 0 || sy < 0) throw std::invalid_argument("TileSection: coordinate bits beyond the tile size");
        shiftX_ = static_cast<unsigned>(sx);
        shiftY_ = static_cast<unsigned>(sy);
    }

    int tile(const TileSpec& spec, int depth, TilePoint lower, int parent);
    void finish(int index, std::uint64_t subtreeEnd);

private:
    struct Lists;
    std::uint32_t scaleX(std::int64_t v) const {
        return shiftX_ >= 32 ? 0u : static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) << shiftX_);
    }
    std::uint32_t scaleY(std::int64_t v) const {
        return shiftY_ >= 32 ? 0u : static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) << shiftY_);
    }
    // Delta widths of a node or point list, per axis.
    struct NodeAxes {
        unsigned wx = 0;
        unsigned wy = 0;
    };
    template <class Node>
    static NodeAxes nodeAxes(const std::vector<Node>& nodes, const std::optional<unsigned>& gx,
                             const std::optional<unsigned>& gy) {
        std::vector<std::int64_t> xs;
        std::vector<std::int64_t> ys;
        for (const auto& n : nodes) {
            xs.push_back(n.delta.x);
            ys.push_back(n.delta.y);
        }
        return NodeAxes{widthOf(xs, gx), widthOf(ys, gy)};
    }
    NodeAxes listAxes(const PointList& pl, const char* fx, const char* fy) const;
    // A stored position: the tile origin, moved on the axes the map stores.
    TilePoint startOf(TilePoint origin, std::uint32_t x, std::uint32_t y, const char* fx, const char* fy) const {
        return {origin.x + (f_.uses(fx) ? scaleX(x) : 0u), origin.y + (f_.uses(fy) ? scaleY(y) : 0u)};
    }
    TilePoint moved(TilePoint p, const Delta& d) const {
        return {p.x + scaleX(d.x), p.y + scaleY(d.y)};
    }
    // A step by what the delta keeps at its width, on the stored axes.
    TilePoint keptMove(TilePoint p, const Delta& d, bool useX, bool useY, const NodeAxes& w) const {
        return moved(p, Delta{useX ? keptDelta(d.x, w.wx) : 0, useY ? keptDelta(d.y, w.wy) : 0});
    }
    // The positions whose box is the element's box in the cross-band test: a point's position; an
    // edge's stored box, else its start and node positions; an area's start and node positions, or
    // with a single node its start and that node's shape points.
    std::vector<TilePoint> boxPoints(const Poi& p, TilePoint origin) const;
    std::vector<TilePoint> boxPoints(const Edge& d, TilePoint origin) const;
    std::vector<TilePoint> boxPoints(const Area& a, TilePoint origin) const;
    // Sorts the elements by decreasing cross extent around the centre of the tile at lower.
    template <class Element>
    void crossOrder(std::vector<Element>& elements, int depth, TilePoint lower) const;

    const TileFormat& f_;
    BitWriter& out_;
    TileTreeModel& model_;
    bool elementModels_;
    bool positions_;
    unsigned shiftX_ = 0;
    unsigned shiftY_ = 0;
};

// The lists of one tile: notes list addresses and column values, counts records and announced lists.
struct TreeWriter::Lists {
    TileModel& m;
    std::array<std::array<std::uint32_t, 3>, 13> running{};
    std::uint32_t records = 0;

    void begin(unsigned kind, std::uint64_t at) {
        KindModel& k = m.kinds[kind];
        k.written = true;
        k.listAddresses.push_back(at);
        for (unsigned j = 0; j < tileKindColumns(kind); ++j) k.columns[j].push_back(running[kind][j]);
    }
    // A record of the parent kind announces a list of its j-th child kind.
    void announce(unsigned parentKind, unsigned j, unsigned childKind) {
        ++running[parentKind][j];
        ++m.kinds[childKind].lists;
    }
};

TreeWriter::NodeAxes TreeWriter::listAxes(const PointList& pl, const char* fx, const char* fy) const {
    std::vector<std::int64_t> xs;
    std::vector<std::int64_t> ys;
    for (const Delta& d : pl.points) {
        xs.push_back(d.x);
        ys.push_back(d.y);
    }
    return NodeAxes{f_.uses(fx) ? widthOf(xs, pl.widthX) : 0u, f_.uses(fy) ? widthOf(ys, pl.widthY) : 0u};
}

std::vector<TilePoint> TreeWriter::boxPoints(const Poi& p, TilePoint origin) const {
    return {startOf(origin, p.x, p.y, "poiCoordinateX", "poiCoordinateY")};
}

std::vector<TilePoint> TreeWriter::boxPoints(const Edge& d, TilePoint origin) const {
    if (d.box && f_.uses("edgeBBExists")) {
        return {startOf(origin, d.box->minX, d.box->minY, "edgeBBMinCoordinateX", "edgeBBMinCoordinateY"),
                startOf(origin, d.box->maxX, d.box->maxY, "edgeBBMaxCoordinateX", "edgeBBMaxCoordinateY")};
    }
    std::vector<TilePoint> out{startOf(origin, d.x, d.y, "edgeStartNodeCoordinateX", "edgeStartNodeCoordinateY")};
    const NodeAxes w = nodeAxes(d.nodes, d.nodeWidthX, d.nodeWidthY);
    const bool ux = f_.uses("edgeDestNodeCoordinateX");
    const bool uy = f_.uses("edgeDestNodeCoordinateY");
    for (const EdgeNode& n : d.nodes) out.push_back(keptMove(out.back(), n.delta, ux, uy, w));
    return out;
}

std::vector<TilePoint> TreeWriter::boxPoints(const Area& a, TilePoint origin) const {
    std::vector<TilePoint> out{startOf(origin, a.x, a.y, "areaStartNodeCoordinateX", "areaStartNodeCoordinateY")};
    if (a.nodes.size() == 1) {
        if (!a.nodes[0].points) return out;
        const PointList& pl = *a.nodes[0].points;
        const NodeAxes w = listAxes(pl, "areaPointCoordinateX", "areaPointCoordinateY");
        TilePoint at = out.front();
        for (const Delta& d : pl.points) {
            at = keptMove(at, d, f_.uses("areaPointCoordinateX"), f_.uses("areaPointCoordinateY"), w);
            out.push_back(at);
        }
        return out;
    }
    const NodeAxes w = nodeAxes(a.nodes, a.nodeWidthX, a.nodeWidthY);
    const bool ux = f_.uses("areaDestNodeCoordinateX");
    const bool uy = f_.uses("areaDestNodeCoordinateY");
    for (const AreaNode& n : a.nodes) out.push_back(keptMove(out.back(), n.delta, ux, uy, w));
    return out;
}

template <class Element>
void TreeWriter::crossOrder(std::vector<Element>& elements, int depth, TilePoint lower) const {
    const long half = static_cast<long>(f_.bitSize) + depth + 1;
    const TilePoint centre{lower.x + step(half), clampedY(lower.y, step(half))};
    std::vector<std::pair<std::uint32_t, Element>> keyed;
    keyed.reserve(elements.size());
    for (Element& e : elements) keyed.emplace_back(crossExtent(boxPoints(e, lower), centre), std::move(e));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) elements[i] = std::move(keyed[i].second);
}

int TreeWriter::tile(const TileSpec& input, int depth, TilePoint lower, int parent) {
    TileSpec generated;
    const bool rewritten = input.elements || input.crossOrdered;
    if (rewritten) {
        generated = input;
        generated.elements = nullptr;
        if (input.elements) input.elements(generated);
        if (input.crossOrdered) {
            crossOrder(generated.areas, depth, lower);
            crossOrder(generated.edges, depth, lower);
            crossOrder(generated.pois, depth, lower);
        }
    }
    const TileSpec& spec = rewritten ? generated : input;
    const int index = static_cast<int>(model_.tiles.size());
    model_.tiles.emplace_back();
    auto tm = [&]() -> TileModel& { return model_.tiles[static_cast<std::size_t>(index)]; };
    {
        TileModel& m = tm();
        m.parent = parent;
        m.depth = depth;
        m.lower = lower;
        const long level = static_cast<long>(f_.bitSize) + depth;
        m.upper = {lower.x + step(level), clampedY(lower.y, step(level))};
        m.address = out_.bitPosition();
        m.typeCount = f_.typeCount;
    }

    std::set<std::uint32_t> subtree;
    collectTypes(spec, subtree);
    std::set<std::uint32_t> ownNatural;
    for (const Area& a : spec.areas) ownNatural.insert(a.type);
    for (const Edge& e : spec.edges) ownNatural.insert(e.type);
    for (const Poi& p : spec.pois) ownNatural.insert(p.type);

    std::vector<bool> presence(f_.typeCount);
    std::vector<bool> own;
    std::vector<std::uint32_t> ownList;
    for (unsigned k = 0; k < f_.typeCount; ++k) {
        auto po = spec.presence.find(k);
        presence[k] = po != spec.presence.end() ? po->second : subtree.count(k) != 0;
        if (!presence[k]) continue;
        auto oo = spec.own.find(k);
        const bool o = oo != spec.own.end() ? oo->second : ownNatural.count(k) != 0;
        own.push_back(o);
        if (o) ownList.push_back(k);
    }
    unsigned naturalMask = 0;
    for (unsigned c = 0; c < 4; ++c) {
        if (spec.children[c]) naturalMask |= 8u >> c;
    }
    const unsigned mask = spec.childMask.value_or(naturalMask);
    std::array<std::uint64_t, 4> placeholder{};
    for (unsigned c = 0; c < 4; ++c) placeholder[c] = spec.childAddress[c].value_or(0);
    const std::vector<std::uint64_t> addressFields =
        writeTileHeader(out_, presence, own, mask, placeholder, f_.subTileAddress);

    unsigned t = 0;
    while (t < 27 && (std::uint64_t{1} << t) < ownList.size()) ++t;
    {
        TileModel& m = tm();
        m.headerEnd = out_.bitPosition();
        m.childMask = mask;
        m.ownTypes = ownList;
        m.typeCodeWidth = t;
        m.presentCount = static_cast<std::uint32_t>(own.size());
        m.ownCount = static_cast<std::uint32_t>(ownList.size());
        m.bitset = presence;
        m.bitset.insert(m.bitset.end(), own.begin(), own.end());
    }
    auto typeField = [&](std::uint32_t type, const std::optional<std::uint64_t>& field) -> std::uint64_t {
        if (field) return *field;
        auto at = std::find(ownList.begin(), ownList.end(), type);
        if (at == ownList.end()) throw std::invalid_argument("TileSection: element type not in the tile's own list");
        return static_cast<std::uint64_t>(at - ownList.begin());
    };

    const auto levels = static_cast<unsigned>(depth);
    const unsigned xBits = f_.coordinateX > levels ? f_.coordinateX - levels : 0;
    const unsigned yBits = f_.coordinateY > levels ? f_.coordinateY - levels : 0;
    const std::optional<unsigned> cut = spec.cutKind;
    TileModel& m0 = tm();
    Lists lists{m0};
    auto u = [&](const char* flag) { return f_.uses(flag); };
    // The last bit of a record; the cut kind's last list never ends.
    auto lastBit = [&](unsigned kind, bool lastRecord, bool lastList) {
        out_.bits(lastRecord && !(cut && *cut == kind && lastList) ? 1 : 0, 1);
    };
    auto writable = [&](unsigned kind) { return f_.stores(kind) && !(cut && kind > *cut); };
    auto names = [&](unsigned kind, const std::vector<NameEntry>& entries, bool lastList, const char* typeFlag,
                     const char* indexFlag) {
        lists.begin(kind, out_.bitPosition());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            lastBit(kind, i + 1 == entries.size(), lastList);
            ++tm().kinds[kind].records;
            if (u(typeFlag)) out_.bits(entries[i].type, f_.nameTypeBits);
            const std::uint32_t table = u(typeFlag) ? entries[i].type : 0;
            if (u(indexFlag)) out_.bits(entries[i].index, f_.nameIndexWidth(table));
        }
    };

    std::vector<ElementModel> areas(spec.areas.size());
    std::vector<ElementModel> edges(spec.edges.size());
    std::vector<ElementModel> pois(spec.pois.size());
    const TilePoint origin = tm().lower;
    auto start = [&](std::uint32_t x, std::uint32_t y, const char* fx, const char* fy) { return startOf(origin, x, y, fx, fy); };

    // Kind 0: the tile's list header.
    const bool hasAreas = !spec.areas.empty();
    const bool hasEdges = !spec.edges.empty();
    const bool hasPois = !spec.pois.empty();
    bool area1 = false;
    bool edge2 = false;
    bool poi3 = false;
    if (!ownList.empty()) {
        tm().kinds[0].lists = 1;
        if (writable(0)) {
            lists.begin(0, out_.bitPosition());
            tm().kinds[0].records = 1;
            if (u("areaList")) {
                out_.bits(hasAreas ? 1 : 0, 1);
                if (hasAreas) lists.announce(0, 0, 1);
                area1 = hasAreas;
            }
            if (u("edgeList")) {
                out_.bits(hasEdges ? 1 : 0, 1);
                if (hasEdges) lists.announce(0, 1, 2);
                edge2 = hasEdges;
            }
            if (u("poiList")) {
                out_.bits(hasPois ? 1 : 0, 1);
                if (hasPois) lists.announce(0, 2, 3);
                poi3 = hasPois;
            }
        }
    }
    const bool areasWritten = area1 && writable(1);
    const bool edgesWritten = edge2 && writable(2);
    const bool poisWritten = poi3 && writable(3);
    if (areasWritten) {
        lists.begin(1, out_.bitPosition());
        for (std::size_t i = 0; i < spec.areas.size(); ++i) {
            const Area& a = spec.areas[i];
            ElementModel& e = areas[i];
            e.kind = 1;
            e.number = static_cast<std::uint32_t>(i);
            e.recordAddress = out_.bitPosition();
            lastBit(1, i + 1 == spec.areas.size(), true);
            ++tm().kinds[1].records;
            if (u("areaTypeCode")) out_.bits(typeField(a.type, a.typeField), t);
            if (u("areaStartNodeCoordinateX")) out_.bits(a.x, xBits);
            if (u("areaStartNodeCoordinateY")) out_.bits(a.y, yBits);
            e.start = start(a.x, a.y, "areaStartNodeCoordinateX", "areaStartNodeCoordinateY");
            if (u("areaNodeList")) lists.announce(1, 0, 4);
            if (u("areaNameList")) {
                out_.bits(a.names.empty() ? 0 : 1, 1);
                if (!a.names.empty()) {
                    e.nameList = lists.running[1][1];
                    lists.announce(1, 1, 5);
                }
            }
        }
    }
    if (edgesWritten) {
        lists.begin(2, out_.bitPosition());
        for (std::size_t i = 0; i < spec.edges.size(); ++i) {
            const Edge& d = spec.edges[i];
            ElementModel& e = edges[i];
            e.kind = 2;
            e.number = static_cast<std::uint32_t>(i);
            e.recordAddress = out_.bitPosition();
            lastBit(2, i + 1 == spec.edges.size(), true);
            ++tm().kinds[2].records;
            if (u("edgeTypeCode")) out_.bits(typeField(d.type, d.typeField), t);
            if (u("edgeStartNodeCoordinateX")) out_.bits(d.x, xBits);
            if (u("edgeStartNodeCoordinateY")) out_.bits(d.y, yBits);
            e.start = start(d.x, d.y, "edgeStartNodeCoordinateX", "edgeStartNodeCoordinateY");
            if (u("edgeOneWayFlag")) {
                out_.bits(d.oneWay, f_.flagBits);
                e.oneWay = d.oneWay != 0;
            }
            if (u("edgeBBExists")) {
                out_.bits(d.box ? 1 : 0, 1);
                if (d.box) {
                    e.box = lists.running[2][0];
                    lists.announce(2, 0, 6);
                }
            }
            if (u("edgeNodeList")) lists.announce(2, 1, 7);
            if (u("edgeNameList")) {
                out_.bits(d.names.empty() ? 0 : 1, 1);
                if (!d.names.empty()) {
                    e.nameList = lists.running[2][2];
                    lists.announce(2, 2, 8);
                }
            }
        }
    }
    if (poisWritten) {
        lists.begin(3, out_.bitPosition());
        for (std::size_t i = 0; i < spec.pois.size(); ++i) {
            const Poi& p = spec.pois[i];
            ElementModel& e = pois[i];
            e.kind = 3;
            e.number = static_cast<std::uint32_t>(i);
            e.recordAddress = out_.bitPosition();
            lastBit(3, i + 1 == spec.pois.size(), true);
            ++tm().kinds[3].records;
            if (u("poiTypeCode")) out_.bits(typeField(p.type, p.typeField), t);
            if (u("poiCoordinateX")) out_.bits(p.x, xBits);
            if (u("poiCoordinateY")) out_.bits(p.y, yBits);
            e.start = start(p.x, p.y, "poiCoordinateX", "poiCoordinateY");
            if (u("poiNameList")) {
                out_.bits(p.names.empty() ? 0 : 1, 1);
                if (!p.names.empty()) {
                    e.nameList = lists.running[3][0];
                    lists.announce(3, 0, 9);
                }
            }
        }
    }

    // A node list (kinds 4 and 7): a width per stored axis on the first record, a delta on each.
    auto axisFields = [&](bool first, bool useX, bool useY, unsigned widthBits, const NodeAxes& w, const Delta& d) {
        if (first && widthBits < 64 && (w.wx >> widthBits != 0 || w.wy >> widthBits != 0)) {
            throw std::invalid_argument("TileSection: a delta width that its width field cannot hold");
        }
        if (useX) {
            if (first) out_.bits(w.wx, widthBits);
            writeDelta(out_, d.x, w.wx);
        }
        if (useY) {
            if (first) out_.bits(w.wy, widthBits);
            writeDelta(out_, d.y, w.wy);
        }
    };

    const bool areaNodes = areasWritten && u("areaNodeList") && writable(4);
    if (areaNodes) {
        for (std::size_t i = 0; i < spec.areas.size(); ++i) {
            const Area& a = spec.areas[i];
            ElementModel& e = areas[i];
            if (a.nodes.empty()) throw std::invalid_argument("TileSection: an area without nodes");
            lists.begin(4, out_.bitPosition());
            const NodeAxes w = nodeAxes(a.nodes, a.nodeWidthX, a.nodeWidthY);
            const bool ux = u("areaDestNodeCoordinateX");
            const bool uy = u("areaDestNodeCoordinateY");
            TilePoint at = e.start;
            for (std::size_t n = 0; n < a.nodes.size(); ++n) {
                e.nodeAddresses.push_back(out_.bitPosition());
                lastBit(4, n + 1 == a.nodes.size() && a.trailingNodes == 0, i + 1 == spec.areas.size());
                ++tm().kinds[4].records;
                axisFields(n == 0, ux, uy, f_.areaNodeBits, w, a.nodes[n].delta);
                at = keptMove(at, a.nodes[n].delta, ux, uy, w);
                e.nodes.push_back(at);
                e.pointLists.push_back(-1);
                if (u("areaPointList")) {
                    out_.bits(a.nodes[n].points ? 1 : 0, 1);
                    if (a.nodes[n].points) {
                        e.pointLists.back() = lists.running[4][0];
                        lists.announce(4, 0, 10);
                    }
                }
            }
            for (std::uint32_t n = 0; n < a.trailingNodes; ++n) {
                lastBit(4, n + 1 == a.trailingNodes, i + 1 == spec.areas.size());
                ++tm().kinds[4].records;
                axisFields(false, ux, uy, f_.areaNodeBits, w, Delta{});
                if (u("areaPointList")) out_.bits(0, 1);
            }
        }
    }
    if (areasWritten && writable(5)) {
        std::size_t lastNamed = 0;
        for (std::size_t i = 0; i < spec.areas.size(); ++i) {
            if (!spec.areas[i].names.empty()) lastNamed = i;
        }
        for (std::size_t i = 0; i < spec.areas.size(); ++i) {
            if (!u("areaNameList") || spec.areas[i].names.empty()) continue;
            names(5, spec.areas[i].names, i == lastNamed, "areaNameType", "areaNameIndex");
        }
    }
    if (edgesWritten && writable(6)) {
        std::size_t lastBox = 0;
        for (std::size_t i = 0; i < spec.edges.size(); ++i) {
            if (spec.edges[i].box) lastBox = i;
        }
        (void)lastBox;
        for (const Edge& d : spec.edges) {
            if (!u("edgeBBExists") || !d.box) continue;
            lists.begin(6, out_.bitPosition());
            ++tm().kinds[6].records;
            if (u("edgeBBMinCoordinateX")) out_.bits(d.box->minX, xBits);
            if (u("edgeBBMinCoordinateY")) out_.bits(d.box->minY, yBits);
            if (u("edgeBBMaxCoordinateX")) out_.bits(d.box->maxX, xBits);
            if (u("edgeBBMaxCoordinateY")) out_.bits(d.box->maxY, yBits);
        }
    }
    const bool edgeNodes = edgesWritten && u("edgeNodeList") && writable(7);
    if (edgeNodes) {
        for (std::size_t i = 0; i < spec.edges.size(); ++i) {
            const Edge& d = spec.edges[i];
            ElementModel& e = edges[i];
            if (d.nodes.empty()) throw std::invalid_argument("TileSection: an edge without nodes");
            lists.begin(7, out_.bitPosition());
            const NodeAxes w = nodeAxes(d.nodes, d.nodeWidthX, d.nodeWidthY);
            const bool ux = u("edgeDestNodeCoordinateX");
            const bool uy = u("edgeDestNodeCoordinateY");
            TilePoint at = e.start;
            for (std::size_t n = 0; n < d.nodes.size(); ++n) {
                const EdgeNode& node = d.nodes[n];
                e.nodeAddresses.push_back(out_.bitPosition());
                lastBit(7, n + 1 == d.nodes.size() && d.trailingNodes == 0, i + 1 == spec.edges.size());
                ++tm().kinds[7].records;
                axisFields(n == 0, ux, uy, f_.edgeNodeBits, w, node.delta);
                at = keptMove(at, node.delta, ux, uy, w);
                e.nodes.push_back(at);
                if (u("edgeLengthDimension")) out_.bits(node.lengthDimension, f_.edgeLengthDimension);
                if (u("edgeLengthValue")) out_.bits(node.lengthValue, f_.edgeLengthValue);
                if (u("edgeReverseFlag")) out_.bits(node.reverse, f_.flagBits);
                if (u("edgeHasRoutingInformation")) out_.bits(node.routing, f_.flagBits);
                e.nodeNameLists.push_back(-1);
                e.pointLists.push_back(-1);
                if (u("edgeNodeNameList")) {
                    out_.bits(node.names.empty() ? 0 : 1, 1);
                    if (!node.names.empty()) {
                        e.nodeNameLists.back() = lists.running[7][0];
                        lists.announce(7, 0, 11);
                    }
                }
                if (u("edgePointList")) {
                    out_.bits(node.points ? 1 : 0, 1);
                    if (node.points) {
                        e.pointLists.back() = lists.running[7][1];
                        lists.announce(7, 1, 12);
                    }
                }
            }
            for (std::uint32_t n = 0; n < d.trailingNodes; ++n) {
                lastBit(7, n + 1 == d.trailingNodes, i + 1 == spec.edges.size());
                ++tm().kinds[7].records;
                axisFields(false, ux, uy, f_.edgeNodeBits, w, Delta{});
                if (u("edgeLengthDimension")) out_.bits(0, f_.edgeLengthDimension);
                if (u("edgeLengthValue")) out_.bits(0, f_.edgeLengthValue);
                if (u("edgeReverseFlag")) out_.bits(0, f_.flagBits);
                if (u("edgeHasRoutingInformation")) out_.bits(0, f_.flagBits);
                if (u("edgeNodeNameList")) out_.bits(0, 1);
                if (u("edgePointList")) out_.bits(0, 1);
            }
        }
    }
    // Name lists of edges, points of interest and edge nodes: the last one written is the kind's
    // last list.
    auto nameLists = [&](unsigned kind, const std::vector<const std::vector<NameEntry>*>& all, const char* typeFlag,
                         const char* indexFlag) {
        for (std::size_t i = 0; i < all.size(); ++i) names(kind, *all[i], i + 1 == all.size(), typeFlag, indexFlag);
    };
    if (edgesWritten && writable(8) && u("edgeNameList")) {
        std::vector<const std::vector<NameEntry>*> all;
        for (const Edge& d : spec.edges) {
            if (!d.names.empty()) all.push_back(&d.names);
        }
        nameLists(8, all, "edgeNameType", "edgeNameIndex");
    }
    if (poisWritten && writable(9) && u("poiNameList")) {
        std::vector<const std::vector<NameEntry>*> all;
        for (const Poi& p : spec.pois) {
            if (!p.names.empty()) all.push_back(&p.names);
        }
        nameLists(9, all, "poiNameType", "poiNameIndex");
    }
    // Point lists (kinds 10 and 12): both widths on the first record, then deltas.
    auto pointList = [&](unsigned kind, const PointList& pl, TilePoint from, bool lastList, const char* fx, const char* fy,
                         unsigned widthBits) {
        lists.begin(kind, out_.bitPosition());
        const NodeAxes w = listAxes(pl, fx, fy);
        std::vector<TilePoint> points;
        for (std::size_t i = 0; i < pl.points.size(); ++i) {
            lastBit(kind, i + 1 == pl.points.size(), lastList);
            ++tm().kinds[kind].records;
            if (i == 0) {
                axisFields(true, u(fx), u(fy), widthBits, w, pl.points[i]);
            } else {
                writeDelta(out_, pl.points[i].x, w.wx);
                writeDelta(out_, pl.points[i].y, w.wy);
            }
            from = keptMove(from, pl.points[i], u(fx), u(fy), w);
            points.push_back(from);
        }
        return points;
    };
    if (areaNodes && writable(10) && u("areaPointList")) {
        std::vector<std::pair<std::size_t, std::size_t>> all;
        for (std::size_t i = 0; i < spec.areas.size(); ++i) {
            for (std::size_t n = 0; n < spec.areas[i].nodes.size(); ++n) {
                if (spec.areas[i].nodes[n].points) all.push_back({i, n});
            }
        }
        for (ElementModel& e : areas) e.points.assign(e.nodes.size(), {});
        for (std::size_t k = 0; k < all.size(); ++k) {
            const auto [i, n] = all[k];
            ElementModel& e = areas[i];
            const TilePoint from = n == 0 ? e.start : e.nodes[n - 1];
            e.points[n] = pointList(10, *spec.areas[i].nodes[n].points, from, k + 1 == all.size(), "areaPointCoordinateX",
                                    "areaPointCoordinateY", f_.areaPointBits);
        }
    }
    if (edgeNodes && writable(11) && u("edgeNodeNameList")) {
        std::vector<const std::vector<NameEntry>*> all;
        for (const Edge& d : spec.edges) {
            for (const EdgeNode& n : d.nodes) {
                if (!n.names.empty()) all.push_back(&n.names);
            }
        }
        nameLists(11, all, "edgeNodeNameType", "edgeNodeNameIndex");
    }
    if (edgeNodes && writable(12) && u("edgePointList")) {
        std::vector<std::pair<std::size_t, std::size_t>> all;
        for (std::size_t i = 0; i < spec.edges.size(); ++i) {
            for (std::size_t n = 0; n < spec.edges[i].nodes.size(); ++n) {
                if (spec.edges[i].nodes[n].points) all.push_back({i, n});
            }
        }
        for (ElementModel& e : edges) e.points.assign(e.nodes.size(), {});
        for (std::size_t k = 0; k < all.size(); ++k) {
            const auto [i, n] = all[k];
            ElementModel& e = edges[i];
            const TilePoint from = n == 0 ? e.start : e.nodes[n - 1];
            e.points[n] = pointList(12, *spec.edges[i].nodes[n].points, from, k + 1 == all.size(), "edgePointCoordinateX",
                                    "edgePointCoordinateY", f_.edgePointBits);
        }
    }
    {
        TileModel& m = tm();
        for (unsigned k = 0; k < 13; ++k) {
            KindModel& km = m.kinds[k];
            // What a decoder sees of a cut tile: the cut kind and every later one empty.
            if (cut && k >= *cut) {
                km = KindModel{};
                continue;
            }
            if (!km.written) km.records = 0;
            std::uint32_t largest = 0;
            for (unsigned j = 0; j < tileKindColumns(k); ++j) largest = std::max(largest, lists.running[k][j]);
            km.columnWidth = (largest <= 1 ? 0 : bitLength(largest - 1)) / 8 + 1;
            if (!km.written || tileKindColumns(k) == 0) km.columns = {};
        }
        if (elementModels_) {
            m.areas = std::move(areas);
            m.edges = std::move(edges);
            m.pois = std::move(pois);
        } else if (positions_) {
            for (const ElementModel& e : pois) m.poiPositions.push_back(e.start);
            for (const ElementModel& e : edges) {
                m.edgeFirst.push_back(static_cast<std::uint32_t>(m.edgePoints.size()));
                m.edgePoints.push_back(e.start);
                m.edgePoints.insert(m.edgePoints.end(), e.nodes.begin(), e.nodes.end());
            }
            m.edgeFirst.push_back(static_cast<std::uint32_t>(m.edgePoints.size()));
        }
    }

    // Children, depth first; their addresses go into the header fields once known.
    const long level = static_cast<long>(f_.bitSize) + depth;
    const std::uint32_t half = step(level + 1);
    std::size_t field = 0;
    for (unsigned c = 0; c < 4; ++c) {
        const bool inMask = (mask & (8u >> c)) != 0;
        if (spec.children[c]) {
            const std::uint64_t at = out_.bitPosition();
            if (inMask && !spec.childAddress[c]) out_.patch(addressFields[field], at, f_.subTileAddress);
            TilePoint childLower = tm().lower;
            if ((c & 2u) != 0) childLower.x += half;
            if ((c & 1u) != 0) childLower.y = clampedY(childLower.y, half);
            const int childIndex = tile(*spec.children[c], depth + 1, childLower, index);
            tm().childTiles[c] = childIndex;
        }
        if (inMask) {
            tm().children[c] = spec.childAddress[c].value_or(spec.children[c] ? model_.tiles[static_cast<std::size_t>(tm().childTiles[c])].address : 0);
            ++field;
        }
    }
    return index;
}

void TreeWriter::finish(int index, std::uint64_t subtreeEnd) {
    TileModel& m = model_.tiles[static_cast<std::size_t>(index)];
    m.subtreeEnd = subtreeEnd;
    m.ownDataEnd = subtreeEnd;
    for (unsigned c = 0; c < 4; ++c) {
        if ((m.childMask & (8u >> c)) != 0 && m.children[c] < m.ownDataEnd) m.ownDataEnd = m.children[c];
    }
    const std::int64_t span = static_cast<std::int64_t>(m.ownDataEnd) - static_cast<std::int64_t>(m.address);
    m.offsetWidth = span < 257 ? 1 : span < 65537 ? 2 : span < 0x1000001 ? 3 : 4;
    // A child's subtree ends where the next written child begins.
    const std::array<int, 4> childTiles = m.childTiles;
    for (unsigned c = 0; c < 4; ++c) {
        if (childTiles[c] < 0) continue;
        std::uint64_t end = subtreeEnd;
        for (unsigned d = c + 1; d < 4; ++d) {
            if (childTiles[d] >= 0) {
                end = model_.tiles[static_cast<std::size_t>(childTiles[d])].address;
                break;
            }
        }
        finish(childTiles[c], end);
    }
}

}  // namespace

const std::vector<std::string>& useAttributeNames() { return kUseAttributeNames; }

TileFormat TileFormat::all() {
    TileFormat f;
    f.flags.insert(kUseAttributeNames.begin(), kUseAttributeNames.end());
    return f;
}

TileFormat& TileFormat::without(std::initializer_list<const char*> names) {
    for (const char* n : names) flags.erase(n);
    return *this;
}

bool TileFormat::stores(unsigned kind) const {
    auto any = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (uses(n)) return true;
        }
        return false;
    };
    switch (kind) {
        case 0: return any({"areaList", "edgeList", "poiList"});
        case 1: return uses("areaList") && any({"areaTypeCode", "areaStartNodeCoordinateX", "areaStartNodeCoordinateY",
                                                 "areaNodeList", "areaNameList"});
        case 2: return uses("edgeList") && any({"edgeTypeCode", "edgeStartNodeCoordinateX", "edgeStartNodeCoordinateY",
                                                 "edgeOneWayFlag", "edgeBBExists", "edgeNodeList", "edgeNameList"});
        case 3: return uses("poiList") && any({"poiTypeCode", "poiCoordinateX", "poiCoordinateY", "poiNameList"});
        case 4: return uses("areaNodeList") && any({"areaDestNodeCoordinateX", "areaDestNodeCoordinateY", "areaPointList"});
        case 5: return uses("areaNameList") && any({"areaNameType", "areaNameIndex"});
        case 6: return uses("edgeBBExists") && any({"edgeBBMinCoordinateX", "edgeBBMinCoordinateY", "edgeBBMaxCoordinateX",
                                                     "edgeBBMaxCoordinateY"});
        case 7: return uses("edgeNodeList") && any({"edgeDestNodeCoordinateX", "edgeDestNodeCoordinateY", "edgeLengthDimension",
                                                     "edgeLengthValue", "edgeReverseFlag", "edgeHasRoutingInformation",
                                                     "edgeNodeNameList", "edgePointList"});
        case 8: return uses("edgeNameList") && any({"edgeNameType", "edgeNameIndex"});
        case 9: return uses("poiNameList") && any({"poiNameType", "poiNameIndex"});
        case 10: return uses("areaPointList") && any({"areaPointCoordinateX", "areaPointCoordinateY"});
        case 11: return uses("edgeNodeNameList") && any({"edgeNodeNameType", "edgeNodeNameIndex"});
        case 12: return uses("edgePointList") && any({"edgePointCoordinateX", "edgePointCoordinateY"});
        default: return false;
    }
}

unsigned TileFormat::nameIndexWidth(std::uint32_t table) const {
    if (table >= nameTables.size()) return 0;
    const NameTableShape& t = nameTables[table];
    if (!t.text) return t.entryWidth;
    return t.nameCount <= 1 ? 0 : bitLength(t.nameCount - 1);
}

std::vector<std::pair<std::string, std::string>> TileFormat::entries() const {
    std::vector<std::pair<std::string, std::string>> e = {
        {"BB.BitSize", std::to_string(bitSize)},
        {"BB.AnchorX", std::to_string(anchorX)},
        {"BB.AnchorY", std::to_string(anchorY)},
        {"Size.CoordinateX", std::to_string(coordinateX)},
        {"Size.CoordinateY", std::to_string(coordinateY)},
        {"Size.SubTileAddress", std::to_string(subTileAddress)},
        {"Size.AreaNodeBits", std::to_string(areaNodeBits)},
        {"Size.AreaPointBits", std::to_string(areaPointBits)},
        {"Size.EdgeNodeBits", std::to_string(edgeNodeBits)},
        {"Size.EdgePointBits", std::to_string(edgePointBits)},
        {"Size.EdgeLengthDimension", std::to_string(edgeLengthDimension)},
        {"Size.EdgeLengthValue", std::to_string(edgeLengthValue)},
        {"Size.Flag", std::to_string(flagBits)},
        {"Size.NameTypeBits", std::to_string(nameTypeBits)},
    };
    for (const std::string& flag : kUseAttributeNames) {
        if (uses(flag)) e.push_back({"UseAttribute." + flag, "true"});
    }
    for (auto& entry : typeCodeEntries(typeCount, typeCodePrefix, typeShapes, typeNameTypes)) e.push_back(std::move(entry));
    return e;
}

std::vector<std::pair<std::string, std::string>> typeCodeEntries(unsigned n, const std::string& prefix,
                                                                 const std::string& shapes, const std::string& nameTypes) {
    std::vector<std::pair<std::string, std::string>> e;
    for (unsigned k = 0; k < n; ++k) {
        char code[16];
        std::snprintf(code, sizeof code, "%04u", k);
        e.push_back({"TypeCode." + prefix + code, std::to_string(k) + ";t|" + shapes + "|" + nameTypes});
    }
    return e;
}

std::vector<unsigned char> bareRootTile(unsigned n, const std::vector<unsigned char>& records, std::size_t& recordsOffset) {
    BitWriter out;
    writeTileHeader(out, std::vector<bool>(n, true), std::vector<bool>(n, true), 0, {}, 32);
    out.align();
    recordsOffset = out.bytePosition();
    out.bytes(records.data(), records.size());
    return out.data();
}

MapImage unfieldedChildListsMap(unsigned parentKind, std::uint32_t records) {
    const bool edges = parentKind == 2;
    TileFormat f;
    f.flags = edges ? std::set<std::string>{"edgeList", "edgeBBExists"} : std::set<std::string>{"areaList", "areaNodeList"};
    f.typeCount = 1;
    BitWriter tile;
    writeTileHeader(tile, {true}, {true}, 0, {}, 32);
    tile.bits(1, 1);  // kind 0: the one list of the parent kind
    for (std::uint32_t i = 0; i < records; ++i) {
        tile.bits(i + 1 == records ? 1 : 0, 1);  // the last-record bit
        if (edges) tile.bits(1, 1);               // a box follows (an area always has its node list)
    }
    return MapImage::standard(f.entries(), tile.data());
}

TileSpec& TileSpec::child(unsigned c) {
    if (!children[c]) children[c] = std::make_shared<TileSpec>();
    return *children[c];
}

std::uint64_t KindModel::tableBytes(unsigned columnCount, unsigned w) const {
    if (!written || lists == 0) return 0;
    return std::uint64_t{lists} * w + (columnCount > 0 ? 1 + std::uint64_t{lists} * columnCount * columnWidth : 0);
}

std::uint32_t TileModel::bitsetBytes() const {
    return static_cast<std::uint32_t>(4 * ((static_cast<std::int64_t>(typeCount) + presentCount - 1) / 32 + 1));
}

std::uint64_t TileModel::decodedSize() const {
    std::uint64_t size = bitsetBytes() + 200u;
    for (unsigned k = 0; k < 13; ++k) size += kinds[k].tableBytes(tileKindColumns(k), offsetWidth);
    return size;
}

unsigned tileKindColumns(unsigned kind) {
    switch (kind) {
        case 0:
        case 2: return 3;
        case 1:
        case 7: return 2;
        case 3:
        case 4: return 1;
        default: return 0;
    }
}

std::vector<std::uint64_t> writeTileHeader(BitWriter& out, const std::vector<bool>& presence, const std::vector<bool>& own,
                                           unsigned childMask, const std::array<std::uint64_t, 4>& childAddresses,
                                           unsigned addressBits) {
    for (bool b : presence) out.bits(b ? 1 : 0, 1);
    for (bool b : own) out.bits(b ? 1 : 0, 1);
    out.bits(childMask & 15u, 4);
    std::vector<std::uint64_t> fields;
    for (unsigned c = 0; c < 4; ++c) {
        if ((childMask & (8u >> c)) == 0) continue;
        fields.push_back(out.bitPosition());
        out.bits(childAddresses[c], addressBits);
    }
    return fields;
}

void TileSection::write(BitWriter& out, ImageModel& image) const {
    model_ = TileTreeModel{};
    image.tileDataBeginBit = out.bitPosition();
    model_.beginBit = out.bitPosition();
    TreeWriter writer(format_, out, model_, elementModels_, positions_);
    writer.tile(root_, 0, TilePoint{format_.anchorX, format_.anchorY}, -1);
    model_.endBit = out.bitPosition();
    // The root's subtree ends with the map's data, the image's last byte.
    writer.finish(0, (model_.endBit + 7) / 8 * 8);
}

MapImage tileMapImage(const TileFormat& format, TileSpec root, const std::vector<std::pair<std::string, std::string>>& extra) {
    MapImage image;
    image.add<LeadingBytes>();
    HeaderSection& header = image.add<HeaderSection>();
    for (const auto& [k, v] : format.entries()) header.add(k, v);
    for (const auto& [k, v] : extra) header.add(k, v);
    image.add<EmptyNameSection>();
    image.add<TileSection>(format, std::move(root));
    return image;
}

const TileSection& tileSectionOf(const MapImage& image) {
    const TileSection* s = image.find<TileSection>();
    if (s == nullptr) throw std::invalid_argument("tileSectionOf: the image has no tile section");
    return *s;
}

}  // namespace velmo::testsupport
