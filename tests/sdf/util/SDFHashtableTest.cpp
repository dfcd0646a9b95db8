#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/MemoryFigures.h"
#include "sdf/util/SDFHashtable.h"
#include "support/CollectionProbes.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Error.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/table/OOHashtable.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::util::table::OOHashtable;
using com::kest::map::tarnel::util::table::OOHashtablePtr;
using com::kest::sdf::util::SDFHashtable;
using com::kest::sdf::util::SDFHashtablePtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using util::EnumerationPtr;
using velmo::test::failureOf;
using velmo::test::HashedKey;
using Probe = velmo::test::SDFHashtableProbe;

namespace {

StringPtr s(const char* text) { return String::fromUTF8(text); }
ObjectPtr key(std::int32_t hash, const std::string& name) { return new HashedKey(hash, name); }
std::string text(const ObjectPtr& o) { return o.isNull() ? "<null>" : o->toString()->toUTF8(); }

// The texts an enumeration yields until its first null; hasMoreElements must agree at each step.
std::vector<std::string> drain(const EnumerationPtr& e) {
    std::vector<std::string> out;
    while (e->hasMoreElements()) out.push_back(text(e->nextElement()));
    EXPECT_TRUE(e->nextElement().isNull());
    EXPECT_FALSE(e->hasMoreElements());
    return out;
}

}  // namespace

// A table grows by doubling on the store made while count has reached threshold (load factor *
// capacity / 100): 75 * 11 / 100 = 8 and 90 * 5 / 100 = 4. The growing store may replace a key.
TEST(SDFHashtableTest, GrowsOnTheStoreMadeAtThreshold) {
    struct Case {
        std::int32_t capacity, loadFactor, threshold, grownThreshold;
        bool replacing;
    };
    const Case cases[] = {
        {11, 75, 8, 16, false},
        {11, 75, 8, 16, true},
        {5, 90, 4, 9, false},
        {5, 90, 4, 9, true},
    };
    for (const Case& c : cases) {
        const SDFHashtablePtr table(new SDFHashtable(c.capacity, c.loadFactor));
        EXPECT_EQ(Probe::thresholdOf(table), c.threshold);
        for (std::int32_t i = 0; i < c.threshold; ++i) table->put(key(i, "k" + std::to_string(i)), s("v"));
        EXPECT_EQ(Probe::capacityOf(table), c.capacity);
        const ObjectPtr previous = table->put(key(c.replacing ? 0 : 99, c.replacing ? "k0" : "new"), s("w"));
        EXPECT_EQ(previous.isNull(), !c.replacing);
        EXPECT_EQ(Probe::capacityOf(table), 2 * c.capacity);
        EXPECT_EQ(Probe::thresholdOf(table), c.grownThreshold);
        EXPECT_EQ(table->size(), c.threshold + (c.replacing ? 0 : 1));
        for (std::int32_t i = 1; i < c.threshold; ++i)
            EXPECT_EQ(text(table->get(key(i, "k" + std::to_string(i)))), "v");
    }
}

// Keys of hash 3 share the probe chain 3, 4, 5 ... in capacity 11; a removed slot keeps the keys
// behind it reachable and is the first one a store reuses. The text "REMOVED" is an ordinary key.
TEST(SDFHashtableTest, RemovedSlotsKeepChainsAndAreReused) {
    const SDFHashtablePtr table(new SDFHashtable());
    const ObjectPtr a = key(3, "a");
    const ObjectPtr b = key(3, "b");
    const ObjectPtr c = key(14, "c");  // 14 % 11 = 3
    table->put(a, s("1"));
    table->put(b, s("2"));
    table->put(c, s("3"));
    EXPECT_EQ(Probe::keyAt(table, 3), a);
    EXPECT_EQ(Probe::keyAt(table, 4), b);
    EXPECT_EQ(Probe::keyAt(table, 5), c);

    EXPECT_EQ(text(table->remove(key(3, "a"))), "1");
    EXPECT_EQ(Probe::keyAt(table, 3), SDFHashtable::REMOVED());
    EXPECT_EQ(text(table->get(key(3, "b"))), "2");
    EXPECT_EQ(text(table->remove(key(14, "c"))), "3");
    EXPECT_TRUE(table->remove(key(14, "c")).isNull());
    EXPECT_EQ(table->size(), 1);

    // Stored again: into the first removed slot of the chain, not behind b.
    const ObjectPtr again = key(3, "a");
    EXPECT_TRUE(table->put(again, s("4")).isNull());
    EXPECT_EQ(Probe::keyAt(table, 3), again);
    EXPECT_EQ(table->size(), 2);

    // A String key with the marker's text, with a removed slot in its chain.
    const StringPtr removedText = s("REMOVED");
    const std::int32_t home = static_cast<std::int32_t>(std::abs(std::int64_t{removedText->hashCode()}) % 11);
    const ObjectPtr blocker = key(removedText->hashCode(), "blocker");
    table->put(blocker, s("x"));
    table->put(removedText, s("5"));
    EXPECT_EQ(Probe::keyAt(table, home), blocker);
    table->remove(blocker);
    EXPECT_EQ(text(table->get(s("REMOVED"))), "5");
    EXPECT_TRUE(table->containsKey(s("REMOVED")));
    EXPECT_EQ(text(table->remove(s("REMOVED"))), "5");
    EXPECT_TRUE(table->get(s("REMOVED")).isNull());
    EXPECT_EQ(table->size(), 2);
}

