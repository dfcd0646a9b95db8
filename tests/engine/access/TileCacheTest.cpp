// The tile cache's budget, accounting, recency order and purge, on bare keys (no map needed: the
// cache never reads a tile). Each test runs in its own process, so the cache starts fresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/access/TileAttachment.h"
#include "engine/access/TileCache.h"
#include "engine/access/TileNode.h"

namespace {

using com::kest::quor::access::decodedTileBytes;
using com::kest::quor::access::TileAttachment;
using com::kest::quor::access::TileCache;
using com::kest::quor::access::TileKey;
using com::kest::quor::access::TileNode;

constexpr std::uint32_t kMiB = 1024 * 1024;
// A fresh node: 36 bytes and a 256-byte buffer.
constexpr std::uint32_t kFreshNode = 292;

TileKey key(std::uint32_t address, std::uint16_t map = 0) { return TileKey{map, address}; }

TEST(TileCache, BudgetSteps) {
    // By hand: 32768 + 0x6000000 = 100696064, times 0.3 truncated; 0.3 of 0x80000000 is
    // 644245094.4; every step adds at most 96 MiB.
    struct Step {
        bool add;
        std::uint32_t n;
        std::uint32_t budget;
        std::uint32_t purgeAmount;
    };
    const Step steps[] = {
        {true, 0, 32768, 9830},
        {true, 200 * kMiB, 100696064, 30208819},
        {false, 200 * kMiB, 32768, 9830},
        {true, 1, 32769, 9830},
        {false, 2, 32768, 9830},
    };
    TileCache& cache = TileCache::instance();
    EXPECT_EQ(cache.budget(), 32768u);
    EXPECT_EQ(cache.purgeAmount(), 9830u);
    for (const Step& s : steps) {
        if (s.add) {
            cache.addBudget(s.n);
        } else {
            cache.removeBudget(s.n);
        }
        EXPECT_EQ(cache.budget(), s.budget) << s.n;
        EXPECT_EQ(cache.purgeAmount(), s.purgeAmount) << s.n;
    }
    for (int i = 0; i < 30; ++i) cache.addBudget(0xFFFFFFFFu);
    EXPECT_EQ(cache.budget(), 0x80000000u);
    EXPECT_EQ(cache.purgeAmount(), 644245094u);
    cache.removeBudget(96 * kMiB);
    EXPECT_EQ(cache.budget(), 0x80000000u - 96 * kMiB);
    cache.addBudget(200 * kMiB);
    EXPECT_EQ(cache.budget(), 0x80000000u);
    // More than the budget minus 32 KiB, in as many steps as it takes.
    for (int i = 0; i < 30; ++i) cache.removeBudget(96 * kMiB);
    EXPECT_EQ(cache.budget(), 32768u);
    cache.addBudget(100000);
    cache.removeBudget(100000 - 32767 + 32768);
    EXPECT_EQ(cache.budget(), 32768u);
}

TEST(TileCache, FreshCacheHoldsTwoSentinelsAndTheSpareNode) {
    TileCache::instance();
    EXPECT_EQ(decodedTileBytes, 3 * kFreshNode);
    EXPECT_EQ(decodedTileBytes, 876u);
    EXPECT_EQ(TileCache::instance().size(), 0u);
}

TEST(TileCache, PurgeReleasesTheLeastRecentlyUsedUntilThePurgeAmount) {
    TileCache& cache = TileCache::instance();
    std::vector<TileNode*> nodes;
    for (std::uint32_t a = 1; a <= 110; ++a) nodes.push_back(cache.get(key(a)));
    EXPECT_EQ(decodedTileBytes, 32996u);  // 876 + 110 x 292, above the 32768 budget
    EXPECT_EQ(cache.size(), 110u);
    // 34 x 292 = 9928 reaches 9830, 33 x 292 = 9636 does not: exactly the 34 oldest go.
    cache.get(key(111));
    EXPECT_EQ(cache.size(), 77u);
    EXPECT_EQ(decodedTileBytes, 32996u - 34 * kFreshNode + kFreshNode);
    for (std::uint32_t a = 1; a <= 111; ++a) EXPECT_EQ(cache.holds(key(a)), a > 34) << a;
    // A purged key comes back undecoded.
    TileNode* again = cache.get(key(1));
    EXPECT_EQ(again->usedSize(), TileNode::kUndecoded);
    EXPECT_EQ(again->key, key(1));
    EXPECT_EQ(again->referenceCount, 1);
}

TEST(TileCache, TheSameKeyTwiceGivesOneNode) {
    TileCache& cache = TileCache::instance();
    TileNode* first = cache.get(key(4096, 3));
    const std::uint32_t bytes = decodedTileBytes;
    TileNode* other = cache.get(key(4096, 4));  // another map's tile at the same address
    EXPECT_NE(first, other);
    EXPECT_EQ(cache.get(key(4096, 3)), first);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(decodedTileBytes, bytes + kFreshNode);
    EXPECT_EQ(first->referenceCount, 1);
}

TEST(TileCache, KeysSharingAFrontSlotAlternate) {
    TileCache& cache = TileCache::instance();
    TileNode* a = cache.get(key(5));
    TileNode* b = cache.get(key(5 + 1024));
    TileNode* c = cache.get(key(5 + 4096, 1));
    ASSERT_NE(a, b);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cache.get(key(5)), a);
        EXPECT_EQ(cache.get(key(5 + 1024)), b);
        EXPECT_EQ(cache.get(key(5 + 4096, 1)), c);
    }
    EXPECT_EQ(cache.size(), 3u);
}

