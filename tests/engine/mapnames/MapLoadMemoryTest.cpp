// What a map load costs in memory follows what the map declares, not the map index its path got;
// a load that cannot get its memory gives no map and leaves nothing of the map registered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NameMapFixture.h"
#include "base/KESTByteAllocator.h"
#include "base/PooledHeapBackend.h"
#include "engine/base/MapGroups.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/TypeCodeEntry.h"

namespace mapnames {
namespace {

using namespace com::kest::quor::base;
using com::kest::quor::routing::TypeCodeEntry;

// Paths that other maps would have had: each takes the next map index.
void internOtherPaths(int n) {
    for (int i = 0; i < n; ++i) internMapPath(("/elsewhere/other" + std::to_string(i) + ".kvdf").c_str());
}

NameTypeEntry& entryOf(const std::string& nameType) { return **NameTypeEntry::get(internNameType(nameType.c_str())); }

TypeCodeEntry& codeEntry(const std::string& code) {
    return **TypeCodeEntry::get(TypeCode::lookup(true, code.c_str()));
}

std::string numbered(const char* prefix, std::size_t i) {
    std::string digits = std::to_string(i);
    return prefix + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

// Unsigned numeric tables written straight into the image, without the name writer's model of
// every table (which would need more memory than the tables themselves).
class NumericTables : public ts::Section {
public:
    NumericTables(std::size_t count, std::function<std::string(std::size_t)> nameType)
        : count_(count), nameType_(std::move(nameType)) {}

    void write(ts::BitWriter& out, ts::ImageModel& model) const override {
        out.align();
        model.nameSectionBeginBit = out.bitPosition();
        out.uint32BE(static_cast<std::uint32_t>(count_));
        out.uint32BE(0);  // index region
        out.uint32BE(0);  // data region
        for (std::size_t i = 0; i < count_; ++i) {
            const std::string name = nameType_(i);
            out.bits(name.size(), 8);
            out.bytes(name);
            out.bits(8, 8);            // entry width
            out.uint32BE(0xFFFFFFFFu);  // unsigned integers
            out.uint32BE(0);
            out.uint32BE(0);           // offset
            out.uint16BE(0);           // scale 1 x 10^0
            out.uint16BE(1);
        }
        model.nameSectionEndBit = out.bitPosition();
        model.tileDataBeginBit = out.bitPosition();
    }

private:
    std::size_t count_;
    std::function<std::string(std::size_t)> nameType_;
};

std::vector<unsigned char> numericTablesImage(std::size_t count, std::function<std::string(std::size_t)> nameType,
                                              const ts::Entries& entries = {}) {
    ts::MapImage image;
    image.add<ts::LeadingBytes>();
    auto& header = image.add<ts::HeaderSection>();
    header.add("Block.NameFeatureIndex", "false");
    for (const auto& [k, v] : entries) header.add(k, v);
    image.add<NumericTables>(count, std::move(nameType));
    return image.build();
}

// 30,000 tables, each of a name type no map has used before: 24 bytes a table, a 720 KB file.
// Loaded after 300 other paths, the per-map lists of the old layout took 30,000 x 301 x 8 bytes
// and were never given back.
TEST_F(NameMapFixture, ManyNewNameTypesAfterManyOtherPaths) {
    constexpr std::size_t tables = 30000;
    internOtherPaths(300);
    const std::vector<unsigned char> bytes = numericTablesImage(tables, [](std::size_t i) { return numbered("T", i); });
    EXPECT_GT(bytes.size(), 720000u);
    Map* m = loadImage(bytes);
    ASSERT_NE(m, nullptr);
    const std::uint16_t index = m->mapIndex();
    EXPECT_GE(index, 300);
    ASSERT_EQ(m->names().tableCount(), std::uint32_t{tables});
    for (std::size_t i = 0; i < tables; i += 997) {
        const NameTypeEntry& e = entryOf(numbered("T", i));
        EXPECT_EQ(e.tableByMap(index), static_cast<std::int32_t>(i));
        EXPECT_EQ(e.tablesByMap(index), 1u);
        EXPECT_EQ(e.tableByMap(index - 1), -1);
        EXPECT_EQ(e.totalTables, 1);
        // One record for the one map, whatever its index.
        EXPECT_EQ(e.tables.size(), 1u);
        EXPECT_EQ(e.tables.capacity(), 1u);
    }
    release(m);
    for (std::size_t i = 0; i < tables; ++i) {
        const NameTypeEntry& e = entryOf(numbered("T", i));
        ASSERT_EQ(e.tables.capacity(), 0u) << i;
        ASSERT_EQ(e.totalTables, 0) << i;
    }
}

// The largest header: 2048 type-code declarations, from a map whose path came 60,001st. The old
// per-map lists needed 2048 x 60,001 x 8 bytes.
TEST_F(NameMapFixture, LargestTypeCodeHeaderAtAHighMapIndex) {
    internOtherPaths(60000);
    ts::Entries entries;
    for (std::size_t i = 0; i < 2048; ++i) {
        entries.emplace_back("TypeCode.42" + numbered("", i), std::to_string(i) + ";x|Point|");
    }
    Map* m = loadEntries(entries);
    ASSERT_NE(m, nullptr);
    const std::uint16_t index = m->mapIndex();
    EXPECT_EQ(index, 60000);
    ASSERT_EQ(m->localTypeCodes().size(), 2048u);
    for (std::size_t i = 0; i < 2048; ++i) {
        const std::string code = "42" + numbered("", i);
        const TypeCodeEntry& e = codeEntry(code);
        ASSERT_EQ(e.localNumber(index), static_cast<std::int32_t>(i));
        ASSERT_EQ(e.definitionCountIn(index), 1u);
        ASSERT_EQ(e.declarations.capacity(), 1u);
        ASSERT_EQ(m->localTypeCodes()[static_cast<std::uint32_t>(i)], TypeCode::lookup(false, code.c_str()));
    }
    release(m);
    for (std::size_t i = 0; i < 2048; ++i) {
        const TypeCodeEntry& e = codeEntry("42" + numbered("", i));
        ASSERT_EQ(e.localNumber(index), -1);
        ASSERT_EQ(e.definitionCount, 0u);
        ASSERT_EQ(e.declarations.capacity(), 0u);
    }
}

// Definitions of more tables than the largest block the allocator gives can hold: the load runs out
// of memory half-way. No map, no exception, nothing of the map left in the entries, and the
// allocator serves the next map and its largest blocks.
TEST_F(NameMapFixture, LoadThatCannotGetMemoryLeavesNothingBehind) {
    const std::size_t tables = com::kest::base::kPrivateHeapSize / sizeof(NameTable) + 1;
    const std::vector<unsigned char> bytes = numericTablesImage(
        tables, [](std::size_t i) { return i == 0 ? "Zuerst" : "Viele"; },
        {{"TypeCode.43000001", "1;x|Point|Hier#a#"}, {"TypeCode.43000002", "2;x|LineString|"}});
    Map* m = nullptr;
    EXPECT_NO_THROW(m = loadImage(bytes));
    EXPECT_EQ(m, nullptr);

    for (const char* code : {"43000001", "43000002"}) {
        const TypeCodeEntry& e = codeEntry(code);
        EXPECT_EQ(e.definitionCount, 0u) << code;
        EXPECT_TRUE(e.declarations.empty()) << code;
    }
    for (const char* nameType : {"Zuerst", "Viele"}) {
        const NameTypeEntry& e = entryOf(nameType);
        EXPECT_EQ(e.totalTables, 0) << nameType;
        EXPECT_TRUE(e.tables.empty()) << nameType;
    }
    EXPECT_EQ(MapManager::instance().findByPath(dir_.file("m0.kvdf").c_str()), nullptr);

    // The largest block the allocator hands out, and the next map.
    auto& allocator = com::kest::base::getKESTByteAllocator();
    void* block = allocator.reallocate(nullptr, static_cast<unsigned>(com::kest::base::kPrivateHeapSize - 4096));
    EXPECT_NE(block, nullptr);
    allocator.reallocate(block, 0);
    Map* loaded = loadImage(numericTablesImage(1, [](std::size_t) { return "Viele"; }, {{"TypeCode.43000001", "5;x|Point|"}}));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(codeEntry("43000001").localNumber(loaded->mapIndex()), 5);
    EXPECT_EQ(entryOf("Viele").tableByMap(loaded->mapIndex()), 0);
    EXPECT_EQ(entryOf("Viele").totalTables, 1);
}

}  // namespace
}  // namespace mapnames
