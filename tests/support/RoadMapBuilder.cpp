#include "support/RoadMapBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>
#include <stdexcept>

#include "support/NameSectionWriter.h"

namespace velmo::testsupport {

namespace {

constexpr std::uint32_t kCompileTime = 1280448000u;
constexpr unsigned kBitSize = 8;
constexpr unsigned kCoordinateBits = 32 - kBitSize;  // one coordinate unit is one engine unit
constexpr unsigned kLengthDimensionBits = 2;
constexpr unsigned kLengthValueBits = 16;
constexpr int kMaxDepth = 12;

[[noreturn]] void fail(const std::string& what) { throw std::invalid_argument("RoadMapBuilder: " + what); }

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\n") - b + 1);
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator)) out.push_back(trim(part));
    if (!s.empty() && s.back() == separator) out.push_back({});
    return out;
}

bool isNodeLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Stored fields of a length in metres: the smallest dimension whose range holds it, the value
// rounded. The decoded length follows the length rule: (2^d - 1) 2^V + 2^d v, unit 1 m.
struct StoredLength {
    std::uint32_t dimension = 0;
    std::uint32_t value = 0;
    double decoded = 0.0;
};

StoredLength storedLength(double metres) {
    const double range = std::ldexp(1.0, kLengthValueBits);
    for (std::uint32_t d = 0; d < (1u << kLengthDimensionBits); ++d) {
        const double base = (std::ldexp(1.0, static_cast<int>(d)) - 1.0) * range;
        const double step = std::ldexp(1.0, static_cast<int>(d));
        const double v = std::round(std::max(0.0, metres - base) / step);
        if (v < range || d + 1 == (1u << kLengthDimensionBits)) {
            const double kept = std::min(v, range - 1.0);
            return {d, static_cast<std::uint32_t>(kept), base + step * kept};
        }
    }
    return {};
}

unsigned widthFor(std::size_t count) {
    unsigned b = 0;
    while ((std::size_t{1} << b) < count) ++b;
    return b;
}

// The planar length of a polyline in metres.
double planarLength(const std::vector<std::pair<double, double>>& points) {
    double sum = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        sum += std::hypot(points[i].first - points[i - 1].first, points[i].second - points[i - 1].second);
    }
    return sum;
}

const std::map<std::string, std::string>& nameShorthands() {
    static const std::map<std::string, std::string> m = {
        {"street", "Strassenname"},
        {"number", "Strassennummer"},
        {"speed", "Geschwindigkeitsbeschraenkung"},
        {"kind", "Bauart"},
    };
    return m;
}

double unitsXPerMetreAt(std::uint32_t anchorY) {
    const double latitude = (static_cast<double>(anchorY) / 4294967295.0 * 180.0 - 90.0) * 3.14159265358979323846 / 180.0;
    return kRoadUnitsXPerMetreAtEquator / std::cos(latitude);
}

// Metres east and north of the anchor, then an offset in units.
TilePoint enginePosition(std::uint32_t anchorX, std::uint32_t anchorY, double unitsX, double east, double north,
                         std::int64_t offsetX = 0, std::int64_t offsetY = 0) {
    const std::int64_t x = std::int64_t{anchorX} + std::llround(east * unitsX) + offsetX;
    const std::int64_t y = std::int64_t{anchorY} + std::llround(north * kRoadUnitsYPerMetre) + offsetY;
    return TilePoint{static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
}

constexpr std::int64_t kMargin = 256;

// Stored lengths of grid segments: the spacing times a factor from 1 to 2 drawn by a linear
// congruential generator, rounded to whole metres.
class GridLengths {
public:
    explicit GridLengths(std::uint32_t seed) : state_(seed) {}
    double next(double spacing) {
        state_ = state_ * 1664525u + 1013904223u;
        return std::round(spacing * (1.0 + static_cast<double>(state_ >> 8) / 16777216.0));
    }

private:
    std::uint32_t state_;
};

struct Bounds {
    std::int64_t minX = INT64_MAX;
    std::int64_t minY = INT64_MAX;
    std::int64_t maxX = INT64_MIN;
    std::int64_t maxY = INT64_MIN;
    void cover(const TilePoint& p) {
        minX = std::min<std::int64_t>(minX, p.x);
        minY = std::min<std::int64_t>(minY, p.y);
        maxX = std::max<std::int64_t>(maxX, p.x);
        maxY = std::max<std::int64_t>(maxY, p.y);
    }
    bool fitsOneRootTile() const {
        const std::int64_t extent = std::int64_t{1} << kCoordinateBits;
        return minX >= kMargin && minY >= kMargin && maxX - minX + 2 * kMargin < extent && maxY - minY + 2 * kMargin < extent;
    }
};

// The tile format of road maps: every attribute, one coordinate unit per engine unit, the root
// tile's corner a margin below the map's lowest position.
TileFormat roadFormat(const Bounds& b, std::size_t typeCount, const std::vector<NameTableShape>& tables) {
    TileFormat f = TileFormat::all();
    f.bitSize = kBitSize;
    f.coordinateX = kCoordinateBits;
    f.coordinateY = kCoordinateBits;
    f.anchorX = static_cast<std::uint32_t>(b.minX - kMargin);
    f.anchorY = static_cast<std::uint32_t>(b.minY - kMargin);
    f.edgeLengthDimension = kLengthDimensionBits;
    f.edgeLengthValue = kLengthValueBits;
    f.typeCount = static_cast<unsigned>(typeCount);
    f.nameTypeBits = std::max(1u, widthFor(tables.size()));
    f.nameTables = tables;
    return f;
}

// Entry width of the numeric name tables.
constexpr unsigned kNumericWidth = 16;

// The shapes a type code is declared for, as the declaration's flags: a code may stand on points,
// lines and areas of one map at once.
enum ShapeFlag : unsigned { kPointShape = 1, kLineShape = 2, kRingShape = 4 };

struct TypeDeclaration {
    std::string code;
    unsigned shapes = 0;  // ShapeFlag bits
    std::set<std::string> nameTypes;
    std::string leftRangeType;  // declared "lhnr" when among the name types
    std::string rightRangeType;
};

void addRoadHeader(HeaderSection& header, const TileFormat& f, const Bounds& b, const RoadMapOptions& o,
                   const std::vector<TypeDeclaration>& types) {
    auto degreesX = [](std::int64_t x) { return std::to_string(static_cast<double>(x) / 4294967295.0 * 360.0 - 180.0); };
    auto degreesY = [](std::int64_t y) { return std::to_string(static_cast<double>(y) / 4294967295.0 * 180.0 - 90.0); };
    header.add("Public.Time.Compile", std::to_string(kCompileTime));
    header.add("Block.NameFeatureIndex", o.nameFeatureIndex ? "true" : "false");
    header.add("BB.MinX", degreesX(b.minX - kMargin));
    header.add("BB.MaxX", degreesX(b.maxX + kMargin));
    header.add("BB.MinY", degreesY(b.minY - kMargin));
    header.add("BB.MaxY", degreesY(b.maxY + kMargin));
    header.add("Length.Unit", "1");
    if (o.crossOrder) header.add("Order.edge", "cross");
    std::string groups = o.level ? "Level=" + std::to_string(*o.level) : std::string();
    if (!o.groupTokens.empty()) groups += (groups.empty() ? "" : "|") + o.groupTokens;
    if (!groups.empty()) header.add("Groups", groups);
    for (const auto& [k, v] : f.entries()) {
        if (k.rfind("TypeCode.", 0) != 0) header.add(k, v);
    }
    for (std::size_t k = 0; k < types.size(); ++k) {
        std::string names;
        for (const std::string& t : types[k].nameTypes) {
            const char* range = t == types[k].leftRangeType ? "#lhnr" : t == types[k].rightRangeType ? "#rhnr" : "";
            names += t + "#1" + range + ",";
        }
        std::string shapes;
        for (const auto& [flag, word] : {std::pair{kLineShape, "LineString"}, {kRingShape, "LinearRing"}, {kPointShape, "Point"}}) {
            if ((types[k].shapes & flag) != 0) shapes += (shapes.empty() ? "" : " ") + std::string(word);
        }
        header.add("TypeCode." + types[k].code, std::to_string(k) + ";t|" + shapes + "|" + names);
    }
}

}  // namespace