TEST(TileCache, GetMovesANodeToTheRecentEnd) {
    TileCache& cache = TileCache::instance();
    for (std::uint32_t a = 1; a <= 100; ++a) cache.get(key(a));  // 30076 bytes, within the budget
    // Key 1 becomes the most recent; the purge then takes keys 2 to 35.
    cache.get(key(1));
    cache.purge();
    for (std::uint32_t a = 1; a <= 100; ++a) EXPECT_EQ(cache.holds(key(a)), a == 1 || a > 35) << a;
}

TEST(TileCache, AHeldNodeSurvivesPurgesUntilReleased) {
    TileCache& cache = TileCache::instance();
    TileNode* held = cache.get(key(7));
    ++held->referenceCount;  // as a cursor standing on the tile
    for (std::uint32_t a = 100; a < 400; ++a) cache.get(key(a));
    for (int i = 0; i < 5; ++i) cache.purge();
    EXPECT_TRUE(cache.holds(key(7)));
    EXPECT_EQ(held->referenceCount, 2);
    // The oldest of all, once only the cache holds it.
    TileNode::unreference(held);
    cache.purge();
    EXPECT_FALSE(cache.holds(key(7)));
}

TEST(TileCache, APurgeWithEveryNodeHeldReleasesNothing) {
    TileCache& cache = TileCache::instance();
    std::vector<TileNode*> nodes;
    for (std::uint32_t a = 1; a <= 120; ++a) {
        nodes.push_back(cache.get(key(a)));
        ++nodes.back()->referenceCount;
    }
    const std::uint32_t bytes = decodedTileBytes;
    cache.purge();
    EXPECT_EQ(cache.size(), 120u);
    EXPECT_EQ(decodedTileBytes, bytes);
    EXPECT_GT(decodedTileBytes, cache.budget());
    for (TileNode* n : nodes) TileNode::unreference(n);
}

TEST(TileNode, ReserveGrowsInPowersOfTwoAndCountsTheGrowth) {
    TileCache::instance();
    const std::uint32_t before = decodedTileBytes;
    TileNode* node = TileNode::create();
    EXPECT_EQ(decodedTileBytes, before + 36 + 256);
    EXPECT_EQ(node->capacity(), 256u);
    EXPECT_EQ(node->usedSize(), 200u);
    node->reserve(300);
    EXPECT_EQ(node->capacity(), 512u);
    EXPECT_EQ(node->usedSize(), 300u);
    EXPECT_EQ(decodedTileBytes, before + 36 + 512);
    node->reserve(100);  // never shrinks
    EXPECT_EQ(node->capacity(), 512u);
    EXPECT_EQ(node->usedSize(), 100u);
    node->reserve(513);
    EXPECT_EQ(node->capacity(), 1024u);
    EXPECT_EQ(decodedTileBytes, before + 36 + 1024);
    node->releaseData();
    TileNode::destroy(node);
    EXPECT_EQ(decodedTileBytes, before);
}

TEST(TileNode, CapacityIsTheBlocksNotOneDerivedFromTheUsedSize) {
    // 257 takes a 512-byte block; after a smaller header (204) a growth to 300 still fits.
    TileCache::instance();
    const std::uint32_t before = decodedTileBytes;
    TileNode* node = TileNode::create();
    node->reserve(257);
    EXPECT_EQ(decodedTileBytes, before + 36 + 512);
    node->reserve(204);
    node->reserve(300);
    EXPECT_EQ(decodedTileBytes, before + 36 + 512);
    EXPECT_EQ(node->capacity(), 512u);
    node->releaseData();
    TileNode::destroy(node);
    EXPECT_EQ(decodedTileBytes, before);
}

class CountedAttachment : public TileAttachment {
public:
    explicit CountedAttachment(bool& destroyed) : destroyed_(destroyed) {}
    ~CountedAttachment() override { destroyed_ = true; }
    std::uint32_t byteSize() const override { return 5000; }

private:
    bool& destroyed_;
};

TEST(TileCache, AnAttachmentIsCountedAndGoesWithItsNode) {
    TileCache& cache = TileCache::instance();
    bool destroyed = false;
    TileNode* node = cache.get(key(9));
    node->attachment = new CountedAttachment(destroyed);
    decodedTileBytes += node->attachment->byteSize();
    for (std::uint32_t a = 10; a < 20; ++a) cache.get(key(a));
    const std::uint32_t bytes = decodedTileBytes;
    // The oldest node with its 5000 bytes, then 16 plain ones: 5292 + 16 x 292 = 9964 >= 9830.
    for (std::uint32_t a = 20; a < 100; ++a) cache.get(key(a));
    cache.purge();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(cache.holds(key(9)));
    for (std::uint32_t a = 10; a < 26; ++a) EXPECT_FALSE(cache.holds(key(a))) << a;
    EXPECT_TRUE(cache.holds(key(26)));
    EXPECT_EQ(decodedTileBytes, bytes + 80 * kFreshNode - 5292 - 16 * kFreshNode);
}

TEST(TileNodeDeathTest, ABufferBeyondTheAllocatorsSizesEndsTheProcess) {
    EXPECT_EXIT(
        {
            TileNode* node = TileNode::create();
            node->reserve(0x80000001u);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
