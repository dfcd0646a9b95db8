// Both keyed tables: one implementation over the key width, so every test runs on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/CollectionProbes.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Error.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/ObjectFilter.h"
#include "toolkit/util/table/IOHashtable.h"
#include "toolkit/util/table/LOHashtable.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::util::ObjectFilter;
using com::kest::map::tarnel::util::ObjectFilterPtr;
using com::kest::map::tarnel::util::table::IOHashtable;
using com::kest::map::tarnel::util::table::LOHashtable;
using com::kest::map::tarnel::util::table::LOHashtablePtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::failureOf;

namespace {

ObjectPtr v(const std::string& text) { return String::fromUTF8(text.c_str()); }
std::string text(const ObjectPtr& o) { return o.isNull() ? "<null>" : o->toString()->toUTF8(); }

std::vector<std::string> drain(const util::EnumerationPtr& e) {
    std::vector<std::string> out;
    while (e->hasMoreElements()) out.push_back(text(e->nextElement()));
    EXPECT_TRUE(e->nextElement().isNull());
    EXPECT_FALSE(e->hasMoreElements());
    return out;
}

// Keeps the values whose text has an odd last digit, or keeps nothing.
TOLV_DECLARE_PTR(DigitFilter, ObjectPtr);
class DigitFilter : public lang::Extends<DigitFilter, lang::Object, ObjectFilter> {
    TOLV_CLASS(DigitFilter, "velmo.test.DigitFilter", None)
public:
    explicit DigitFilter(bool keepOdd) : keepOdd_(keepOdd) {}
    DigitFilter(const DigitFilter&) = default;
    static bool keeps(bool keepOdd, const std::string& value) {
        return keepOdd && value != "<null>" && (value.back() - '0') % 2 == 1;
    }
    bool accept(const ObjectPtr& o) override { return keeps(keepOdd_, text(o)); }

private:
    bool keepOdd_;
};

template <class Table>
class KeyedHashtableTest : public ::testing::Test {
protected:
    using KeyType = typename Table::Key;
    using TablePtr = typename Table::Ptr;
    using TableProbe = velmo::test::KeyedTableProbe<Table>;
    static TablePtr make() { return TablePtr(new Table()); }
};

using Tables = ::testing::Types<LOHashtable, IOHashtable>;
TYPED_TEST_SUITE(KeyedHashtableTest, Tables);

}  // namespace

// 101 slots at 75 percent: threshold 75, then 202 slots with threshold 151.
TYPED_TEST(KeyedHashtableTest, GrowsAtTheStoreMadeWithCountAtThreshold) {
    using Probe = typename TestFixture::TableProbe;
    for (const bool replacing : {false, true}) {
        const auto table = TestFixture::make();
        EXPECT_EQ(Probe::capacityOf(table), 101);
        EXPECT_EQ(Probe::thresholdOf(table), 75);
        for (int k = 0; k < 75; ++k) table->put(k * 3, v(std::to_string(k)));
        EXPECT_EQ(Probe::capacityOf(table), 101);
        EXPECT_EQ(text(table->put(replacing ? 0 : 1000, v("x"))), replacing ? "0" : "<null>");
        EXPECT_EQ(Probe::capacityOf(table), 202);
        EXPECT_EQ(Probe::thresholdOf(table), 151);
        EXPECT_EQ(table->size(), replacing ? 75 : 76);
        for (int k = 1; k < 75; ++k) EXPECT_EQ(text(table->get(k * 3)), std::to_string(k));
    }
}