// --- drawing ---------------------------------------------------------------------------------

RoadMapBuilder::RoadMapBuilder(std::string drawing) { parseDrawing(drawing); }

void RoadMapBuilder::parseDrawing(const std::string& drawing) {
    // Raw string literals start and end with a line break: blank lines around the drawing go.
    std::vector<std::string> lines;
    {
        std::string line;
        std::istringstream in(drawing);
        while (std::getline(in, line)) lines.push_back(line);
        while (!lines.empty() && trim(lines.front()).empty()) lines.erase(lines.begin());
        while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();
    }
    const int height = static_cast<int>(lines.size());
    auto width = [&](int line) { return static_cast<int>(lines[static_cast<std::size_t>(line)].size()); };
    auto at = [&](int col, int line) -> char {
        if (line < 0 || line >= height || col < 0 || col >= width(line)) return ' ';
        return lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(col)];
    };
    // "v" is an arrow where a "|" lies above or below it.
    auto isNode = [&](int col, int line) {
        const char c = at(col, line);
        if (!isNodeLetter(c)) return false;
        return !(c == 'v' && (at(col, line - 1) == '|' || at(col, line + 1) == '|'));
    };
    auto fits = [&](int col, int line, int dx, int dy) {
        const char c = at(col, line);
        if (c == '+') return true;
        if (dy == 0) return c == '-' || c == '<' || c == '>';
        if (dx == 0) return c == '|' || c == '^' || (c == 'v' && !isNode(col, line));
        if (dx == dy) return c == '\\';
        return c == '/';
    };
    auto cellOf = [&](int col, int line) { return Cell{col, height - 1 - line}; };

    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> seen;
    const int limit = [&] {
        std::size_t n = 0;
        for (const auto& l : lines) n += l.size() + 1;
        return static_cast<int>(n) + 2;
    }();
    for (int line = 0; line < height; ++line) {
        for (int col = 0; col < width(line); ++col) {
            if (!isNode(col, line)) continue;
            const std::string name(1, at(col, line));
            if (drawnNodes_.count(name) != 0) fail("node " + name + " drawn twice");
            drawnNodes_[name] = cellOf(col, line);
        }
    }
    for (int line = 0; line < height; ++line) {
        for (int col = 0; col < width(line); ++col) {
            if (!isNode(col, line)) continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || !fits(col + dx, line + dy, dx, dy) || isNode(col + dx, line + dy)) continue;
                    Segment s;
                    s.from = std::string(1, at(col, line));
                    int x = col + dx;
                    int y = line + dy;
                    int ddx = dx;
                    int ddy = dy;
                    const std::pair<int, int> first{x, y};
                    std::pair<int, int> last = first;
                    for (int steps = 0;; ++steps) {
                        if (steps > limit) fail("a segment runs in a circle");
                        if (isNode(x, y)) break;
                        const char c = at(x, y);
                        last = {x, y};
                        if (c == '+') {
                            s.shape.push_back(cellOf(x, y));
                            // On along the one connector that leaves the bend; without one, into
                            // the one node beside it.
                            int connectors = 0;
                            int nodes = 0;
                            int nx = 0;
                            int ny = 0;
                            int nodeX = 0;
                            int nodeY = 0;
                            for (int ey = -1; ey <= 1; ++ey) {
                                for (int ex = -1; ex <= 1; ++ex) {
                                    if ((ex == 0 && ey == 0) || (ex == -ddx && ey == -ddy)) continue;
                                    if (isNode(x + ex, y + ey)) {
                                        ++nodes;
                                        nodeX = ex;
                                        nodeY = ey;
                                    } else if (fits(x + ex, y + ey, ex, ey) && at(x + ex, y + ey) != ' ') {
                                        ++connectors;
                                        nx = ex;
                                        ny = ey;
                                    }
                                }
                            }
                            if (connectors == 0 && nodes == 1) {
                                nx = nodeX;
                                ny = nodeY;
                            } else if (connectors != 1) {
                                fail("the bend at line " + std::to_string(y) + " column " + std::to_string(x) + " has " +
                                     std::to_string(connectors) + " ways on");
                            }
                            ddx = nx;
                            ddy = ny;
                        } else {
                            if (!fits(x, y, ddx, ddy)) fail("a segment breaks off at line " + std::to_string(y) + " column " + std::to_string(x));
                            int arrow = 0;
                            if (c == '>') arrow = ddx > 0 ? 1 : -1;
                            if (c == '<') arrow = ddx < 0 ? 1 : -1;
                            if (c == '^') arrow = ddy < 0 ? 1 : -1;
                            if (c == 'v') arrow = ddy > 0 ? 1 : -1;
                            if (arrow != 0) {
                                if (s.arrow != 0 && s.arrow != arrow) fail("arrows against each other from " + s.from);
                                s.arrow = arrow;
                            }
                        }
                        x += ddx;
                        y += ddy;
                    }
                    s.to = std::string(1, at(x, y));
                    const auto key = std::minmax(first, last);
                    if (!seen.insert({key.first, key.second}).second) continue;
                    segments_.push_back(std::move(s));
                }
            }
        }
    }
}

RoadMapBuilder RoadMapBuilder::grid(const RoadGridOptions& o) {
    RoadMapBuilder b;
    if (o.typeCodes.empty()) fail("a grid needs type codes");
    auto name = [](std::uint32_t i, std::uint32_t j) { return std::to_string(i) + "," + std::to_string(j); };
    GridLengths lengths(o.lengthSeed.value_or(1u));
    for (std::uint32_t j = 0; j < o.rows; ++j) {
        for (std::uint32_t i = 0; i < o.columns; ++i) b.placed_[name(i, j)] = {i * o.spacing, j * o.spacing};
    }
    auto add = [&](const std::string& from, const std::string& to, const std::string& code, bool oneWay) {
        Segment s;
        s.from = from;
        s.to = to;
        s.arrow = oneWay ? 1 : 0;
        b.segments_.push_back(s);
        Row r;
        r.nodes = {from, to};
        r.typeCode = code;
        r.oneWay = oneWay;
        if (o.lengthSeed) r.lengths.push_back(lengths.next(o.spacing));
        b.rows_.push_back(std::move(r));
    };
    for (std::uint32_t j = 0; j < o.rows; ++j) {
        for (std::uint32_t i = 0; i < o.columns; ++i) {
            if (i + 1 < o.columns) add(name(i, j), name(i + 1, j), o.typeCodes[j % o.typeCodes.size()], o.oneWayRows);
            if (j + 1 < o.rows) add(name(i, j), name(i, j + 1), o.typeCodes[i % o.typeCodes.size()], o.oneWayColumns);
        }
    }
    return b;
}

RoadMapBuilder& RoadMapBuilder::cellSize(double eastMetres, double northMetres) {
    cellEast_ = eastMetres;
    cellNorth_ = northMetres;
    return *this;
}

RoadMapBuilder& RoadMapBuilder::anchor(std::uint32_t x, std::uint32_t y) {
    anchorX_ = x;
    anchorY_ = y;
    return *this;
}

RoadMapBuilder& RoadMapBuilder::place(const std::string& node, double eastMetres, double northMetres) {
    placed_[node] = {eastMetres, northMetres};
    return *this;
}