TEST(SDFHashtableTest, HomeSlotOfTheLowestHashLiesInTheTable) {
    // 2147483648 = 11 * 195225786 + 2 = 22 * 97612893 + 2.
    const SDFHashtablePtr table(new SDFHashtable());
    const ObjectPtr lowest = key(INT32_MIN, "lowest");
    EXPECT_EQ(table->hashIndex(lowest), 2);
    table->put(lowest, s("x"));
    EXPECT_EQ(Probe::keyAt(table, 2), lowest);
    const SDFHashtablePtr wide(new SDFHashtable(22, 75));
    EXPECT_EQ(wide->hashIndex(lowest), 2);
    EXPECT_EQ(table->hashIndex(key(-13, "m")), 2);
}

// Enumeration runs from the highest slot down, the text form from slot 0 up.
TEST(SDFHashtableTest, EnumeratesDownwardsAndPrintsUpwards) {
    const SDFHashtablePtr table(new SDFHashtable());
    EXPECT_EQ(text(table), "{}");
    table->put(key(3, "three"), s("3"));
    table->put(key(7, "seven"), s("7"));
    EXPECT_EQ(drain(table->keys()), (std::vector<std::string>{"seven", "three"}));
    EXPECT_EQ(drain(table->elements()), (std::vector<std::string>{"7", "3"}));
    EXPECT_EQ(drain(table->values()), (std::vector<std::string>{"7", "3"}));

    const SDFHashtablePtr pairs(new SDFHashtable());
    pairs->put(key(5, "b"), s("2"));
    pairs->put(key(2, "a"), s("1"));
    EXPECT_EQ(text(pairs), "{a=1, b=2}");
    pairs->put(key(2, "a"), ObjectPtr());
    EXPECT_EQ(text(pairs), "{a=null, b=2}");

    const lang::ObjectArrayPtr keys = table->keysToArray();
    const lang::ObjectArrayPtr values = table->valuesToArray();
    ASSERT_EQ(keys->length, 2);
    ASSERT_EQ(values->length, 2);
    EXPECT_EQ(text((*keys)[0]), "seven");
    EXPECT_EQ(text((*values)[1]), "3");
}

TEST(SDFHashtableTest, CopyHasItsOwnArraysInTheSameOrderWhileACloneSharesThem) {
    const SDFHashtablePtr source(new SDFHashtable(5, 90));
    for (std::int32_t i = 0; i < 7; ++i) source->put(key(i * 3, "k" + std::to_string(i)), String::valueOf(i));
    source->remove(key(6, "k2"));
    const std::vector<std::string> order = drain(source->keys());

    const SDFHashtablePtr copy(new SDFHashtable(source));
    EXPECT_EQ(drain(copy->keys()), order);
    EXPECT_EQ(copy->size(), source->size());
    EXPECT_EQ(Probe::capacityOf(copy), Probe::capacityOf(source));
    copy->put(key(100, "only-copy"), s("c"));
    EXPECT_TRUE(source->get(key(100, "only-copy")).isNull());

    const OOHashtablePtr toolkitCopy(new OOHashtable(source));
    EXPECT_EQ(drain(toolkitCopy->keys()), order);

    const SDFHashtablePtr clone(source->clone());
    ASSERT_FALSE(clone.isNull());
    clone->put(key(200, "via-clone"), s("d"));
    EXPECT_EQ(text(source->get(key(200, "via-clone"))), "d");
    EXPECT_EQ(source->size(), 6);  // stale: the store went through the clone
    EXPECT_EQ(clone->size(), 7);

    // A count that went below 0 that way still gives arrays of the live entries it can hold.
    const SDFHashtablePtr empty(new SDFHashtable());
    const SDFHashtablePtr sharing(empty->clone());
    sharing->put(s("k"), s("v"));
    empty->remove(s("k"));
    EXPECT_EQ(empty->size(), -1);
    EXPECT_EQ(empty->keysToArray()->length, 0);
    EXPECT_EQ(empty->valuesToArray()->length, 0);
}

TEST(SDFHashtableTest, ConstructorArgumentsAreChecked) {
    struct Case {
        std::int32_t capacity, loadFactor;
        const char* message;
    };
    const Case cases[] = {
        {0, 75, "Initial capacity is <= 0"}, {-1, 75, "Initial capacity is <= 0"},
        {0, 0, "Initial capacity is <= 0"},  {11, 0, "Load Factor is <= 0"},
        {11, -5, "Load Factor is <= 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            failureOf<lang::ErrorPtr>([&] { SDFHashtablePtr t(new SDFHashtable(c.capacity, c.loadFactor)); }),
            c.message)
            << c.capacity << ", " << c.loadFactor;
    }
    const OOHashtablePtr toolkit(new OOHashtable());
    EXPECT_EQ(Probe::capacityOf(toolkit), 11);
    EXPECT_EQ(Probe::thresholdOf(toolkit), 8);
}

