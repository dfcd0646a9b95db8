#include "support/SmdWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace velmo::test {

namespace {

using Bytes = SmdWriter::Bytes;

void append(Bytes& to, const Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }

struct BuildNode {
    bool leaf = true;
    std::vector<std::size_t> items;     // leaf: item indexes
    std::vector<std::size_t> children;  // inner: indexes into the node list
    SmdWriter::Box box{};
};

SmdWriter::Box unite(const SmdWriter::Box& a, const SmdWriter::Box& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

void putEntry(Bytes& body, const SmdWriter::Box& b, std::uint32_t value) {
    append(body, SmdWriter::encodeVarint(static_cast<std::uint32_t>(b.x1)));
    append(body, SmdWriter::encodeVarint(static_cast<std::uint32_t>(b.y1)));
    append(body, SmdWriter::encodeVarint(static_cast<std::uint32_t>(b.x2) - static_cast<std::uint32_t>(b.x1)));
    append(body, SmdWriter::encodeVarint(static_cast<std::uint32_t>(b.y2) - static_cast<std::uint32_t>(b.y1)));
    append(body, SmdWriter::encodeVarint(value));
}

// Lays a built tree out in two passes: the subtree lengths first (inner values need them before
// the children are written), then the bytes straight into the output, so a large tree is held
// once.
class TreeSerializer {
public:
    TreeSerializer(const std::vector<BuildNode>& nodes, const std::vector<SmdWriter::TreeItem>& items,
                   SmdWriter::TreeKind kind, const SmdWriter::TreeFaults& faults)
        : nodes_(nodes), items_(items), kind_(kind), faults_(faults), preorder_(nodes.size()), length_(nodes.size()) {}

    void write(std::size_t root, Bytes& out, SmdWriter::TreeLayout& layout) {
        std::size_t preorder = 0;
        measure(root, preorder);
        layout.nodeOffsets.resize(preorder);
        layout.nodeIsLeaf.resize(preorder);
        if (kind_ == SmdWriter::TreeKind::DataBlocks) layout.blockOffsets.resize(items_.size());
        out.reserve(out.size() + length_[root]);
        emit(root, out, layout);
    }

private:
    void measure(std::size_t at, std::size_t& preorder) {
        preorder_[at] = preorder++;
        std::size_t length = 0;
        for (const std::size_t c : nodes_[at].children) {
            measure(c, preorder);
            length += length_[c];
        }
        const Bytes head = header(at);
        length += head.size();
        if (nodes_[at].leaf && kind_ == SmdWriter::TreeKind::DataBlocks) {
            for (const std::size_t item : nodes_[at].items) length += items_[item].payload.size();
        }
        length_[at] = length;
    }

    // The node's R and body.
    Bytes header(std::size_t at) const {
        const BuildNode& n = nodes_[at];
        const std::size_t me = preorder_[at];
        Bytes body;
        body.push_back(n.leaf ? 1 : 0);
        const std::size_t count = n.leaf ? n.items.size() : n.children.size();
        body.push_back(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            SmdWriter::Box box{};
            std::uint32_t value = 0;
            if (n.leaf) {
                const SmdWriter::TreeItem& item = items_[n.items[i]];
                box = item.box;
                value = kind_ == SmdWriter::TreeKind::DataBlocks ? static_cast<std::uint32_t>(item.payload.size())
                                                                 : static_cast<std::uint32_t>(item.value);
            } else {
                box = nodes_[n.children[i]].box;
                value = static_cast<std::uint32_t>(length_[n.children[i]]);
            }
            if (faults_.value && faults_.value->node == me && faults_.value->entry == i) value = faults_.value->value;
            putEntry(body, box, value);
        }
        std::uint32_t r = static_cast<std::uint32_t>(body.size());
        if (faults_.length && faults_.length->node == me) r = faults_.length->length;
        Bytes head = SmdWriter::encodeVarint(r);
        append(head, body);
        return head;
    }

    void emit(std::size_t at, Bytes& out, SmdWriter::TreeLayout& layout) const {
        const BuildNode& n = nodes_[at];
        layout.nodeOffsets[preorder_[at]] = out.size();
        layout.nodeIsLeaf[preorder_[at]] = n.leaf;
        append(out, header(at));
        for (const std::size_t c : n.children) emit(c, out, layout);
        if (n.leaf && kind_ == SmdWriter::TreeKind::DataBlocks) {
            for (const std::size_t item : n.items) {
                layout.blockOffsets[item] = out.size();
                append(out, items_[item].payload);
            }
        }
    }

    const std::vector<BuildNode>& nodes_;
    const std::vector<SmdWriter::TreeItem>& items_;
    SmdWriter::TreeKind kind_;
    const SmdWriter::TreeFaults& faults_;
    std::vector<std::size_t> preorder_;
    std::vector<std::size_t> length_;  // of each subtree
};

}  // namespace

Bytes SmdWriter::encodeVarint(std::uint64_t v) {
    Bytes groups;
    do {
        groups.push_back(static_cast<std::uint8_t>(v & 0x7F));
        v >>= 7;
    } while (v != 0);
    Bytes out(groups.rbegin(), groups.rend());
    for (std::size_t i = 0; i + 1 < out.size(); ++i) out[i] |= 0x80;
    return out;
}

std::uint32_t SmdWriter::zigzag32(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) << 1) ^ (v < 0 ? 0xFFFFFFFFu : 0u);
}