RoadMapBuilder& RoadMapBuilder::defaultTypeCode(std::string code) {
    defaultTypeCode_ = std::move(code);
    return *this;
}

RoadMapBuilder& RoadMapBuilder::road(const std::string& nodes, const std::string& attributes) {
    rows_.push_back(parseRow(nodes, attributes, false));
    return *this;
}

RoadMapBuilder& RoadMapBuilder::room(const std::string& ring, const std::string& attributes) {
    Row r = parseRow(ring, attributes, true);
    if (r.typeCode.empty()) r.typeCode = "3102280";
    std::size_t inRing = 0;
    for (std::size_t k = 0; k <= r.nodes.size(); ++k) {
        if (k < r.nodes.size() && r.nodes[k] != kRingBreak) {
            ++inRing;
            continue;
        }
        if (inRing < 3) fail("every ring of a room needs three nodes");
        inRing = 0;
    }
    rows_.push_back(std::move(r));
    return *this;
}

RoadMapBuilder& RoadMapBuilder::poi(const std::string& node, const std::string& attributes) {
    Row r = parseRow(node, attributes, false, true);
    if (r.typeCode.empty()) fail("a point of interest needs a type code: " + node);
    rows_.push_back(std::move(r));
    return *this;
}

RoadMapBuilder::Row RoadMapBuilder::wholeRow(const RoadRow& given, bool area, bool point) {
    Row r;
    r.area = area;
    r.point = point;
    r.nodes = given.nodes;
    r.typeCode = given.typeCode;
    r.names = given.names;
    r.numeric = given.numeric;
    r.oneWay = given.oneWay;
    r.lengths = given.lengths;
    r.shapes = given.shapes;
    if (!r.shapes.empty() && r.shapes.size() + 1 != r.nodes.size()) fail("one shape per segment");
    if (point ? r.nodes.size() != 1 : r.nodes.size() < (area ? 3u : 2u)) fail("a row with too few nodes");
    if (r.typeCode.empty()) fail("a whole row needs a type code");
    for (const auto& [type, text] : r.names) {
        if (r.numeric.count(type) == 0) continue;
        if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(text) >= (1u << kNumericWidth)) {
            fail("not a 16-bit number: " + text);
        }
    }
    return r;
}

RoadMapBuilder& RoadMapBuilder::straight(const RoadRow& row) {
    Row r = wholeRow(row, false, false);
    addStraightSegments(r);
    rows_.push_back(std::move(r));
    return *this;
}

RoadMapBuilder& RoadMapBuilder::room(const RoadRow& row) {
    rows_.push_back(wholeRow(row, true, false));
    return *this;
}

RoadMapBuilder& RoadMapBuilder::poi(const RoadRow& row) {
    rows_.push_back(wholeRow(row, false, true));
    return *this;
}

RoadMapBuilder& RoadMapBuilder::houseNumberRanges(std::string leftType, std::string rightType) {
    leftRangeType_ = std::move(leftType);
    rightRangeType_ = std::move(rightType);
    return *this;
}

RoadMapBuilder& RoadMapBuilder::map(RoadMapOptions options) {
    maps_.push_back(std::move(options));
    return *this;
}

RoadMapBuilder::Row RoadMapBuilder::parseRow(const std::string& nodes, const std::string& attributes, bool area,
                                             bool point) {
    Row r;
    r.area = area;
    r.point = point;
    r.nodes = point ? std::vector<std::string>{trim(nodes)} : split(nodes, '-');
    if (!point && r.nodes.size() < 2) fail("a row names at least two nodes: " + nodes);
    for (const std::string& item : split(attributes, ';')) {
        if (item.empty()) continue;
        const auto eq = item.find('=');
        const std::string key = trim(item.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : trim(item.substr(eq + 1));
        if (key == "oneway" && eq == std::string::npos) {
            r.oneWay = true;
        } else if (key == "tc") {
            r.typeCode = value;
        } else if (nameShorthands().count(key) != 0) {
            r.names.push_back({nameShorthands().at(key), value});
        } else if (key.rfind("name:", 0) == 0 && key.size() > 5) {
            r.names.push_back({key.substr(5), value});
        } else if (key.rfind("num:", 0) == 0 && key.size() > 4) {
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 5 ||
                std::stoul(value) >= (1u << kNumericWidth)) {
                fail("not a 16-bit number: " + item);
            }
            r.names.push_back({key.substr(4), value});
            r.numeric.insert(key.substr(4));
        } else if (key == "lengths") {
            for (const std::string& l : split(value, ',')) {
                if (l == "-") {
                    r.lengths.push_back(std::nullopt);
                } else {
                    r.lengths.push_back(std::stod(l));
                }
            }
        } else if (key == "maps") {
            r.maps = split(value, ',');
        } else {
            fail("unknown attribute " + item);
        }
    }
    return r;
}

// --- plan ------------------------------------------------------------------------------------

std::pair<double, double> RoadMapBuilder::metres(const Cell& c) const { return {c.column * cellEast_, c.row * cellNorth_}; }

std::pair<double, double> RoadMapBuilder::metres(const std::string& node) const {
    const auto p = placed_.find(node);
    if (p != placed_.end()) return p->second;
    const auto d = drawnNodes_.find(node);
    if (d == drawnNodes_.end()) fail("no node " + node);
    return metres(d->second);
}

std::vector<RoadMapBuilder::PlannedElement> RoadMapBuilder::planElements() const {
    std::vector<bool> used(segments_.size(), false);
    // Segments by their two nodes, for rows of grids with many of them.
    std::multimap<std::pair<std::string, std::string>, std::size_t> byNodes;
    for (std::size_t i = 0; i < segments_.size(); ++i) byNodes.insert({std::minmax(segments_[i].from, segments_[i].to), i});
    std::vector<PlannedElement> out;
    for (const Row& row : rows_) {
        if (row.area || row.point) continue;
        PlannedElement e;
        e.nodes = row.nodes;
        e.row = &row;
        e.typeCode = row.typeCode.empty() ? defaultTypeCode_ : row.typeCode;
        e.oneWay = row.oneWay;
        if (!row.lengths.empty() && row.lengths.size() + 1 != row.nodes.size()) fail("one length per segment");
        for (std::size_t k = 0; k + 1 < row.nodes.size(); ++k) {
            const std::string& a = row.nodes[k];
            const std::string& b = row.nodes[k + 1];
            auto [lo, hi] = byNodes.equal_range(std::minmax(a, b));
            std::size_t found = segments_.size();
            for (auto it = lo; it != hi; ++it) {
                if (!used[it->second]) {
                    found = it->second;
                    break;
                }
            }
            if (found == segments_.size()) fail("no free segment " + a + "-" + b);
            used[found] = true;
            const Segment& s = segments_[found];
            const bool flipped = s.from != a;
            const int arrow = flipped ? -s.arrow : s.arrow;
            if (arrow < 0) fail("the arrow of " + a + "-" + b + " points against the row");
            if (arrow > 0) e.oneWay = true;
            e.segments.push_back(&s);
            e.flipped.push_back(flipped);
        }
        out.push_back(std::move(e));
    }
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        if (used[i]) continue;
        const Segment& s = segments_[i];
        PlannedElement e;
        const bool flipped = s.arrow < 0;
        e.nodes = flipped ? std::vector<std::string>{s.to, s.from} : std::vector<std::string>{s.from, s.to};
        e.segments = {&s};
        e.flipped = {flipped};
        e.typeCode = defaultTypeCode_;
        e.oneWay = s.arrow != 0;
        out.push_back(std::move(e));
    }
    return out;
}

// --- writing ---------------------------------------------------------------------------------

double RoadMapBuilder::unitsXPerMetre() const { return unitsXPerMetreAt(anchorY_); }

