#include "engine/base/StringPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/NamedPools.h"

namespace com::kest::quor::base {
namespace {

TEST(HashString, SignedBytes) {
    EXPECT_EQ(hashString(""), 0u);
    EXPECT_EQ(hashString("a"), 0x9E377A1Au);   // 0x9E3779B9 + 0x61
    EXPECT_EQ(hashString("\xC3"), 0x9E37797Cu);  // 0x9E3779B9 - 61
    EXPECT_EQ(hashString("abcdef", 3), hashString("abc"));
}

TEST(StringPool, ZeroParametersCountAsOne) {
    StringPool pool(0, 0, 0, true);
    EXPECT_EQ(pool.bucketCount(), 1u);
    EXPECT_EQ(pool.loadFactor(), 1u);
    pool.intern("x");
    pool.intern("y");
    EXPECT_EQ(pool.bucketCount(), 2u);
}

TEST(StringPool, RehashesAfterLoadFactorTimesBuckets) {
    StringPool pool(50, 2, 0, true);
    for (int i = 0; i < 100; ++i) pool.intern(("code" + std::to_string(i)).c_str());
    EXPECT_EQ(pool.bucketCount(), 50u);
    pool.intern("code100");
    EXPECT_EQ(pool.bucketCount(), 100u);
    EXPECT_EQ(pool.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_NE(pool.find(("code" + std::to_string(i)).c_str()), nullptr) << i;
}

TEST(StringPool, FindMatchesWholeTextsOnly) {
    StringPool pool(8, 2, 0, true);
    pool.intern("abcd");
    EXPECT_EQ(pool.find("abc"), nullptr);
    const char* abc = pool.intern("abc");
    EXPECT_STREQ(abc, "abc");
    EXPECT_EQ(pool.find("abcdef", 3), abc);
    EXPECT_EQ(pool.intern("abcdef", 3), abc);
    EXPECT_NE(pool.find("abcd"), abc);
    // A zero byte inside the given length never matches the shorter pooled text (nor reads past it).
    EXPECT_EQ(pool.find("abc\0e", 5), nullptr);
}

// Keys with a zero byte inside their length are kept up to it: one copy, found again after the
// pool grows. Each stored as a new copy used to fill one bucket with equal texts at the rehash.
TEST(StringPool, KeysAreTakenUpToTheirFirstZeroByte) {
    StringPool pool(2, 2, 0, true);
    const char* code = pool.intern("31011010");
    for (int i = 0; i < 200; ++i) {
        const std::string key = std::string("31011010") + '\0' + std::to_string(i);
        EXPECT_EQ(pool.intern(key.data(), static_cast<std::uint32_t>(key.size())), code) << i;
        const std::string other = "k" + std::to_string(i) + std::string(1, '\0') + "tail";
        EXPECT_STREQ(pool.intern(other.data(), static_cast<std::uint32_t>(other.size())), ("k" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(pool.size(), 201u);
    EXPECT_EQ(pool.find("31011010"), code);
    for (int i = 0; i < 200; ++i) EXPECT_NE(pool.find(("k" + std::to_string(i)).c_str()), nullptr) << i;
}

// Growing keeps every bucket in byte order, which lookups bisect and iteration publishes.
TEST(StringPool, RehashKeepsBucketsSorted) {
    StringPool pool(3, 4, 0, true);
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) texts.push_back(std::to_string((i * 7919) % 10007) + (i % 3 == 0 ? "x" : ""));
    for (const std::string& t : texts) pool.intern(t.c_str());
    ASSERT_EQ(pool.bucketCount(), 768u);
    std::uint32_t held = 0;
    for (std::uint32_t b = 0; b < pool.bucketCount(); ++b) {
        const auto& bucket = pool.bucket(b);
        held += static_cast<std::uint32_t>(bucket.size());
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            EXPECT_EQ(hashString(bucket[i]) % pool.bucketCount(), b);
            if (i > 0) {
                EXPECT_LT(std::strcmp(bucket[i - 1], bucket[i]), 0);
            }
        }
    }
    EXPECT_EQ(held, pool.size());
    for (const std::string& t : texts) EXPECT_STREQ(pool.find(t.c_str()), t.c_str());
}

TEST(StringPool, CopiesAndIdentity) {
    StringPool pool(4, 2, 0, true);
    char text[] = "road";
    const char* pooled = pool.intern(text);
    EXPECT_NE(pooled, text);
    text[0] = 'x';
    EXPECT_STREQ(pooled, "road");
    EXPECT_EQ(pool.intern("road"), pooled);
    EXPECT_EQ(pool.size(), 1u);
}

TEST(StringPool, NonCopyingPoolKeepsCallerPointers) {
    static const char kText[] = "lane";
    StringPool pool(4, 2, 0, false);
    EXPECT_EQ(pool.intern(kText), kText);
    EXPECT_EQ(pool.find("lane"), kText);
}

TEST(StringPool, NullTexts) {
    StringPool pool(4, 2, 0, true);
    EXPECT_EQ(pool.find(nullptr), nullptr);
    EXPECT_EQ(pool.intern(nullptr), nullptr);
    const char* untouched = "before";
    EXPECT_FALSE(pool.insert(nullptr, 0, &untouched));
    EXPECT_STREQ(untouched, "before");
    pool.remove(nullptr);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(StringPool, InsertReportsNewTexts) {
    StringPool pool(4, 2, 0, true);
    const char* first = nullptr;
    const char* second = nullptr;
    EXPECT_TRUE(pool.insert("gate", 0, &first));
    EXPECT_FALSE(pool.insert("gate", 0, &second));
    EXPECT_EQ(first, second);
}

TEST(StringPool, Remove) {
    StringPool pool(4, 2, 0, true);
    pool.intern("a");
    pool.intern("b");
    pool.remove("zz");
    EXPECT_EQ(pool.size(), 2u);
    pool.remove("a");
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.find("a"), nullptr);
    EXPECT_NE(pool.find("b"), nullptr);
}

// One bucket: below 10 texts the lookup scans, from 10 on it bisects; both must find every text,
// including texts that are prefixes of others and bytes above 0x7F (compared unsigned).
TEST(StringPool, BisectionAndScanAgree) {
    const std::vector<std::string> texts = {"m", "mm", "a", "\xE9t\xE9", "z", "ab", "abc", "b", "\x7F", "mz",
                                            "zz", "\x80", "aa", "ba", "c", "q", "qq", "qqq"};
    for (std::size_t count : {std::size_t{6}, std::size_t{9}, std::size_t{10}, texts.size()}) {
        StringPool pool(1, 100, 0, true);
        std::vector<const char*> pooled;
        for (std::size_t i = 0; i < count; ++i) pooled.push_back(pool.intern(texts[i].c_str()));
        ASSERT_EQ(pool.bucketCount(), 1u);
        const auto& bucket = pool.bucket(0);
        for (std::size_t i = 1; i < bucket.size(); ++i) {
            EXPECT_LT(std::strcmp(bucket[i - 1], bucket[i]), 0) << count;
        }
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(pool.find(texts[i].c_str()), pooled[i]) << texts[i];
        EXPECT_EQ(pool.find("abd"), nullptr);
        EXPECT_EQ(pool.find("qqqx", 3), pool.find("qqq"));
    }
}

TEST(StringPool, IterationFollowsBucketOrder) {
    // 29 texts into 4 buckets with load factor 2: rehashes to 8 and then 16 buckets. Expected order
    // computed once with Python: sorted by (hashString(t) % 16, bytes of t).
    const std::vector<std::string> inserted = {
        "T31000000", "T31001013", "T31002026", "\xC3\xA9" "cole", "T31004052", "T31005065", "T31006078", "a",
        "T31008104", "T31009117", "T31010130", "T31012156", "T31013169", "T31014182", "T31015195",
        "T31016208", "T31017221", "T31018234", "T31019247", "T31020260", "T31021273", "T31022286",
        "T31023299", "T31024312", "T31025325", "T31026338", "T31027351", "T31028364", "T31029377"};
    const std::vector<std::string> expected = {
        "T31018234", "T31008104", "T31009117", "T31016208", "T31020260", "T31010130", "T31006078",
        "T31004052", "T31013169", "T31014182", "T31017221", "T31022286", "T31026338", "T31029377",
        "T31025325", "T31001013", "T31002026", "T31012156", "T31019247", "T31024312", "a",
        "T31000000", "T31005065", "T31023299", "T31027351", "T31028364", "T31015195", "T31021273",
        "\xC3\xA9" "cole"};
    StringPool pool(4, 2, 0, true);
    for (const std::string& t : inserted) pool.intern(t.c_str());
    ASSERT_EQ(pool.bucketCount(), 16u);
    std::vector<std::string> walked;
    for (const char* t : pool) walked.emplace_back(t);
    EXPECT_EQ(walked, expected);
}

TEST(StringPool, IteratorEndIsOneValue) {
    StringPool empty(8, 2, 0, true);
    EXPECT_TRUE(empty.begin() == empty.end());
    StringPool pool(8, 2, 0, true);
    pool.intern("only");
    StringPool::iterator it = pool.begin();
    EXPECT_FALSE(it == pool.end());
    EXPECT_STREQ(*it, "only");
    ++it;
    EXPECT_TRUE(it == pool.end());
    EXPECT_TRUE(it == empty.end());
    EXPECT_TRUE(it == StringPool::iterator());
}

TEST(StringPool, HeaderSlots) {
    StringPool pool(8, 2, sizeof(std::uint16_t) + 1, true);
    const char* a = pool.intern("maps/a.kvdf");
    const char* b = pool.intern("maps/b.kvdf");
    std::uint16_t* slot = pool.shortSlot(a);
    EXPECT_EQ(*slot, 0u);
    EXPECT_EQ(a[-1], 1) << "flag set on first access";
    EXPECT_EQ(b[-1], 0);
    *slot = 513;
    EXPECT_EQ(pool.shortSlot(a), slot);
    EXPECT_EQ(*pool.shortSlot(a), 513u);
    EXPECT_EQ(*pool.shortSlot(b), 0u);
    EXPECT_EQ(reinterpret_cast<const char*>(slot), a - 3);

    std::uint16_t* zero = pool.shortSlot(nullptr);
    StringPool other(8, 2, sizeof(std::uint16_t) + 1, true);
    EXPECT_EQ(other.shortSlot(nullptr), zero);
    EXPECT_EQ(*zero, 0u);
}

TEST(StringPool, PointerHeadersAreAlignedAndWalked) {
    StringPool pool(8, 2, sizeof(void*) + 1, true);
    const char* names[] = {"one", "two", "three"};
    for (const char* n : names) pool.intern(n);
    void** slot = pool.headerSlot<void*>(pool.find("two"));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slot) % alignof(void*), 0u);
    EXPECT_EQ(*slot, nullptr);
    *slot = &pool;
    pool.headerSlot<void*>(pool.find("three"));
    std::vector<void*> seen;
    pool.forEachSetHeader<void*>([&seen](void** s) { seen.push_back(*s); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE((seen[0] == &pool && seen[1] == nullptr) || (seen[1] == &pool && seen[0] == nullptr));
}

TEST(StringPool, EveryConstructionCounts) {
    std::uint32_t before = StringPool::constructedCount();
    { StringPool temporary(1, 1, 0, true); }
    EXPECT_EQ(StringPool::constructedCount(), before + 1);
    StringPool a(2, 2, 0, false);
    StringPool b(2, 2, 0, true);
    EXPECT_EQ(StringPool::constructedCount(), before + 3);
}

TEST(NamedPools, Parameters) {
    StringPool& names = nameTypePool();
    EXPECT_EQ(names.bucketCount(), 50u);
    EXPECT_EQ(names.loadFactor(), 2u);
    EXPECT_EQ(names.headerSize(), sizeof(void*) + 1);
    EXPECT_TRUE(names.copies());
    EXPECT_TRUE(nameTypePoolLiving);
    StringPool& locales = localePool();
    EXPECT_EQ(locales.bucketCount(), 30u);
    EXPECT_EQ(locales.loadFactor(), 2u);
    EXPECT_EQ(locales.headerSize(), 0u);
    EXPECT_TRUE(locales.copies());
}

TEST(NamedPools, DefaultLocaleName) {
    const char* name = defaultLocaleName();
    EXPECT_STREQ(name, "DEFAULT");
    EXPECT_EQ(defaultLocaleName(), name);
    EXPECT_EQ(localePool().find("DEFAULT"), name);
}

TEST(NamedPools, InternNameType) {
    std::uint32_t before = nameTypePool().size();
    EXPECT_EQ(internNameType("street", 0, false), nullptr);
    EXPECT_EQ(nameTypePool().size(), before);
    const char* street = internNameType("street");
    EXPECT_STREQ(street, "street");
    EXPECT_EQ(nameTypePool().size(), before + 1);
    EXPECT_EQ(internNameType("street", 0, false), street);
    EXPECT_EQ(internNameType("streets", 6), street);
    EXPECT_EQ(internNameType(com::kest::base::KString("street")), street);
    EXPECT_EQ(internNameType(com::kest::base::KString("city"), false), nullptr);
}

}  // namespace
}  // namespace com::kest::quor::base