std::uint64_t SmdWriter::zigzag64Value(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ (v < 0 ? ~std::uint64_t{0} : std::uint64_t{0});
}

SmdWriter& SmdWriter::varint(std::uint32_t v) { return raw(encodeVarint(v)); }

SmdWriter& SmdWriter::varint64(std::uint64_t v) { return raw(encodeVarint(v)); }

SmdWriter& SmdWriter::zigzag(std::int32_t v) { return varint(zigzag32(v)); }

SmdWriter& SmdWriter::zigzag64(std::int64_t v) { return varint64(zigzag64Value(v)); }

SmdWriter& SmdWriter::string(std::string_view utf8) {
    varint(static_cast<std::uint32_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
    return *this;
}

SmdWriter& SmdWriter::u32le(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}

SmdWriter& SmdWriter::doubleLE(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
}

SmdWriter& SmdWriter::i32be(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 3; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
}

SmdWriter& SmdWriter::raw(const Bytes& b) {
    append(bytes_, b);
    return *this;
}

SmdWriter& SmdWriter::raw(std::initializer_list<std::uint8_t> b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
}

SmdWriter& SmdWriter::fill(std::size_t n, std::uint8_t byte) {
    bytes_.insert(bytes_.end(), n, byte);
    return *this;
}

SmdWriter::TreeLayout SmdWriter::rtree(const std::vector<TreeItem>& items, std::size_t fanOut, TreeKind kind,
                                       const TreeFaults& faults) {
    std::vector<std::size_t> groups;
    for (std::size_t i = 0; i < items.size(); i += fanOut) groups.push_back(std::min(fanOut, items.size() - i));
    return rtreeOfGroups(items, groups, fanOut, kind, faults);
}

SmdWriter::TreeLayout SmdWriter::rtree(const std::vector<std::vector<TreeItem>>& leaves, std::size_t fanOut,
                                       TreeKind kind, const TreeFaults& faults) {
    std::vector<TreeItem> items;
    std::vector<std::size_t> groups;
    for (const std::vector<TreeItem>& group : leaves) {
        items.insert(items.end(), group.begin(), group.end());
        groups.push_back(group.size());
    }
    return rtreeOfGroups(items, groups, fanOut, kind, faults);
}

SmdWriter::TreeLayout SmdWriter::rtreeOfGroups(const std::vector<TreeItem>& items, const std::vector<std::size_t>& groups,
                                               std::size_t fanOut, TreeKind kind, const TreeFaults& faults) {
    if (fanOut < 2 || fanOut > 255) throw std::invalid_argument("fan-out must be 2..255");
    std::vector<BuildNode> nodes;
    std::vector<std::size_t> level;
    std::size_t next = 0;
    for (const std::size_t group : groups) {
        if (group > 255) throw std::invalid_argument("a leaf holds at most 255 items");
        BuildNode leaf;
        for (; leaf.items.size() < group; ++next) {
            leaf.box = leaf.items.empty() ? items[next].box : unite(leaf.box, items[next].box);
            leaf.items.push_back(next);
        }
        level.push_back(nodes.size());
        nodes.push_back(std::move(leaf));
    }
    if (level.empty()) {
        level.push_back(0);
        nodes.emplace_back();
    }
    while (level.size() > 1) {
        std::vector<std::size_t> up;
        for (std::size_t i = 0; i < level.size(); i += fanOut) {
            BuildNode inner;
            inner.leaf = false;
            for (std::size_t k = i; k < std::min(level.size(), i + fanOut); ++k) {
                inner.box = inner.children.empty() ? nodes[level[k]].box : unite(inner.box, nodes[level[k]].box);
                inner.children.push_back(level[k]);
            }
            up.push_back(nodes.size());
            nodes.push_back(std::move(inner));
        }
        level = up;
    }
    TreeLayout layout;
    layout.rootOffset = bytes_.size();
    TreeSerializer(nodes, items, kind, faults).write(level[0], bytes_, layout);
    return layout;
}

void SmdWriter::sortForLocality(std::vector<TreeItem>& items, std::size_t fanOut) {
    const auto centre = [](const Box& b, bool x) {
        return x ? (static_cast<double>(b.x1) + b.x2) / 2 : (static_cast<double>(b.y1) + b.y2) / 2;
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const TreeItem& a, const TreeItem& b) { return centre(a.box, true) < centre(b.box, true); });
    const std::size_t leaves = (items.size() + fanOut - 1) / fanOut;
    const auto strips = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(leaves))));
    const std::size_t perStrip = strips == 0 ? items.size() : strips * fanOut;
    for (std::size_t i = 0; i < items.size(); i += perStrip) {
        const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + perStrip));
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(i), end, [&](const TreeItem& a, const TreeItem& b) {
            return centre(a.box, false) < centre(b.box, false);
        });
    }
}