RoadMaps RoadMapBuilder::write(const TempDir& dir) const {
    const std::vector<PlannedElement> elements = planElements();
    std::vector<RoadMapOptions> maps = maps_;
    if (maps.empty()) maps.push_back(RoadMapOptions("main"));
    RoadMaps out;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        out.maps.push_back(writeMap(dir, maps[i], elements));
        out.maps.back().index = static_cast<std::uint16_t>(i);
    }
    return out;
}

RoadMapModel RoadMapBuilder::writeMap(const TempDir& dir, const RoadMapOptions& o,
                                      const std::vector<PlannedElement>& all) const {
    auto inMap = [&](const Row* row) {
        return row == nullptr || row->maps.empty() || std::find(row->maps.begin(), row->maps.end(), o.name) != row->maps.end();
    };
    RoadMapModel model;
    model.name = o.name;
    model.level = o.level;

    // Engine positions: metres east scaled at the anchor's latitude, then the map's offset.
    const double unitsX = unitsXPerMetreAt(anchorY_);
    auto engine = [&](const std::pair<double, double>& m) {
        return enginePosition(anchorX_, anchorY_, unitsX, m.first, m.second, o.offsetX, o.offsetY);
    };

    // What the map holds.
    std::vector<const PlannedElement*> edges;
    for (const PlannedElement& e : all) {
        if (inMap(e.row)) edges.push_back(&e);
    }
    std::vector<const Row*> rooms;
    std::vector<const Row*> pois;
    for (const Row& r : rows_) {
        if (r.area && inMap(&r)) rooms.push_back(&r);
        if (r.point && inMap(&r)) pois.push_back(&r);
    }
    std::vector<std::string> codes;
    std::map<std::string, unsigned> codeShapes;
    std::map<std::string, std::set<std::string>> codeNameTypes;
    std::vector<std::string> nameTypes;
    std::set<std::string> numericTypes;
    std::map<std::string, std::vector<std::string>> tableNames;
    auto useCode = [&](const std::string& c, unsigned shape) {
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
        codeShapes[c] |= shape;
    };
    auto useNames = [&](const std::string& code, const Row& row) {
        for (const auto& [type, text] : row.names) {
            if (std::find(nameTypes.begin(), nameTypes.end(), type) == nameTypes.end()) nameTypes.push_back(type);
            codeNameTypes[code].insert(type);
            if (row.numeric.count(type) != 0) {
                numericTypes.insert(type);
                continue;
            }
            auto& t = tableNames[type];
            if (std::find(t.begin(), t.end(), text) == t.end()) t.push_back(text);
        }
    };
    for (const PlannedElement* e : edges) {
        useCode(e->typeCode, kLineShape);
        if (e->row != nullptr) useNames(e->typeCode, *e->row);
    }
    for (const Row* r : rooms) {
        useCode(r->typeCode, kRingShape);
        useNames(r->typeCode, *r);
    }
    for (const Row* r : pois) {
        useCode(r->typeCode, kPointShape);
        useNames(r->typeCode, *r);
    }
    for (const std::string& type : nameTypes) {
        if (numericTypes.count(type) != 0 && tableNames.count(type) != 0) fail("name type " + type + " is both text and numeric");
    }
    model.typeCodes = codes;
    model.nameTypes = nameTypes;
    for (const std::string& type : nameTypes) model.numeric.push_back(numericTypes.count(type) != 0);
    // Per text name type and name: the record addresses of its name-to-feature list.
    using FeatureLists = std::map<std::string, std::map<std::string, std::vector<std::uint32_t>>>;
    auto addTables = [&](NameSection& section, const FeatureLists* lists) {
        for (const std::string& type : nameTypes) {
            if (numericTypes.count(type) != 0) {
                section.numeric(NameTableKind::unsignedInteger, type, kNumericWidth);
                continue;
            }
            NameTableSpec& table = section.text(type, tableNames[type]);
            if (lists == nullptr) continue;
            table.featureIndex = true;
            const auto byName = lists->find(type);
            for (const std::string& text : tableNames[type]) {
                std::vector<std::uint32_t> addresses;
                if (byName != lists->end() && byName->second.count(text) != 0) addresses = byName->second.at(text);
                table.features.emplace_back(text, std::move(addresses));
            }
        }
    };
    auto codeIndex = [&](const std::string& c) {
        return static_cast<std::uint32_t>(std::find(codes.begin(), codes.end(), c) - codes.begin());
    };

    // The index order of each text table, as the name section sorts it.
    std::map<std::string, std::map<std::string, std::uint32_t>> nameIndex;
    {
        MapImage scratch;
        NameSection& s = scratch.add<NameSection>(kCompileTime);
        addTables(s, nullptr);
        scratch.build();
        for (std::size_t t = 0; t < nameTypes.size(); ++t) {
            const auto& names = s.model().tables.at(t).names;
            model.names.push_back(names);
            for (std::size_t k = 0; k < names.size(); ++k) nameIndex[nameTypes[t]][names[k]] = static_cast<std::uint32_t>(k);
        }
    }
    auto entries = [&](const std::vector<std::pair<std::string, std::string>>& names) {
        std::vector<NameEntry> out;
        for (const auto& [type, text] : names) {
            const auto t = static_cast<std::uint32_t>(std::find(nameTypes.begin(), nameTypes.end(), type) - nameTypes.begin());
            out.push_back(NameEntry{t, numericTypes.count(type) != 0 ? static_cast<std::uint32_t>(std::stoul(text))
                                                                    : nameIndex[type][text]});
        }
        return out;
    };

    // Positions of everything, for the map's box and the tile anchor.
    Bounds bounds;
    auto cover = [&](const TilePoint& p) { bounds.cover(p); };
    struct Placed {
        std::vector<TilePoint> nodes;
        std::vector<std::vector<TilePoint>> shapes;  // per step, in the element's direction
        std::vector<StoredLength> lengths;
        TilePoint low;  // of nodes and shape points
        TilePoint high;
        bool shapesLeaveNodeBox = false;
    };
    std::vector<Placed> placed(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const PlannedElement& e = *edges[i];
        Placed& p = placed[i];
        for (const std::string& n : e.nodes) {
            p.nodes.push_back(engine(metres(n)));
            model.nodes[n] = p.nodes.back();
            cover(p.nodes.back());
        }
        for (std::size_t k = 0; k < e.segments.size(); ++k) {
            std::vector<std::pair<double, double>> line;
            for (const Cell& c : e.segments[k]->shape) line.push_back(metres(c));
            for (const std::string& n : e.segments[k]->shapeNodes) {
                line.push_back(metres(n));
                model.nodes[n] = engine(line.back());
            }
            if (e.flipped[k]) std::reverse(line.begin(), line.end());
            std::vector<TilePoint> shape;
            for (const auto& m : line) {
                shape.push_back(engine(m));
                cover(shape.back());
            }
            line.insert(line.begin(), metres(e.nodes[k]));
            line.push_back(metres(e.nodes[k + 1]));
            // Read in place: a copied optional trips g++'s maybe-uninitialized check at -O1.
            double length = std::round(planarLength(line));
            if (e.row != nullptr && !e.row->lengths.empty() && e.row->lengths[k].has_value()) length = *e.row->lengths[k];
            p.lengths.push_back(storedLength(length));
            p.shapes.push_back(std::move(shape));
        }
    }
    std::vector<std::vector<TilePoint>> roomPoints;
    std::vector<std::vector<std::size_t>> roomRingEnds;  // per room, the end of each ring in its points
    for (const Row* r : rooms) {
        std::vector<TilePoint> ring;
        roomRingEnds.emplace_back();
        for (const std::string& n : r->nodes) {
            if (n == kRingBreak) {
                roomRingEnds.back().push_back(ring.size());
                continue;
            }
            ring.push_back(engine(metres(n)));
            model.nodes[n] = ring.back();
            cover(ring.back());
        }
        roomRingEnds.back().push_back(ring.size());
        roomPoints.push_back(std::move(ring));
    }
    std::vector<TilePoint> poiPoints;
    for (const Row* r : pois) {
        poiPoints.push_back(engine(metres(r->nodes.front())));
        model.nodes[r->nodes.front()] = poiPoints.back();
        cover(poiPoints.back());
    }
    if (edges.empty() && rooms.empty() && pois.empty()) fail("map " + o.name + " holds nothing");
    for (Placed& p : placed) {
        p.low = p.high = p.nodes.front();
        auto grow = [&](const TilePoint& q) {
            p.low = {std::min(p.low.x, q.x), std::min(p.low.y, q.y)};
            p.high = {std::max(p.high.x, q.x), std::max(p.high.y, q.y)};
        };
        for (const auto& q : p.nodes) grow(q);
        const TilePoint nodeLow = p.low;
        const TilePoint nodeHigh = p.high;
        for (const auto& s : p.shapes) {
            for (const auto& q : s) grow(q);
        }
        p.shapesLeaveNodeBox = !(p.low == nodeLow) || !(p.high == nodeHigh);
    }
    if (!bounds.fitsOneRootTile()) fail("map " + o.name + " does not fit one root tile");
    std::vector<NameTableShape> tableShapes;
    for (const std::string& type : nameTypes) {
        tableShapes.push_back(numericTypes.count(type) != 0
                                  ? NameTableShape{false, 0, kNumericWidth}
                                  : NameTableShape{true, static_cast<std::uint32_t>(tableNames[type].size()), 0});
    }
    const TileFormat f = roadFormat(bounds, codes.size(), tableShapes);

    // Tiles: an element goes down into the child whose quarter holds all of it while its tile
    // holds more elements than allowed.
    enum class Kind { edge, room, poi };
    struct Item {
        Kind kind;
        std::size_t index;
        TilePoint low;
        TilePoint high;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < edges.size(); ++i) items.push_back({Kind::edge, i, placed[i].low, placed[i].high});
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        TilePoint low = roomPoints[i].front();
        TilePoint high = low;
        for (const auto& q : roomPoints[i]) {
            low = {std::min(low.x, q.x), std::min(low.y, q.y)};
            high = {std::max(high.x, q.x), std::max(high.y, q.y)};
        }
        items.push_back({Kind::room, i, low, high});
    }
    for (std::size_t i = 0; i < pois.size(); ++i) items.push_back({Kind::poi, i, poiPoints[i], poiPoints[i]});
    struct Where {
        const TileSpec* tile;
        std::size_t position;
    };
    std::vector<Where> edgeWhere(edges.size());
    std::vector<Where> roomWhere(rooms.size());
    std::vector<Where> poiWhere(pois.size());
    std::vector<const TileSpec*> tileOrder;  // depth first, as written
    TileSpec root;
    std::function<void(TileSpec&, int, TilePoint, std::vector<Item>)> fill = [&](TileSpec& tile, int depth, TilePoint lower,
                                                                                 std::vector<Item> here) {
        tileOrder.push_back(&tile);
        // A map that says its edges are in cross order has them written so: the index of the
        // adjacency search relies on it.
        tile.crossOrdered = o.crossOrder;
        const std::uint64_t half = std::uint64_t{1} << (kCoordinateBits - static_cast<unsigned>(depth) - 1u);
        std::array<std::vector<Item>, 4> down;
        if (here.size() > o.elementsPerTile && depth < kMaxDepth) {
            std::vector<Item> keep;
            for (const Item& it : here) {
                const std::uint64_t lx = it.low.x - lower.x, ly = it.low.y - lower.y;
                const std::uint64_t hx = it.high.x - lower.x, hy = it.high.y - lower.y;
                const bool xHigh = lx >= half;
                const bool yHigh = ly >= half;
                if ((hx >= half) != xHigh || (hy >= half) != yHigh) {
                    keep.push_back(it);
                } else {
                    down[(xHigh ? 2u : 0u) | (yHigh ? 1u : 0u)].push_back(it);
                }
            }
            here = std::move(keep);
        }
        for (const Item& it : here) {
            const auto rel = [&](const TilePoint& p) { return std::pair<std::uint32_t, std::uint32_t>{p.x - lower.x, p.y - lower.y}; };
            if (it.kind == Kind::poi) {
                Poi poi;
                poi.type = codeIndex(pois[it.index]->typeCode);
                std::tie(poi.x, poi.y) = rel(poiPoints[it.index]);
                poi.names = entries(pois[it.index]->names);
                poiWhere[it.index] = {&tile, tile.pois.size()};
                tile.pois.push_back(std::move(poi));
            } else if (it.kind == Kind::edge) {
                const Placed& p = placed[it.index];
                const PlannedElement& e = *edges[it.index];
                Edge edge;
                edge.type = codeIndex(e.typeCode);
                std::tie(edge.x, edge.y) = rel(p.nodes.front());
                // Without a stored box the engine takes the nodes' box: shape points beyond it
                // would be out of reach of searches near them.
                if (p.shapesLeaveNodeBox) {
                    EdgeBox box;
                    std::tie(box.minX, box.minY) = rel(p.low);
                    std::tie(box.maxX, box.maxY) = rel(p.high);
                    edge.box = box;
                }
                edge.oneWay = e.oneWay ? 1 : 0;
                if (e.row != nullptr) edge.names = entries(e.row->names);
                for (std::size_t k = 0; k < e.segments.size(); ++k) {
                    EdgeNode node;
                    node.delta = {std::int64_t{p.nodes[k + 1].x} - p.nodes[k].x, std::int64_t{p.nodes[k + 1].y} - p.nodes[k].y};
                    node.lengthDimension = p.lengths[k].dimension;
                    node.lengthValue = p.lengths[k].value;
                    if (!p.shapes[k].empty()) {
                        PointList list;
                        TilePoint from = p.nodes[k];
                        for (const TilePoint& q : p.shapes[k]) {
                            list.points.push_back({std::int64_t{q.x} - from.x, std::int64_t{q.y} - from.y});
                            from = q;
                        }
                        node.points = list;
                    }
                    edge.nodes.push_back(std::move(node));
                }
                edgeWhere[it.index] = {&tile, tile.edges.size()};
                tile.edges.push_back(std::move(edge));
            } else {
                const std::vector<TilePoint>& ring = roomPoints[it.index];
                Area area;
                area.type = codeIndex(rooms[it.index]->typeCode);
                std::tie(area.x, area.y) = rel(ring.front());
                area.names = entries(rooms[it.index]->names);
                // Each ring closes on its start; the node after the close leads to the next ring's start.
                const auto step = [&area](const TilePoint& a, const TilePoint& b) {
                    area.nodes.push_back({{std::int64_t{b.x} - a.x, std::int64_t{b.y} - a.y}, std::nullopt});
                };
                std::size_t previous = 0;
                std::size_t begin = 0;
                for (const std::size_t end : roomRingEnds[it.index]) {
                    if (begin > 0) step(ring[previous], ring[begin]);
                    previous = begin;
                    for (std::size_t k = begin + 1; k <= end; ++k) step(ring[k - 1], ring[k == end ? begin : k]);
                    begin = end;
                }
                roomWhere[it.index] = {&tile, tile.areas.size()};
                tile.areas.push_back(std::move(area));
            }
        }
        for (unsigned c = 0; c < 4; ++c) {
            if (down[c].empty()) continue;
            TilePoint childLower = lower;
            if ((c & 2u) != 0) childLower.x += static_cast<std::uint32_t>(half);
            if ((c & 1u) != 0) childLower.y += static_cast<std::uint32_t>(half);
            fill(tile.child(c), depth + 1, childLower, std::move(down[c]));
        }
    };
    fill(root, 0, TilePoint{f.anchorX, f.anchorY}, items);
    model.tileCount = tileOrder.size();

    // The image.
    std::vector<TypeDeclaration> types;
    for (const std::string& c : codes) types.push_back({c, codeShapes[c], codeNameTypes[c], leftRangeType_, rightRangeType_});
    // The name section lies ahead of the tiles, so the feature lists are written in a second pass
    // with the record addresses of the first, which wrote lists of zeros of the same sizes.
    auto build = [&](const FeatureLists* lists, std::vector<unsigned char>& bytes) {
        MapImage image;
        image.add<LeadingBytes>();
        addRoadHeader(image.add<HeaderSection>(), f, bounds, o, types);
        NameSection& names = image.add<NameSection>(kCompileTime, o.nameFeatureIndex);
        addTables(names, lists);
        const TileSection& tiles = image.add<TileSection>(f, root);
        bytes = image.build();
        if (lists != nullptr) {
            model.nameFeatures.clear();
            for (const NameTableModel& t : names.model().tables) model.nameFeatures.push_back(t.features);
        }
        return tiles.model();
    };
    std::map<const TileSpec*, std::size_t> tileNumber;
    for (std::size_t t = 0; t < tileOrder.size(); ++t) tileNumber[tileOrder[t]] = t;
    // The lists with the addresses of the given tile model, or zeros of the same count without one.
    auto featureLists = [&](const TileTreeModel* tiles) {
        FeatureLists lists;
        auto address = [&](const Where& w, auto member) {
            if (tiles == nullptr) return std::uint32_t{0};
            return static_cast<std::uint32_t>((tiles->tiles.at(tileNumber.at(w.tile)).*member).at(w.position).recordAddress);
        };
        auto list = [&](const std::vector<std::pair<std::string, std::string>>& names, std::uint32_t a) {
            for (const auto& [type, text] : names) {
                if (numericTypes.count(type) == 0) lists[type][text].push_back(a);
            }
        };
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (edges[i]->row != nullptr) list(edges[i]->row->names, address(edgeWhere[i], &TileModel::edges));
        }
        for (std::size_t i = 0; i < rooms.size(); ++i) list(rooms[i]->names, address(roomWhere[i], &TileModel::areas));
        for (std::size_t i = 0; i < pois.size(); ++i) list(pois[i]->names, address(poiWhere[i], &TileModel::pois));
        for (auto& [type, byName] : lists) {
            for (auto& [text, addresses] : byName) std::sort(addresses.begin(), addresses.end());
        }
        for (const RoadMapOptions::ReplacedFeatures& r : o.replacedFeatures) lists[r.nameType][r.text] = r.addresses;
        return lists;
    };
    std::vector<unsigned char> bytes;
    const FeatureLists placeholders = featureLists(nullptr);
    TileTreeModel tm = build(o.nameFeatureIndex ? &placeholders : nullptr, bytes);
    if (tm.tiles.size() != tileOrder.size()) fail("tile count differs from the writer's");
    if (o.crossOrder) {
        // Cross-ordered tiles come out sorted by cross extent, equal extents in the given order:
        // each element moves to the first written element of its tile with its start and nodes.
        const auto remap = [&](std::vector<Where>& where, std::vector<ElementModel> TileModel::*list,
                               const auto& matches) {
            std::map<const TileSpec*, std::vector<bool>> taken;
            for (std::size_t i = 0; i < where.size(); ++i) {
                const std::vector<ElementModel>& written = tm.tiles.at(tileNumber.at(where[i].tile)).*list;
                std::vector<bool>& used = taken[where[i].tile];
                used.resize(written.size());
                std::size_t k = 0;
                while (k < written.size() && (used[k] || !matches(i, written[k]))) ++k;
                if (k == written.size()) fail("the writer lost an element of a cross-ordered tile");
                used[k] = true;
                where[i].position = k;
            }
        };
        remap(edgeWhere, &TileModel::edges, [&](std::size_t i, const ElementModel& m) {
            const std::vector<TilePoint>& nodes = placed[i].nodes;
            return m.start == nodes.front() && m.nodes.size() + 1 == nodes.size() &&
                   std::equal(m.nodes.begin(), m.nodes.end(), nodes.begin() + 1);
        });
        remap(roomWhere, &TileModel::areas,
              [&](std::size_t i, const ElementModel& m) { return m.start == roomPoints[i].front(); });
        remap(poiWhere, &TileModel::pois, [&](std::size_t i, const ElementModel& m) { return m.start == poiPoints[i]; });
    }
    if (o.nameFeatureIndex) {
        const TileTreeModel first = tm;
        const FeatureLists lists = featureLists(&first);
        tm = build(&lists, bytes);
        if (tm.tiles.size() != first.tiles.size()) fail("the feature lists moved the tiles");
        for (std::size_t t = 0; t < first.tiles.size(); ++t) {
            if (tm.tiles[t].address != first.tiles[t].address) fail("the feature lists moved the tiles");
        }
    }
    model.path = dir.file(o.name + ".kvdf");
    writeMapFile(model.path, bytes);

    // The model: record addresses from the writer's model of each tile, in writing order.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const PlannedElement& e = *edges[i];
        const Placed& p = placed[i];
        const ElementModel& em = tm.tiles.at(tileNumber.at(edgeWhere[i].tile)).edges.at(edgeWhere[i].position);
        RoadElementModel element;
        element.typeCode = e.typeCode;
        element.nodes = e.nodes;
        if (e.row != nullptr) {
            element.names = e.row->names;
            element.nameEntries = entries(e.row->names);
        }
        element.oneWay = e.oneWay;
        element.recordAddress = static_cast<std::uint32_t>(em.recordAddress);
        for (std::size_t k = 0; k < e.segments.size(); ++k) {
            if (!(em.nodes.at(k) == p.nodes[k + 1]) || !(em.points.at(k) == p.shapes[k])) {
                fail("the writer placed a node elsewhere");
            }
            RoadSegmentModel s;
            s.from = e.nodes[k];
            s.to = e.nodes[k + 1];
            s.element = model.elements.size();
            s.recordAddress = static_cast<std::uint32_t>(em.nodeAddresses.at(k));
            s.forward = (s.recordAddress + 1u) & ~1u;
            s.backward = s.forward + 1u;
            s.typeCode = e.typeCode;
            s.lengthDimension = p.lengths[k].dimension;
            s.lengthValue = p.lengths[k].value;
            s.length = p.lengths[k].decoded;
            s.start = p.nodes[k];
            s.end = p.nodes[k + 1];
            s.shape = p.shapes[k];
            element.segments.push_back(model.segments.size());
            model.segments.push_back(std::move(s));
        }
        model.elements.push_back(std::move(element));
    }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const ElementModel& am = tm.tiles.at(tileNumber.at(roomWhere[i].tile)).areas.at(roomWhere[i].position);
        model.rooms.push_back(
            RoomModel{rooms[i]->typeCode, rooms[i]->nodes, rooms[i]->names, static_cast<std::uint32_t>(am.recordAddress)});
    }
    for (std::size_t i = 0; i < pois.size(); ++i) {
        const ElementModel& pm = tm.tiles.at(tileNumber.at(poiWhere[i].tile)).pois.at(poiWhere[i].position);
        if (!(pm.start == poiPoints[i])) fail("the writer placed a point elsewhere");
        model.pois.push_back(PoiModel{pois[i]->typeCode, pois[i]->nodes.front(), pois[i]->names, entries(pois[i]->names),
                                      poiPoints[i], static_cast<std::uint32_t>(pm.recordAddress)});
    }
    return model;
}

