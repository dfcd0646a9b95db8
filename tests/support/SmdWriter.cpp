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

// One subtree's bytes, with where its nodes and blocks lie from its start.
struct Subtree {
    Bytes bytes;
    std::vector<std::pair<std::size_t, std::size_t>> nodes;   // preorder index, offset
    std::vector<std::pair<std::size_t, std::size_t>> blocks;  // item, offset
    std::vector<std::pair<std::size_t, bool>> leaves;         // preorder index, leaf
};

void putEntry(Bytes& body, const SmdWriter::Box& b, std::uint32_t value) {
    append(body, SmdWriter::encodeVarint(static_cast<std::uint32_t>(b.x1)));
    append(body, SmdWriter::encodeVarint(static_cast<std::uint32_t>(b.y1)));
    append(body, SmdWriter::encodeVarint(static_cast<std::uint32_t>(b.x2) - static_cast<std::uint32_t>(b.x1)));
    append(body, SmdWriter::encodeVarint(static_cast<std::uint32_t>(b.y2) - static_cast<std::uint32_t>(b.y1)));
    append(body, SmdWriter::encodeVarint(value));
}

Subtree serialize(const std::vector<BuildNode>& nodes, std::size_t at, const std::vector<SmdWriter::TreeItem>& items,
                  SmdWriter::TreeKind kind, const SmdWriter::TreeFaults& faults, std::size_t& preorder) {
    const BuildNode& n = nodes[at];
    const std::size_t me = preorder++;
    std::vector<Subtree> kids;
    for (const std::size_t c : n.children) kids.push_back(serialize(nodes, c, items, kind, faults, preorder));

    Bytes body;
    body.push_back(n.leaf ? 1 : 0);
    const std::size_t count = n.leaf ? n.items.size() : n.children.size();
    body.push_back(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        SmdWriter::Box box{};
        std::uint32_t value = 0;
        if (n.leaf) {
            const SmdWriter::TreeItem& item = items[n.items[i]];
            box = item.box;
            value = kind == SmdWriter::TreeKind::DataBlocks ? static_cast<std::uint32_t>(item.payload.size())
                                                            : static_cast<std::uint32_t>(item.value);
        } else {
            box = nodes[n.children[i]].box;
            value = static_cast<std::uint32_t>(kids[i].bytes.size());
        }
        if (faults.value && faults.value->node == me && faults.value->entry == i) value = faults.value->value;
        putEntry(body, box, value);
    }
    std::uint32_t r = static_cast<std::uint32_t>(body.size());
    if (faults.length && faults.length->node == me) r = faults.length->length;

    Subtree out;
    out.bytes = SmdWriter::encodeVarint(r);
    append(out.bytes, body);
    out.nodes.emplace_back(me, 0);
    out.leaves.emplace_back(me, n.leaf);
    for (Subtree& k : kids) {
        const std::size_t base = out.bytes.size();
        for (const auto& [index, offset] : k.nodes) out.nodes.emplace_back(index, base + offset);
        for (const auto& [item, offset] : k.blocks) out.blocks.emplace_back(item, base + offset);
        out.leaves.insert(out.leaves.end(), k.leaves.begin(), k.leaves.end());
        append(out.bytes, k.bytes);
    }
    if (n.leaf && kind == SmdWriter::TreeKind::DataBlocks) {
        for (const std::size_t item : n.items) {
            out.blocks.emplace_back(item, out.bytes.size());
            append(out.bytes, items[item].payload);
        }
    }
    return out;
}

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
    if (fanOut < 2 || fanOut > 255) throw std::invalid_argument("fan-out must be 2..255");
    std::vector<std::vector<TreeItem>> leaves;
    for (std::size_t i = 0; i < items.size(); i += fanOut) {
        leaves.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i),
                            items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + fanOut)));
    }
    return rtree(leaves, fanOut, kind, faults);
}

SmdWriter::TreeLayout SmdWriter::rtree(const std::vector<std::vector<TreeItem>>& leaves, std::size_t fanOut,
                                       TreeKind kind, const TreeFaults& faults) {
    if (fanOut < 2 || fanOut > 255) throw std::invalid_argument("fan-out must be 2..255");
    std::vector<TreeItem> items;
    std::vector<BuildNode> nodes;
    std::vector<std::size_t> level;
    for (const std::vector<TreeItem>& group : leaves) {
        if (group.size() > 255) throw std::invalid_argument("a leaf holds at most 255 items");
        BuildNode leaf;
        for (const TreeItem& item : group) {
            leaf.box = leaf.items.empty() ? item.box : unite(leaf.box, item.box);
            leaf.items.push_back(items.size());
            items.push_back(item);
        }
        level.push_back(nodes.size());
        nodes.push_back(leaf);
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
            nodes.push_back(inner);
        }
        level = up;
    }
    std::size_t preorder = 0;
    const Subtree tree = serialize(nodes, level[0], items, kind, faults, preorder);
    const std::size_t base = bytes_.size();
    append(bytes_, tree.bytes);

    TreeLayout layout;
    layout.rootOffset = base;
    layout.nodeOffsets.resize(tree.nodes.size());
    layout.nodeIsLeaf.resize(tree.nodes.size());
    for (const auto& [index, offset] : tree.nodes) layout.nodeOffsets[index] = base + offset;
    for (const auto& [index, leaf] : tree.leaves) layout.nodeIsLeaf[index] = leaf;
    if (kind == TreeKind::DataBlocks) {
        layout.blockOffsets.resize(items.size());
        for (const auto& [item, offset] : tree.blocks) layout.blockOffsets[item] = base + offset;
    }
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

}  // namespace velmo::test