std::size_t SmdWriter::node(std::uint8_t leafByte, const std::vector<NodeEntry>& entries) {
    Bytes body{leafByte, static_cast<std::uint8_t>(entries.size())};
    for (const NodeEntry& e : entries) {
        for (const std::uint32_t v : {e.x1, e.y1, e.w, e.h, e.value}) append(body, encodeVarint(v));
    }
    const std::size_t at = bytes_.size();
    varint(static_cast<std::uint32_t>(body.size()));
    append(bytes_, body);
    return at;
}

Bytes SmdWriter::versionValue(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes SmdWriter::precisionValue(double precision) {
    SmdWriter w;
    w.doubleLE(precision);
    return w.bytes();
}

Bytes SmdWriter::boundsValue(std::int64_t x, std::int64_t y, std::uint64_t w, std::uint64_t h) {
    SmdWriter out;
    out.zigzag64(x).zigzag64(y).varint64(w).varint64(h);
    return out.bytes();
}

std::vector<Bytes> SmdWriter::kindRuns(const std::vector<RecordPoint>& points) {
    std::vector<Bytes> out(points.size());
    for (std::size_t i = 0; i < points.size();) {
        std::size_t end = i + 1;
        while (end < points.size() && points[end].kind == points[i].kind) ++end;
        const std::size_t run = end - i;
        if (run == 1) {
            out[i] = {points[i].kind};
        } else {
            out[i] = {static_cast<std::uint8_t>(0x80 | points[i].kind)};
            append(out[i], encodeVarint(run));
        }
        i = end;
    }
    return out;
}

SmdWriter& SmdWriter::pointList(const PointList& l, const Box& entry, const std::vector<std::uint32_t>* pointIds) {
    varint(l.declaredCount.value_or(static_cast<std::uint32_t>(l.points.size())));
    const std::vector<Bytes> kinds = l.kindBytes ? *l.kindBytes : kindRuns(l.points);
    std::uint32_t x = static_cast<std::uint32_t>(entry.x1);
    std::uint32_t y = static_cast<std::uint32_t>(entry.y1);
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < l.points.size(); ++i) {
        if (i < kinds.size()) raw(kinds[i]);
        const auto px = static_cast<std::uint32_t>(l.points[i].x);
        const auto py = static_cast<std::uint32_t>(l.points[i].y);
        zigzag(static_cast<std::int32_t>(px - x));
        zigzag(static_cast<std::int32_t>(py - y));
        x = px;
        y = py;
        if (pointIds != nullptr) {
            const std::uint32_t next = i < pointIds->size() ? (*pointIds)[i] : id;
            varint(next - id);
            id = next;
        }
    }
    return *this;
}