TYPED_TEST(KeyedHashtableTest, ProbesOnPastRemovedSlotsAndWrapsAround) {
    using Probe = typename TestFixture::TableProbe;
    const auto table = TestFixture::make();
    table->put(5, v("five"));
    table->put(106, v("one-o-six"));
    EXPECT_EQ(Probe::slotOf(table, 5), 5);
    EXPECT_EQ(Probe::slotOf(table, 106), 6);
    EXPECT_EQ(text(table->remove(5)), "five");
    EXPECT_TRUE(table->remove(5).isNull());
    EXPECT_EQ(text(table->get(106)), "one-o-six");
    EXPECT_TRUE(table->put(207, v("two-o-seven")).isNull());
    EXPECT_EQ(Probe::slotOf(table, 207), 5);
    EXPECT_EQ(table->size(), 2);

    table->put(100, v("last"));
    table->put(201, v("wrapped"));
    EXPECT_EQ(Probe::slotOf(table, 201), 0);
    EXPECT_EQ(text(table->get(201)), "wrapped");
    EXPECT_EQ(text(table->put(201, v("again"))), "wrapped");
    EXPECT_EQ(table->size(), 4);

    table->put(7, ObjectPtr());
    EXPECT_FALSE(table->containsKey(7));
    EXPECT_TRUE(table->containsKey(100));
    EXPECT_TRUE(table->contains(v("last")));
    EXPECT_FALSE(table->contains(v("nothing")));
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { table->contains(ObjectPtr()); }),
              "<no message>");
}

TYPED_TEST(KeyedHashtableTest, NegativeLowWordsStartAtSlotZero) {
    using Key = typename TestFixture::KeyType;
    using Probe = typename TestFixture::TableProbe;
    const auto table = TestFixture::make();
    // The low 32 bits read as a signed number: -1 for 4294967295, -2147483648 for 2147483648.
    const Key negativeLow = sizeof(Key) == 8 ? static_cast<Key>(4294967295LL) : static_cast<Key>(-7);
    const Key lowest = sizeof(Key) == 8 ? static_cast<Key>(2147483648LL) : static_cast<Key>(INT32_MIN);
    EXPECT_EQ(table->hashIndex(negativeLow), 0);
    EXPECT_EQ(table->hashIndex(lowest), 0);
    table->put(negativeLow, v("a"));
    table->put(lowest, v("b"));
    table->put(0, v("c"));
    EXPECT_EQ(Probe::slotOf(table, negativeLow), 0);
    EXPECT_EQ(Probe::slotOf(table, lowest), 1);
    EXPECT_EQ(Probe::slotOf(table, 0), 2);
    EXPECT_EQ(text(table->get(lowest)), "b");
}

TEST(LOHashtableTest, KeysDifferingInTheHighWordShareAHomeButStayApart) {
    using Probe = velmo::test::KeyedTableProbe<LOHashtable>;
    const LOHashtablePtr table(new LOHashtable());
    const std::int64_t high = std::int64_t{1} << 32;
    for (int k = 0; k < 3; ++k) table->put(5 + k * high, v("h" + std::to_string(k)));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(table->hashIndex(5 + k * high), 5);
        EXPECT_EQ(Probe::slotOf(table, 5 + k * high), 5 + k);
        EXPECT_EQ(text(table->get(5 + k * high)), "h" + std::to_string(k));
    }
    EXPECT_TRUE(table->get(5 + 3 * high).isNull());
}

TYPED_TEST(KeyedHashtableTest, EnumeratesDownwardsClearsAndPrints) {
    using Probe = typename TestFixture::TableProbe;
    const auto table = TestFixture::make();
    EXPECT_EQ(text(table), "{}");
    for (int k = 1; k <= 3; ++k) table->put(k, v("v" + std::to_string(k)));
    EXPECT_EQ(drain(table->elements()), (std::vector<std::string>{"v3", "v2", "v1"}));
    table->clear();
    EXPECT_EQ(drain(table->elements()), std::vector<std::string>{});
    EXPECT_EQ(Probe::capacityOf(table), 101);
    EXPECT_TRUE(table->isEmpty());
    table->put(9, v("x"));
    table->put(7, ObjectPtr());
    EXPECT_EQ(text(table), "{7=null, 9=x}");
    EXPECT_EQ(drain(table->elements()), (std::vector<std::string>{"x", "<null>"}));
}

