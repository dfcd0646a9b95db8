#include "support/QuadTreeGenerator.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace velmo::testsupport {

namespace {

struct Builder {
    const QuadTreeOptions& o;
    std::vector<QuadTile>& tiles;

    bool exists(const std::string& name) const { return !o.exists || o.exists(name); }

    // Builds the tile and its subtree; returns its index and fills spec.
    int build(const std::string& name, int depth, int parent, TileSpec& spec) {
        const int index = static_cast<int>(tiles.size());
        tiles.emplace_back();
        {
            QuadTile& t = tiles.back();
            t.name = name;
            t.depth = depth;
            t.parent = parent;
            if (o.ownTypes) t.ownTypes = o.ownTypes(name);
            std::sort(t.ownTypes.begin(), t.ownTypes.end());
            t.ownTypes.erase(std::unique(t.ownTypes.begin(), t.ownTypes.end()), t.ownTypes.end());
        }
        std::set<unsigned> subtree(tiles[static_cast<std::size_t>(index)].ownTypes.begin(),
                                   tiles[static_cast<std::size_t>(index)].ownTypes.end());
        if (depth < static_cast<int>(o.levels)) {
            for (unsigned c = 0; c < 4; ++c) {
                const std::string child = name + static_cast<char>('0' + c);
                if (!exists(child)) continue;
                const int ci = build(child, depth + 1, index, spec.child(c));
                tiles[static_cast<std::size_t>(index)].children[c] = ci;
                for (std::size_t k = 0; k < o.typeCount; ++k) {
                    if (tiles[static_cast<std::size_t>(ci)].presence[k]) subtree.insert(static_cast<unsigned>(k));
                }
            }
        }
        QuadTile& t = tiles[static_cast<std::size_t>(index)];
        t.presence.assign(o.typeCount, false);
        for (unsigned k = 0; k < o.typeCount; ++k) {
            const bool present = subtree.count(k) != 0;
            t.presence[k] = present;
            spec.presence[k] = present;
            if (present) spec.own[k] = std::binary_search(t.ownTypes.begin(), t.ownTypes.end(), k);
        }
        return index;
    }
};

// The writer's model tiles in the same depth-first order.
void attachModel(QuadTree& tree) {
    const TileTreeModel& model = tileSectionOf(tree.image).model();
    if (model.tiles.size() != tree.tiles.size()) throw std::logic_error("QuadTree: the model has other tiles");
    for (std::size_t i = 0; i < tree.tiles.size(); ++i) {
        QuadTile& t = tree.tiles[i];
        const TileModel& m = model.tiles[i];
        if (m.depth != t.depth) throw std::logic_error("QuadTree: the model's order differs");
        t.address = m.address;
        t.ownDataEnd = m.ownDataEnd;
        t.subtreeEnd = m.subtreeEnd;
        t.lower = m.lower;
        t.upper = m.upper;
    }
}

TileFormat formatOf(const QuadTreeOptions& o) {
    TileFormat f;
    f.bitSize = o.bitSize;
    f.coordinateX = o.coordinateX;
    f.coordinateY = o.coordinateY;
    f.anchorX = o.anchorX;
    f.anchorY = o.anchorY;
    f.typeCount = o.typeCount;
    return f;
}

}  // namespace

int QuadTree::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].name == name) return static_cast<int>(i);
    }
    throw std::invalid_argument("QuadTree: no tile " + name);
}

int QuadTree::tileAt(std::uint64_t p) const {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].address <= p && p < tiles[i].ownDataEnd) return static_cast<int>(i);
    }
    return -1;
}

QuadTree generateQuadTree(const QuadTreeOptions& options) {
    QuadTree tree;
    tree.format = formatOf(options);
    TileSpec root;
    Builder{options, tree.tiles}.build("r", 0, -1, root);
    tree.image = tileMapImage(tree.format, std::move(root), options.extraEntries);
    tree.bytes = tree.image.build();
    attachModel(tree);
    return tree;
}

QuadTree chainQuadTree(unsigned levels, unsigned bitSize, unsigned typeCount) {
    QuadTreeOptions o;
    o.levels = levels;
    o.bitSize = bitSize;
    o.coordinateX = 32 - bitSize;
    o.coordinateY = 32 - bitSize;
    o.typeCount = typeCount;
    // Every child of a tile on the chain exists; only child 0 has children of its own.
    o.exists = [](const std::string& name) {
        return name.size() <= 2 || name.find_first_not_of('0', 1) >= name.size() - 1;
    };
    o.ownTypes = [typeCount](const std::string&) {
        std::vector<unsigned> all;
        for (unsigned k = 0; k < typeCount; ++k) all.push_back(k);
        return all;
    };
    return generateQuadTree(o);
}

}  // namespace velmo::testsupport