SmdWriter& SmdWriter::propertyList(const MainRecord& r) {
    raw({static_cast<std::uint8_t>(r.propertyCount.value_or(static_cast<std::uint32_t>(r.properties.size())))});
    for (const RecordProperty& p : r.properties) {
        raw({p.index});
        varint(p.declaredLength.value_or(static_cast<std::uint32_t>(p.value.size())));
        bytes_.insert(bytes_.end(), p.value.begin(), p.value.end());
    }
    return *this;
}

namespace {

bool isPoint(const SmdWriter::Box& b) { return b.x1 == b.x2 && b.y1 == b.y2; }

}  // namespace

Bytes SmdWriter::mainRecord03(const MainRecord& r, const Box& entry) {
    SmdWriter w;
    w.varint(r.flags);
    if (r.typeIndex) w.varint(*r.typeIndex);
    if (!isPoint(entry)) {
        if ((r.flags & 1) != 0) {
            w.varint(r.part.partId);
            w.pointList(r.part.list, entry, &r.part.pointIds);
        } else {
            w.pointList(r.list, entry, nullptr);
        }
    }
    w.propertyList(r);
    return w.bytes();
}

Bytes SmdWriter::mainRecord02(const MainRecord& r, const Box& entry) {
    SmdWriter w;
    w.raw({static_cast<std::uint8_t>(r.typeIndex.value_or(0))});
    if (!isPoint(entry)) w.pointList(r.list, entry, nullptr);
    w.propertyList(r);
    return w.bytes();
}

Bytes SmdWriter::shapePartRecord(const ShapePartData& p, const Box& entry) {
    SmdWriter w;
    w.varint(p.partId);
    w.pointList(p.list, entry, &p.pointIds);
    return w.bytes();
}

Bytes SmdWriter::stringsValue(const std::vector<std::string>& texts) {
    SmdWriter out;
    for (const std::string& t : texts) out.string(t);
    return out.bytes();
}