TYPED_TEST(KeyedHashtableTest, EnumeratorFinishesOverTheArraysItWasMadeWith) {
    const auto table = TestFixture::make();
    for (int k = 0; k < 75; ++k) table->put(k, v(std::to_string(k)));
    const util::EnumerationPtr e = table->elements();
    EXPECT_EQ(text(e->nextElement()), "74");
    table->remove(73);         // below the cursor, in the same arrays: skipped
    table->put(1000, v("a"));  // count 74: slot 91 of the same arrays, above the cursor
    table->put(2000, v("b"));  // count 75: rehash first, into the new arrays
    std::vector<std::string> expected;
    for (int k = 72; k >= 0; --k) expected.push_back(std::to_string(k));
    EXPECT_EQ(drain(e), expected);
}

// Every key value is a key: the markers are slot states, not key values.
TYPED_TEST(KeyedHashtableTest, NegativeKeysAreOrdinaryKeys) {
    using Key = typename TestFixture::KeyType;
    const Key keys[] = {-1, -2, -3, std::numeric_limits<Key>::min(), static_cast<Key>(INT32_MIN), 4};
    const auto table = TestFixture::make();
    std::int32_t expectedCount = 0;
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const bool fresh = table->get(keys[i]).isNull();
        table->put(keys[i], v(std::to_string(i)));
        if (fresh) ++expectedCount;
        EXPECT_EQ(table->size(), expectedCount) << keys[i];
    }
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        if (sizeof(Key) == 4 && i == 3) continue;  // the 32-bit minimum again: replaced by entry 4
        EXPECT_EQ(text(table->get(keys[i])), std::to_string(i)) << keys[i];
    }
    std::vector<std::string> seen = drain(table->elements());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(static_cast<std::int32_t>(seen.size()), expectedCount);
    const std::string printed = text(table);
    for (const char* key : {"-1=0", "-2=1", "-3=2", "-2147483648="})
        EXPECT_NE(printed.find(key), std::string::npos) << printed;
    if (sizeof(Key) == 8) {
        EXPECT_NE(printed.find("-9223372036854775808=3"), std::string::npos) << printed;
    }

    EXPECT_EQ(text(table->remove(-1)), "0");
    EXPECT_EQ(table->size(), expectedCount - 1);
    EXPECT_TRUE(table->get(-1).isNull());
    EXPECT_EQ(text(table->get(-2)), "1");
}

TEST(LOHashtableTest, FilterVisitsEveryEntryNegativeKeysIncluded) {
    using Probe = velmo::test::KeyedTableProbe<LOHashtable>;
    const LOHashtablePtr table(new LOHashtable());
    const std::int64_t keys[] = {-1, -2, -3, INT64_MIN, INT32_MIN, 10, 11};
    for (std::size_t i = 0; i < std::size(keys); ++i) table->put(keys[i], v(std::to_string(i)));
    table->filter(ObjectFilterPtr(new DigitFilter(true)));
    EXPECT_EQ(table->size(), 3);
    EXPECT_EQ(text(table->get(-2)), "1");
    EXPECT_EQ(text(table->get(INT64_MIN)), "3");
    EXPECT_EQ(text(table->get(10)), "5");
    EXPECT_TRUE(table->get(-1).isNull());
    table->filter(ObjectFilterPtr(new DigitFilter(false)));
    EXPECT_TRUE(table->isEmpty());
    EXPECT_EQ(Probe::capacityOf(table), 101);
    EXPECT_EQ(drain(table->elements()), std::vector<std::string>{});
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { table->filter(ObjectFilterPtr()); }),
              "<no message>");
}