// Load factor 200 on 2 slots: threshold 4, so the third store finds no room and no rehash.
TEST(SDFHashtableTest, FullTableWithoutRoomFailsUnchanged) {
    const SDFHashtablePtr table(new SDFHashtable(2, 200));
    table->put(key(0, "a"), s("1"));
    table->put(key(1, "b"), s("2"));
    EXPECT_EQ(failureOf<lang::ErrorPtr>([&] { table->put(key(0, "c"), s("3")); }), "Inconsistent Hashtable");
    EXPECT_EQ(table->size(), 2);
    EXPECT_EQ(Probe::capacityOf(table), 2);
    EXPECT_EQ(text(table), "{a=1, b=2}");
    // Replacing still works, and a removed slot makes room.
    EXPECT_EQ(text(table->put(key(1, "b"), s("4"))), "2");
    table->remove(key(0, "a"));
    EXPECT_TRUE(table->put(key(1, "c"), s("5")).isNull());
    EXPECT_EQ(text(table), "{c=5, b=4}");
}

TEST(SDFHashtableTest, EnumeratorFinishesOverTheArraysItWasMadeWith) {
    const SDFHashtablePtr table(new SDFHashtable());
    for (std::int32_t i = 0; i < 8; ++i) table->put(key(i, "k" + std::to_string(i)), String::valueOf(i));
    const EnumerationPtr keys = table->keys();
    const EnumerationPtr values = table->elements();
    EXPECT_EQ(text(keys->nextElement()), "k7");
    EXPECT_EQ(text(values->nextElement()), "7");
    table->remove(key(5, "k5"));         // in the same arrays, below the cursor: skipped
    table->put(key(8, "k8"), s("8"));    // count 7: slot 8, above the cursor
    table->put(key(0, "k0"), s("new"));  // count 8: rehash to 22 first, so the old "0" is seen
    EXPECT_EQ(Probe::capacityOf(table), 22);
    EXPECT_EQ(drain(keys), (std::vector<std::string>{"k6", "k4", "k3", "k2", "k1", "k0"}));
    EXPECT_EQ(drain(values), (std::vector<std::string>{"6", "4", "3", "2", "1", "0"}));
}

TEST(SDFHashtableTest, NullValuesReadAsAbsentAndContainsUsesEquals) {
    const SDFHashtablePtr table(new SDFHashtable());
    table->put(s("k"), ObjectPtr());
    EXPECT_EQ(table->size(), 1);
    EXPECT_FALSE(table->containsKey(s("k")));
    EXPECT_TRUE(table->get(s("k")).isNull());
    table->put(s("j"), s("value"));
    EXPECT_TRUE(table->contains(s("value")));
    EXPECT_FALSE(table->contains(s("other")));
    EXPECT_FALSE(table->isEmpty());
    table->clear();
    EXPECT_TRUE(table->isEmpty());
    EXPECT_EQ(Probe::capacityOf(table), 11);
    EXPECT_EQ(drain(table->keys()), std::vector<std::string>{});
}

TEST(SDFHashtableTest, NullKeysAndValuesAreRefusedWithoutChange) {
    const SDFHashtablePtr table(new SDFHashtable());
    table->put(s("a"), s("1"));
    const char* none = "<no message>";
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { table->put(ObjectPtr(), s("2")); }), none);
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { table->get(ObjectPtr()); }), none);
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { table->remove(ObjectPtr()); }), none);
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { table->containsKey(ObjectPtr()); }), none);
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { table->contains(ObjectPtr()); }), none);
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>(
                  [&] { SDFHashtablePtr c(new SDFHashtable(SDFHashtablePtr())); }),
              none);
    EXPECT_EQ(text(table), "{a=1}");
    EXPECT_EQ(table->size(), 1);
}

TEST(SDFHashtableTest, LookupsAllocateNothing) {
#ifdef VELMO_FORCE_NO_POOL
    GTEST_SKIP() << "no pool in this build: every block comes from glibc, the free figure is not kept";
#else
    const SDFHashtablePtr table(new SDFHashtable());
    std::vector<StringPtr> keys;
    for (std::int32_t i = 0; i < 20; ++i) {
        keys.push_back(String::valueOf(i * 7919));
        table->put(keys.back(), String::valueOf(i));
    }
    const StringPtr absent = s("absent");
    std::int32_t found = 0;
    table->get(absent);
    const std::int64_t before = com::kest::base::freeMemory();
    for (std::int32_t i = 0; i < 10000; ++i) {
        if (!table->get(keys[static_cast<std::size_t>(i % 20)]).isNull()) ++found;
        if (table->containsKey(i % 2 == 0 ? absent : keys[3])) ++found;
    }
    EXPECT_EQ(com::kest::base::freeMemory(), before);
    EXPECT_EQ(found, 15000);
#endif
}