namespace {

// The node's subtree; nodes get offsets relative to its start, in preorder.
Bytes encodeNameNode(const SmdWriter::NameNode& node, const std::string& fullName,
                     std::vector<SmdWriter::NamedNode>& nodes) {
    SmdWriter ids;
    std::uint32_t previous = 0;
    for (std::int64_t id : node.ids) {
        const auto v = static_cast<std::uint32_t>(id);
        ids.varint(v - previous);
        previous = v;
    }
    std::vector<Bytes> subtrees;
    std::vector<std::vector<SmdWriter::NamedNode>> childNodes(node.children.size());
    SmdWriter children;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const SmdWriter::NameNode& child = node.children[i];
        subtrees.push_back(encodeNameNode(child, fullName + child.suffix, childNodes[i]));
        children.string(child.suffix).varint(child.size.value_or(static_cast<std::uint32_t>(subtrees.back().size())));
    }
    SmdWriter out;
    out.varint(node.idLength.value_or(static_cast<std::uint32_t>(ids.size()))).raw(ids.bytes());
    out.varint(node.childLength.value_or(static_cast<std::uint32_t>(children.size()))).raw(children.bytes());
    nodes.push_back({0, fullName});
    std::size_t at = out.size();
    for (std::size_t i = 0; i < subtrees.size(); ++i) {
        for (const SmdWriter::NamedNode& n : childNodes[i]) nodes.push_back({n.offset + at, n.fullName});
        at += subtrees[i].size();
        out.raw(subtrees[i]);
    }
    return out.bytes();
}

}  // namespace

