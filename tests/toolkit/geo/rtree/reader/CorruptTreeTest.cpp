#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TreeFiles.h"
#include "toolkit/util/DataBuffer.h"

namespace {

using namespace velmo::test::rtree;
using velmo::test::CapturingLogWriter;
using velmo::test::SmdWriter;
using ::com::kest::map::tarnel::util::DataBuffer;
using ::com::kest::map::tarnel::util::DataBufferPtr;
using Faults = SmdWriter::TreeFaults;

// Two leaves of three items under one root: preorder 0 root, 1 and 2 the leaves.
std::vector<SmdWriter::TreeItem> sixItems() {
    std::vector<SmdWriter::TreeItem> items;
    for (std::int32_t i = 0; i < 6; ++i) items.push_back(item(i * 10, 0, i * 10 + 5, 5, i, 4, static_cast<std::uint8_t>(i)));
    return items;
}

struct Corruption {
    const char* name;
    std::function<void(SmdWriter&, SmdWriter::TreeLayout&)> write;
};

const Corruption kCorruptions[] = {
    {"R above the longest node",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) { l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {Faults::Length{1, 6378}, {}}); }},
    {"R below 2",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) { l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {Faults::Length{0, 1}, {}}); }},
    {"R past the end of the file",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) { l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {Faults::Length{2, 6000}, {}}); }},
    {"entries past R",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) { l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {Faults::Length{1, 6}, {}}); }},
    {"a subtree past the end",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) {
         l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {{}, Faults::Value{0, 1, 100000}});
     }},
    {"a negative inner value",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) {
         l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {{}, Faults::Value{0, 0, 0x80000000u}});
     }},
    {"an inner value too small for a node",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) { l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {{}, Faults::Value{0, 1, 2}}); }},
    // The first subtree claims less than its node: its node reaches into the second.
    {"a subtree shorter than its node",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) { l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {{}, Faults::Value{0, 0, 3}}); }},
    {"a block past the end",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) {
         l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks, {{}, Faults::Value{2, 2, 400}});
     }},
    {"R without an ending byte",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) {
         l.rootOffset = w.size();
         w.raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00});
     }},
    {"cut inside the first leaf",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) {
         l = w.rtree(sixItems(), 3, SmdWriter::TreeKind::DataBlocks);
         w.truncate(l.nodeOffsets[1] + 6);
     }},
    // 255 entries that all lead to the same child, chained: refused at the first node.
    {"entries sharing one child",
     [](SmdWriter& w, SmdWriter::TreeLayout& l) {
         l.rootOffset = w.size();
         for (int level = 0; level < 8; ++level) w.node(0, std::vector<SmdWriter::NodeEntry>(255, {0, 0, 1, 1, 0}));
         w.node(1, {{0, 0, 1, 1, 0}});
         w.fill(8, 0);
     }},
};

// Each corruption ends every query early with one "failed to read from " line, or with "could
// not read from " where a block is loaded.
TEST(CorruptTreeTest, EveryQueryEndsWithOneLogLine) {
    TreeFiles files;
    for (const Corruption& c : kCorruptions) {
        SCOPED_TRACE(c.name);
        SmdWriter w;
        w.fill(3, 0x55);
        SmdWriter::TreeLayout layout;
        c.write(w, layout);
        const DataReaderPtr file = files.open(w);
        const auto root = static_cast<std::int32_t>(layout.rootOffset);
        const reader::SpatialIndexDataBufferReaderPtr index(new reader::SpatialIndexDataBufferReader(file, root));
        const FunctionMeasurePtr byX(new FunctionMeasure([](const FunctionMeasure::Rect& r) { return std::get<0>(r); }));
        const std::function<std::size_t()> queries[] = {
            [&] { return valuesOf(geo::SpatialIndexIntPtr(index.get())->getSpatialEnumeration()).size(); },
            [&] { return valuesOf(geo::SpatialIndexIntPtr(index.get())->getVicinityEnumeration(measureOf(byX))).size(); },
            [&] {
                const geo::SpatialEnumerationDataBufferPtr e = geo::SpatialIndexDataBufferPtr(index.get())->getSpatialEnumeration();
                const DataBufferPtr buffer(new DataBuffer());
                std::size_t n = 0;
                while (e->next(buffer, {}) != -1) ++n;
                return n;
            },
        };
        for (const auto& query : queries) {
            const velmo::test::CapturingLogWriterPtr log = CapturingLogWriter::install();
            EXPECT_LT(query(), 6u);
            EXPECT_EQ(log->entries().size(), 1u);
            EXPECT_EQ(readFailures(log, file).size(), 1u);
        }
    }
}

// Junk behind a tree and an int index's free leaf values are no corruption.
TEST(CorruptTreeTest, JunkBehindAndFreeIntValuesAreRead) {
    TreeFiles files;
    const velmo::test::CapturingLogWriterPtr log = CapturingLogWriter::install();
    SmdWriter w;
    std::vector<SmdWriter::TreeItem> items = sixItems();
    items[2].value = -7;
    items[3].value = 2147483647;
    const auto layout = w.rtree(items, 3, SmdWriter::TreeKind::IntValues);
    w.junk(64, 9);
    const reader::SpatialIndexIntReaderPtr index(
        new reader::SpatialIndexIntReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration()), (std::vector<std::int32_t>{0, 1, -7, 2147483647, 4, 5}));
    EXPECT_TRUE(log->entries().empty());
}

}  // namespace