TYPED_TEST(KeyedHashtableTest, InitChecksItsArgumentsAndACloneSharesTheArrays) {
    using Probe = typename TestFixture::TableProbe;
    const auto table = TestFixture::make();
    EXPECT_EQ(failureOf<lang::ErrorPtr>([&] { table->init(0, 75); }), "Initial capacity is <= 0");
    EXPECT_EQ(failureOf<lang::ErrorPtr>([&] { table->init(0, 0); }), "Initial capacity is <= 0");
    EXPECT_EQ(failureOf<lang::ErrorPtr>([&] { table->init(7, -1); }), "Load Factor is <= 0");
    table->init(3, 200);  // threshold 6: a full table has no room
    for (int k = 0; k < 3; ++k) table->put(k, v(std::to_string(k)));
    EXPECT_EQ(failureOf<lang::ErrorPtr>([&] { table->put(3, v("3")); }), "Inconsistent Hashtable");
    EXPECT_EQ(table->size(), 3);
    EXPECT_EQ(Probe::capacityOf(table), 3);

    typename TestFixture::TablePtr clone(table->clone());
    ASSERT_FALSE(clone.isNull());
    clone->remove(1);
    EXPECT_TRUE(table->get(1).isNull());
    EXPECT_EQ(table->size(), 3);  // stale: the removal went through the clone
    EXPECT_EQ(clone->size(), 2);
}

// Random steps against std::map over keys that include the negative ones and keys sharing home
// slots (0, 101, 202 and the negative low words at slot 0; 5, 106, 207 at slot 5).
TYPED_TEST(KeyedHashtableTest, AgreesWithAnOrderedMap) {
    using Key = typename TestFixture::KeyType;
    const std::uint32_t seed = 424242;
    std::mt19937 random(seed);
    std::vector<Key> keys = {-1,
                             -2,
                             -3,
                             std::numeric_limits<Key>::min(),
                             static_cast<Key>(INT32_MIN),
                             0,
                             101,
                             202,
                             303,
                             5,
                             106,
                             207,
                             100,
                             201,
                             17,
                             64};
    if (sizeof(Key) == 8) {
        for (const long long k :
             {4294967295LL, 4294967296LL + 5, 8589934592LL, -4294967296LL, 2147483648LL}) {
            keys.push_back(static_cast<Key>(k));
        }
    }
    for (int k = 0; k < 60; ++k) keys.push_back(static_cast<Key>(1000 + k * 101));
    const auto table = TestFixture::make();
    std::map<Key, std::optional<int>> reference;
    const auto show = [](const std::optional<int>& value) {
        return value ? std::to_string(*value) : std::string("<null>");
    };
    for (int step = 0; step < 20000; ++step) {
        const Key key = keys[random() % keys.size()];
        const int op = static_cast<int>(random() % 100);
        const auto found = reference.find(key);
        const std::string before = found == reference.end() ? "<null>" : show(found->second);
        if (op < 45) {
            std::optional<int> value;
            if (random() % 8 != 0) value = static_cast<int>(random() % 1000);
            const ObjectPtr stored = value ? v(std::to_string(*value)) : ObjectPtr();
            ASSERT_EQ(text(table->put(key, stored)), before) << "seed " << seed << " step " << step;
            reference[key] = value;
        } else if (op < 70) {
            ASSERT_EQ(text(table->get(key)), before) << "seed " << seed << " step " << step;
            ASSERT_EQ(table->containsKey(key), before != "<null>") << "seed " << seed << " step " << step;
        } else if (op < 95) {
            ASSERT_EQ(text(table->remove(key)), before) << "seed " << seed << " step " << step;
            reference.erase(key);
        } else if constexpr (std::is_same_v<TypeParam, LOHashtable>) {
            table->filter(ObjectFilterPtr(new DigitFilter(true)));
            std::erase_if(reference,
                          [&](const auto& entry) { return !DigitFilter::keeps(true, show(entry.second)); });
        }
        ASSERT_EQ(table->size(), static_cast<std::int32_t>(reference.size()))
            << "seed " << seed << " step " << step;
        if (step % 50 == 0) {
            std::vector<std::string> seen = drain(table->elements());
            std::vector<std::string> expected;
            for (const auto& entry : reference) expected.push_back(show(entry.second));
            std::sort(seen.begin(), seen.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(seen, expected) << "seed " << seed << " step " << step;
        }
    }
}