namespace {

std::u32string utf32Of(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string utf8Of(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

using NamedIds = std::pair<std::u32string, std::vector<std::int64_t>>;

// The node for names[lo, hi), which all share their first depth characters.
SmdWriter::NameNode treeOf(const std::vector<NamedIds>& names, std::size_t lo, std::size_t hi, std::size_t depth) {
    SmdWriter::NameNode node;
    while (lo < hi && names[lo].first.size() == depth) {
        node.ids.insert(node.ids.end(), names[lo].second.begin(), names[lo].second.end());
        ++lo;
    }
    while (lo < hi) {
        std::size_t end = lo + 1;
        while (end < hi && names[end].first[depth] == names[lo].first[depth]) ++end;
        // The group's common prefix: that of its first and last name (sorted).
        const std::u32string& a = names[lo].first;
        const std::u32string& b = names[end - 1].first;
        std::size_t common = depth + 1;
        while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
        SmdWriter::NameNode child = treeOf(names, lo, end, common);
        child.suffix = utf8Of(std::u32string_view(a).substr(depth, common - depth));
        node.children.push_back(std::move(child));
        lo = end;
    }
    return node;
}

}  // namespace

SmdWriter::NameNode SmdWriter::nameTreeOf(std::vector<std::pair<std::string, std::vector<std::int64_t>>> names) {
    std::vector<NamedIds> wide;
    for (auto& [text, ids] : names) wide.emplace_back(utf32Of(text), std::move(ids));
    std::sort(wide.begin(), wide.end(), [](const NamedIds& x, const NamedIds& y) { return x.first < y.first; });
    return treeOf(wide, 0, wide.size(), 0);
}

SmdWriter::NameIndexLayout SmdWriter::nameIndexSection(const std::vector<NameTree>& trees,
                                                       std::optional<std::uint32_t> headerLength) {
    NameIndexLayout layout;
    std::vector<Bytes> encoded;
    std::vector<std::vector<NamedNode>> treeNodes(trees.size());
    SmdWriter header;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        encoded.push_back(encodeNameNode(trees[i].root, "", treeNodes[i]));
        header.string(trees[i].key).varint(trees[i].count).varint(trees[i].size.value_or(static_cast<std::uint32_t>(encoded[i].size())));
    }
    SmdWriter body;
    body.varint(headerLength.value_or(static_cast<std::uint32_t>(header.size()))).raw(header.bytes());
    const std::size_t bodyStart = size() + 5;
    std::size_t at = bodyStart + body.size();
    for (std::size_t i = 0; i < trees.size(); ++i) {
        layout.treeStarts.push_back(at);
        for (const NamedNode& n : treeNodes[i]) layout.nodes.push_back({n.offset + at, n.fullName});
        body.raw(encoded[i]);
        at += encoded[i].size();
    }
    layout.section = section(3, body.bytes());
    return layout;
}

SmdWriter& SmdWriter::patchU32(std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
}

SmdWriter::SectionLayout SmdWriter::header(const Header& h) {
    SectionLayout layout;
    if (h.magic) {
        raw(*h.magic);
    } else {
        raw({0x53, 0x4D, 0x44});
    }
    layout.start = size();
    u32le(0).raw({h.typeByte});
    for (const HeaderEntry& e : h.entries) {
        string(e.name);
        varint(e.declaredLength.value_or(static_cast<std::uint32_t>(e.value.size())));
        raw(e.value);
    }
    layout.end = size();
    patchU32(layout.start, h.sectionEnd.value_or(static_cast<std::uint32_t>(layout.end)));
    return layout;
}

SmdWriter::SectionLayout SmdWriter::section(std::uint8_t type, const Bytes& body, std::optional<std::uint32_t> sectionEnd) {
    SectionLayout layout;
    layout.start = size();
    u32le(0).raw({type}).raw(body);
    layout.end = size();
    patchU32(layout.start, sectionEnd.value_or(static_cast<std::uint32_t>(layout.end)));
    return layout;
}

SmdWriter::SectionLayout SmdWriter::dataSection(const DataSection& s) {
    SectionLayout layout;
    layout.start = size();
    u32le(0).raw({2});
    SmdWriter block;
    if (s.version03) {
        block.varint(static_cast<std::uint32_t>(s.typeIndexes.size()));
        for (std::uint32_t index : s.typeIndexes) block.varint(index);
    } else {
        block.u32le(static_cast<std::uint32_t>(s.typeIndexes.size()));
        for (std::uint32_t index : s.typeIndexes) block.raw({static_cast<std::uint8_t>(index)});
    }
    i32be(s.blockLength.value_or(static_cast<std::int32_t>(block.size())));
    raw(block.bytes());
    std::size_t firstAt = 0;
    if (s.version03) {
        firstAt = size();
        u32le(0);
    }
    layout.treeStart = size();
    layout.tree = rtree(s.items, s.fanOut, TreeKind::DataBlocks);
    std::vector<std::size_t> nextAt;
    for (const RefineBlock& r : s.refinements) {
        layout.refinementStarts.push_back(size());
        nextAt.push_back(size());
        u32le(0).doubleLE(r.threshold);
        layout.refinementTrees.push_back(rtree(r.items, s.fanOut, TreeKind::DataBlocks));
    }
    layout.end = size();
    const auto end32 = static_cast<std::uint32_t>(layout.end);
    patchU32(layout.start, s.sectionEnd.value_or(end32));
    if (s.version03) {
        const std::uint32_t first =
            layout.refinementStarts.empty() ? end32 : static_cast<std::uint32_t>(layout.refinementStarts[0]);
        patchU32(firstAt, s.firstRefinement.value_or(first));
    }
    for (std::size_t i = 0; i < nextAt.size(); ++i) {
        const std::uint32_t next =
            i + 1 < nextAt.size() ? static_cast<std::uint32_t>(layout.refinementStarts[i + 1]) : end32;
        patchU32(nextAt[i], s.refinements[i].next.value_or(next));
    }
    return layout;
}

SmdWriter& SmdWriter::truncate(std::size_t n) {
    if (n < bytes_.size()) bytes_.resize(n);
    return *this;
}

SmdWriter& SmdWriter::junk(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(random()));
    return *this;
}

void SmdWriter::writeTo(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

SmdWriter::Box SmdWriter::entryBox(const std::vector<RecordPoint>& points) {
    if (points.empty()) return {0, 0, 0, 0};
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const RecordPoint& p : points) {
        b.x1 = std::min(b.x1, p.x);
        b.y1 = std::min(b.y1, p.y);
        b.x2 = std::max(b.x2, p.x);
        b.y2 = std::max(b.y2, p.y);
    }
    return b;
}