// --- large grids -----------------------------------------------------------------------------

TilePoint LargeRoadGrid::node(std::uint32_t i, std::uint32_t j) const {
    return enginePosition(anchorX, anchorY, unitsXPerMetre, i * options.spacing, j * options.spacing);
}

TilePoint LargeRoadGrid::at(double east, double north) const {
    return enginePosition(anchorX, anchorY, unitsXPerMetre, east, north);
}

std::string LargeRoadGrid::street(std::size_t s, const LargeGridContent& c) const {
    if (c.streetNames.empty()) return {};
    const std::uint32_t per = std::max(1u, c.segmentsPerStreet);
    const std::size_t perRow = (options.columns + per - 2) / per;
    const std::size_t perColumn = (options.rows + per - 2) / per;
    const std::size_t xSegments = std::size_t{options.rows} * (options.columns - 1);
    std::size_t n = 0;
    if (s < xSegments) {
        n = s / (options.columns - 1) * perRow + s % (options.columns - 1) / per;
    } else {
        const std::size_t t = s - xSegments;
        n = std::size_t{options.rows} * perRow + t / (options.rows - 1) * perColumn + t % (options.rows - 1) / per;
    }
    return c.streetNames[n % c.streetNames.size()];
}

LargeRoadGrid writeLargeRoadGrid(const TempDir& dir, const std::string& name, const RoadGridOptions& o,
                                 std::uint32_t anchorX, std::uint32_t anchorY, std::size_t elementsPerTile,
                                 bool crossOrder, const LargeGridContent& content, const std::string& groups) {
    if (o.columns < 2 || o.rows < 2 || o.typeCodes.empty()) fail("a large grid needs 2 x 2 nodes and type codes");
    LargeRoadGrid g;
    g.options = o;
    g.anchorX = anchorX;
    g.anchorY = anchorY;
    g.unitsXPerMetre = unitsXPerMetreAt(anchorY);
    const std::size_t xSegments = std::size_t{o.rows} * (o.columns - 1);
    const std::size_t count = xSegments + std::size_t{o.columns} * (o.rows - 1);
    GridLengths draw(o.lengthSeed.value_or(1u));
    g.lengths.resize(count);
    for (std::uint32_t& l : g.lengths) {
        l = static_cast<std::uint32_t>(o.lengthSeed ? draw.next(o.spacing) : std::round(o.spacing));
        if (l >= (1u << kLengthValueBits)) fail("grid lengths beyond the plain range");
    }
    // Segment s: its two ends and its type index.
    auto ends = [&](std::size_t s) {
        if (s < xSegments) {
            const auto j = static_cast<std::uint32_t>(s / (o.columns - 1));
            const auto k = static_cast<std::uint32_t>(s % (o.columns - 1));
            return std::pair{g.node(k, j), g.node(k + 1, j)};
        }
        const std::size_t t = s - xSegments;
        const auto i = static_cast<std::uint32_t>(t / (o.rows - 1));
        const auto k = static_cast<std::uint32_t>(t % (o.rows - 1));
        return std::pair{g.node(i, k), g.node(i, k + 1)};
    };
    auto typeOf = [&](std::size_t s) {
        const std::size_t line = s < xSegments ? s / (o.columns - 1) : (s - xSegments) / (o.rows - 1);
        return static_cast<std::uint32_t>(line % o.typeCodes.size());
    };
    // Type codes: the roads', then those of points and areas in first use; each with its shape and
    // name types.
    std::vector<TypeDeclaration> types;
    auto declare = [&](const std::string& code, unsigned shape) {
        for (std::uint32_t k = 0; k < types.size(); ++k) {
            if (types[k].code != code) continue;
            types[k].shapes |= shape;
            return k;
        }
        types.push_back({code, shape, {}, {}, {}});
        return static_cast<std::uint32_t>(types.size() - 1);
    };
    for (const std::string& c : o.typeCodes) declare(c, kLineShape);
    std::map<std::string, std::set<std::string>> tableNames;
    if (!content.streetNames.empty()) {
        tableNames["Strassenname"].insert(content.streetNames.begin(), content.streetNames.end());
        for (const std::string& c : o.typeCodes) types[declare(c, kLineShape)].nameTypes.insert("Strassenname");
    }
    std::vector<std::uint32_t> pointTypes, areaTypes;
    for (const auto& p : content.points) {
        pointTypes.push_back(declare(p.typeCode, kPointShape));
        for (const auto& [type, text] : p.names) {
            tableNames[type].insert(text);
            types[pointTypes.back()].nameTypes.insert(type);
        }
    }
    for (const auto& a : content.areas) {
        areaTypes.push_back(declare(a.typeCode, kRingShape));
        for (const auto& [type, text] : a.names) {
            tableNames[type].insert(text);
            types[areaTypes.back()].nameTypes.insert(type);
        }
    }
    auto codeIndex = [&](std::size_t s) { return declare(o.typeCodes[typeOf(s)], kLineShape); };
    // Name tables in name-type order, each name's number as the name section sorts them.
    std::map<std::string, std::map<std::string, std::uint32_t>> nameIndex;
    std::vector<NameTableShape> shapes;
    {
        MapImage scratch;
        NameSection& s = scratch.add<NameSection>(kCompileTime);
        for (const auto& [type, texts] : tableNames) s.text(type, std::vector<std::string>(texts.begin(), texts.end()));
        scratch.build();
        std::uint32_t t = 0;
        for (const auto& [type, texts] : tableNames) {
            g.nameTypes.push_back(type);
            g.names.push_back(s.model().tables.at(t++).names);
            for (std::size_t k = 0; k < g.names.back().size(); ++k) nameIndex[type][g.names.back()[k]] = static_cast<std::uint32_t>(k);
            shapes.push_back(NameTableShape{true, static_cast<std::uint32_t>(texts.size()), 0});
        }
    }
    auto entries = [&](const std::vector<std::pair<std::string, std::string>>& names) {
        std::vector<NameEntry> out;
        for (const auto& [type, text] : names) {
            const auto t = static_cast<std::uint32_t>(std::find(g.nameTypes.begin(), g.nameTypes.end(), type) - g.nameTypes.begin());
            out.push_back(NameEntry{t, nameIndex[type][text]});
        }
        return out;
    };
    const std::uint32_t streetTable = static_cast<std::uint32_t>(
        std::find(g.nameTypes.begin(), g.nameTypes.end(), "Strassenname") - g.nameTypes.begin());
    std::vector<std::vector<NameEntry>> pointNames, areaNames;
    for (const auto& p : content.points) pointNames.push_back(entries(p.names));
    for (const auto& a : content.areas) areaNames.push_back(entries(a.names));
    std::vector<std::uint32_t> streetIndex;
    if (!content.streetNames.empty()) {
        std::map<std::string, std::uint32_t>& streets = nameIndex["Strassenname"];
        streetIndex.reserve(count);
        for (std::size_t s = 0; s < count; ++s) streetIndex.push_back(streets[g.street(s, content)]);
    }
    // The image is written from the numbers alone.
    nameIndex.clear();
    tableNames.clear();

    Bounds bounds;
    bounds.cover(g.node(0, 0));
    bounds.cover(g.node(o.columns - 1, o.rows - 1));
    std::vector<TilePoint> pointAt;
    for (const auto& p : content.points) {
        pointAt.push_back(g.at(p.east, p.north));
        bounds.cover(pointAt.back());
    }
    std::vector<std::pair<TilePoint, TilePoint>> boxAt;
    for (const auto& a : content.areas) {
        boxAt.push_back({g.at(a.west, a.south), g.at(a.east, a.north)});
        bounds.cover(boxAt.back().first);
        bounds.cover(boxAt.back().second);
    }
    if (!bounds.fitsOneRootTile()) fail("grid " + name + " does not fit one root tile");
    const TileFormat f = roadFormat(bounds, types.size(), shapes);

    // Tiles by (depth, column, row); an element goes to the deepest tile down to the leaf depth
    // that holds all of it.
    // The leaf depth: the first at which the grid's box spans enough tiles.
    int leafDepth = 0;
    auto leaves = [&](int d) {
        const std::int64_t side = std::int64_t{1} << (kCoordinateBits - static_cast<unsigned>(d));
        return ((bounds.maxX - bounds.minX) / side + 1) * ((bounds.maxY - bounds.minY) / side + 1);
    };
    const std::size_t elements = count + content.points.size() + content.areas.size();
    while (leafDepth < kMaxDepth && static_cast<std::int64_t>(elements) / leaves(leafDepth) > static_cast<std::int64_t>(elementsPerTile)) {
        ++leafDepth;
    }
    using Key = std::tuple<int, std::uint32_t, std::uint32_t>;
    struct TileItems {
        std::vector<std::uint32_t> segments, points, areas;
    };
    std::map<Key, TileItems> tiles;
    auto keyOf = [&](const TilePoint& p, const TilePoint& q) {
        const std::uint32_t px = p.x - f.anchorX, py = p.y - f.anchorY, qx = q.x - f.anchorX, qy = q.y - f.anchorY;
        int d = leafDepth;
        auto cell = [&](std::uint32_t v, int depth) { return v >> (kCoordinateBits - static_cast<unsigned>(depth)); };
        while (d > 0 && (cell(px, d) != cell(qx, d) || cell(py, d) != cell(qy, d))) --d;
        return Key{d, cell(px, d), cell(py, d)};
    };
    for (std::size_t s = 0; s < count; ++s) {
        const auto [p, q] = ends(s);
        tiles[keyOf(p, q)].segments.push_back(static_cast<std::uint32_t>(s));
    }
    for (std::size_t k = 0; k < pointAt.size(); ++k) tiles[keyOf(pointAt[k], pointAt[k])].points.push_back(static_cast<std::uint32_t>(k));
    for (std::size_t k = 0; k < boxAt.size(); ++k) tiles[keyOf(boxAt[k].first, boxAt[k].second)].areas.push_back(static_cast<std::uint32_t>(k));
    TileSpec root;
    std::map<const TileSpec*, std::set<unsigned>> subtreeTypes;
    for (const auto& [key, items] : tiles) {
        const auto [depth, cx, cy] = key;
        TileSpec* tile = &root;
        TilePoint lower{f.anchorX, f.anchorY};
        std::vector<TileSpec*> path{tile};
        for (int level = 1; level <= depth; ++level) {
            const unsigned shift = static_cast<unsigned>(depth - level);
            const unsigned c = (((cx >> shift) & 1u) != 0 ? 2u : 0u) | (((cy >> shift) & 1u) != 0 ? 1u : 0u);
            const std::uint32_t half = 1u << (kCoordinateBits - static_cast<unsigned>(level));
            if ((c & 2u) != 0) lower.x += half;
            if ((c & 1u) != 0) lower.y += half;
            tile = &tile->child(c);
            path.push_back(tile);
        }
        std::set<unsigned> own;
        for (std::uint32_t s : items.segments) own.insert(codeIndex(s));
        for (std::uint32_t k : items.points) own.insert(pointTypes[k]);
        for (std::uint32_t k : items.areas) own.insert(areaTypes[k]);
        for (TileSpec* t : path) subtreeTypes[t].insert(own.begin(), own.end());
        for (unsigned k : own) tile->own[k] = true;
        const TileItems* list = &items;
        const TilePoint corner = lower;
        tile->crossOrdered = crossOrder;
        tile->elements = [&, list, corner](TileSpec& t) {
            t.edges.reserve(list->segments.size());
            for (std::uint32_t s : list->segments) {
                const auto [p, q] = ends(s);
                Edge e;
                e.type = codeIndex(s);
                e.x = p.x - corner.x;
                e.y = p.y - corner.y;
                e.oneWay = (s < xSegments ? o.oneWayRows : o.oneWayColumns) ? 1 : 0;
                if (!streetIndex.empty()) e.names.push_back(NameEntry{streetTable, streetIndex[s]});
                EdgeNode n;
                n.delta = {std::int64_t{q.x} - p.x, std::int64_t{q.y} - p.y};
                n.lengthValue = g.lengths[s];
                e.nodes.push_back(std::move(n));
                t.edges.push_back(std::move(e));
            }
            for (std::uint32_t k : list->points) {
                Poi p;
                p.type = pointTypes[k];
                p.x = pointAt[k].x - corner.x;
                p.y = pointAt[k].y - corner.y;
                p.names = pointNames[k];
                t.pois.push_back(std::move(p));
            }
            for (std::uint32_t k : list->areas) {
                const auto& [low, high] = boxAt[k];
                Area a;
                a.type = areaTypes[k];
                a.x = low.x - corner.x;
                a.y = low.y - corner.y;
                a.names = areaNames[k];
                const std::int64_t w = std::int64_t{high.x} - low.x, h = std::int64_t{high.y} - low.y;
                for (const Delta d : {Delta{w, 0}, Delta{0, h}, Delta{-w, 0}, Delta{0, -h}}) a.nodes.push_back({d, std::nullopt});
                t.areas.push_back(std::move(a));
            }
        };
    }
    for (auto& [tile, present] : subtreeTypes) {
        auto* t = const_cast<TileSpec*>(tile);
        for (unsigned k = 0; k < types.size(); ++k) {
            t->presence[k] = present.count(k) != 0;
            if (t->own.count(k) == 0) t->own[k] = false;
        }
    }
    g.tileCount = subtreeTypes.size();

    MapImage image;
    image.add<LeadingBytes>();
    RoadMapOptions options(name);
    if (crossOrder) options.cross();
    options.groups(groups);
    addRoadHeader(image.add<HeaderSection>(), f, bounds, options, types);
    NameSection& section = image.add<NameSection>(kCompileTime);
    for (std::size_t t = 0; t < g.nameTypes.size(); ++t) section.text(g.nameTypes[t], g.names[t]);
    image.add<TileSection>(f, std::move(root)).withoutElementModels();
    g.path = dir.file(name + ".kvdf");
    writeMapFile(g.path, image.build());
    return g;
}