namespace {

std::size_t indexIn(const std::vector<std::string>& table, const std::string& name) {
    const auto at = std::find(table.begin(), table.end(), name);
    if (at == table.end()) throw std::invalid_argument("not in the table: " + name);
    return static_cast<std::size_t>(at - table.begin());
}

}  // namespace

SmdWriter::FeatureFileLayout SmdWriter::featureFile(const FeatureFile& f) {
    FeatureFileLayout layout;
    layout.records.resize(f.features.size());
    std::vector<std::size_t> sectionOf(f.features.size(), f.sections.size());
    for (std::size_t i = 0; i < f.features.size(); ++i) {
        for (std::size_t k = 0; k < f.sections.size() && sectionOf[i] == f.sections.size(); ++k) {
            const auto& types = f.sections[k].types;
            if (std::find(types.begin(), types.end(), f.features[i].type) != types.end()) sectionOf[i] = k;
        }
        if (sectionOf[i] == f.sections.size()) throw std::invalid_argument("no section for " + f.features[i].type);
        layout.records[i].entry = entryBox(f.features[i].points);
        layout.records[i].section = sectionOf[i];
    }
    // The header's bounds: the union of the entry boxes.
    Box all{0, 0, 0, 0};
    for (std::size_t i = 0; i < layout.records.size(); ++i) {
        const Box& b = layout.records[i].entry;
        if (i == 0) {
            all = b;
        } else {
            all = {std::min(all.x1, b.x1), std::min(all.y1, b.y1), std::max(all.x2, b.x2), std::max(all.y2, b.y2)};
        }
    }
    layout.bounds = all;
    Header h;
    h.entries = {{"version", versionValue(f.version), {}},
                 {"precision", precisionValue(f.precision), {}},
                 {"bounds",
                  boundsValue(all.x1, all.y1, static_cast<std::uint64_t>(static_cast<std::int64_t>(all.x2) - all.x1),
                              static_cast<std::uint64_t>(static_cast<std::int64_t>(all.y2) - all.y1)),
                  {}},
                 {"typecodes", stringsValue(f.typecodes), {}},
                 {"propertyNames", stringsValue(f.propertyNames), {}}};
    header(h);
    const bool v03 = f.version != "0.2";
    for (std::size_t k = 0; k < f.sections.size(); ++k) {
        const ModelSection& ms = f.sections[k];
        DataSection ds;
        ds.version03 = v03;
        ds.fanOut = f.fanOut;
        for (const std::string& t : ms.types) ds.typeIndexes.push_back(static_cast<std::uint32_t>(indexIn(f.typecodes, t)));
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < f.features.size(); ++i) {
            if (sectionOf[i] != k) continue;
            const ModelFeature& mf = f.features[i];
            MainRecord r;
            if (!v03 || ms.types.size() > 1) r.typeIndex = static_cast<std::uint32_t>(indexIn(f.typecodes, mf.type));
            if (mf.partId) {
                r.flags = 1;
                r.part.partId = *mf.partId;
                r.part.list.points = mf.points;
                r.part.pointIds = mf.pointIds;
            } else {
                r.list.points = mf.points;
            }
            for (const auto& [name, value] : mf.properties) {
                r.properties.push_back({static_cast<std::uint8_t>(indexIn(f.propertyNames, name)), value, {}});
            }
            if (mf.corrupt) mf.corrupt(r);
            const Box& box = layout.records[i].entry;
            TreeItem item{box, v03 ? mainRecord03(r, box) : mainRecord02(r, box), static_cast<std::int32_t>(i)};
            layout.records[i].length = item.payload.size();
            ds.items.push_back(std::move(item));
        }
        if (f.sortForLocality) sortForLocality(ds.items, f.fanOut);
        for (const ModelRefinement& mr : ms.refinements) {
            RefineBlock rb;
            rb.threshold = mr.threshold;
            for (const ShapePartData& p : mr.parts) {
                const Box box = entryBox(p.list.points);
                rb.items.push_back({box, shapePartRecord(p, box), 0});
            }
            ds.refinements.push_back(std::move(rb));
        }
        const SectionLayout sl = dataSection(ds);
        for (std::size_t j = 0; j < ds.items.size(); ++j) {
            layout.records[static_cast<std::size_t>(ds.items[j].value)].offset = sl.tree.blockOffsets[j];
        }
        layout.sections.push_back(sl);
    }
    return layout;
}