// --- model -----------------------------------------------------------------------------------

const RoadSegmentModel* RoadMapModel::segment(const std::string& a, const std::string& b) const {
    for (const RoadSegmentModel& s : segments) {
        if ((s.from == a && s.to == b) || (s.from == b && s.to == a)) return &s;
    }
    return nullptr;
}

std::uint32_t RoadMapModel::directed(const std::string& a, const std::string& b) const {
    const RoadSegmentModel* s = segment(a, b);
    if (s == nullptr) fail("no segment " + a + "-" + b + " in map " + name);
    return s->from == a ? s->forward : s->backward;
}

TilePoint RoadMapModel::middle(const std::string& a, const std::string& b) const {
    const RoadSegmentModel* s = segment(a, b);
    if (s == nullptr) fail("no segment " + a + "-" + b + " in map " + name);
    if (!s->shape.empty()) fail("segment " + a + "-" + b + " bends: its middle is no place on it");
    const auto half = [](std::uint32_t u, std::uint32_t v) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(u) + v + 1) / 2);
    };
    return {half(s->start.x, s->end.x), half(s->start.y, s->end.y)};
}

RoadMapModel::Route RoadMapModel::route(const std::string& walk) const {
    std::vector<std::string> steps;
    std::istringstream in(walk);
    for (std::string n; in >> n;) steps.push_back(n);
    Route r;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        r.ids.push_back(directed(steps[i], steps[i + 1]));
        r.length += segment(steps[i], steps[i + 1])->length;
    }
    return r;
}

const RoadMapModel& RoadMaps::map(const std::string& name) const {
    for (const RoadMapModel& m : maps) {
        if (m.name == name) return m;
    }
    fail("no map " + name);
}

}  // namespace velmo::testsupport