SmdWriter::FeatureFile SmdWriter::generatedFile(const Generated& g) {
    FeatureFile f;
    const std::size_t typeCount = std::max<std::size_t>(g.typeCount, 1);
    for (std::size_t t = 0; t < typeCount; ++t) f.typecodes.push_back("t" + std::to_string(t));
    if (g.pointEvery != 0) f.typecodes.push_back("pt");
    f.propertyNames = {"p0", "p1"};
    if (g.levels != 0) f.propertyNames.push_back("level");
    if (g.nameEvery != 0) f.propertyNames.push_back("name");
    f.sortForLocality = true;
    f.fanOut = 16;
    ModelSection section;
    section.types = f.typecodes;
    ModelRefinement refinement;
    std::mt19937 random(g.seed);
    const auto uniform = [&random](std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(random);
    };
    for (std::size_t i = 0; i < g.records; ++i) {
        ModelFeature mf;
        const bool point = g.pointEvery != 0 && i % g.pointEvery == g.pointEvery - 1;
        mf.type = point ? "pt" : f.typecodes[i % typeCount];
        const bool coin = uniform(0, 1) == 1;
        const bool area = !point && (g.areaTypes == 0 ? coin : i % typeCount + g.areaTypes >= typeCount);
        auto n = static_cast<std::size_t>(uniform(static_cast<std::int32_t>(g.minPoints), static_cast<std::int32_t>(g.maxPoints)));
        if (point) n = 1;
        const bool line = !area && !point;
        const bool named = g.nameEvery != 0 && line && i % g.nameEvery == 0;
        std::int32_t x = uniform(0, g.extent - 1);
        std::int32_t y = uniform(0, g.extent - 1);
        std::int32_t dx = 0, dy = 0;
        for (std::size_t k = 0; k < n; ++k) {
            mf.points.push_back({x, y, static_cast<std::uint8_t>(k == 0 ? (area ? 3 : 2) : 5)});
            const std::int32_t sx = uniform(-g.step, g.step);
            const std::int32_t sy = uniform(-g.step, g.step);
            if (k == 0 || !named) {
                dx = sx;
                dy = sy;
            }
            x = std::clamp(x + dx, 0, g.extent - 1);
            y = std::clamp(y + dy, 0, g.extent - 1);
        }
        mf.properties = {{"p0", "name " + std::to_string(i)}, {"p1", std::to_string(uniform(0, 99999))}};
        if (g.levels != 0 && line) mf.properties.emplace_back("level", std::to_string((i / typeCount) % g.levels));
        if (named) mf.properties.emplace_back("name", "street " + std::to_string(i));
        if (g.partEvery != 0 && i % g.partEvery == 0 && !point) {
            const auto id = static_cast<std::uint32_t>(i);
            mf.partId = id;
            for (std::size_t k = 0; k < n; ++k) mf.pointIds.push_back(static_cast<std::uint32_t>(2 * k));
            ShapePartData extra;
            extra.partId = id;
            extra.list.points = {{mf.points[0].x, mf.points[0].y, 5}};
            extra.pointIds = {1};
            refinement.parts.push_back(extra);
        }
        f.features.push_back(std::move(mf));
    }
    // No block without parts: its empty tree would end the file in three bytes, and a node is read
    // five bytes at a time.
    if (!refinement.parts.empty()) section.refinements.push_back(std::move(refinement));
    f.sections.push_back(std::move(section));
    return f;
}

}  // namespace velmo::test
