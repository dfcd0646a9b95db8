#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/CollectionProbes.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Dictionary.h"
#include "tolv/base/java/util/NoSuchElementException.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using util::EnumerationPtr;
using util::Hashtable;
using util::HashtablePtr;
using velmo::test::HashedKey;
using velmo::test::HashtableProbe;

namespace {

StringPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }
std::string text(const ObjectPtr& o) { return o.isNull() ? "<null>" : o->toString()->toUTF8(); }

// The fixture keys; tools/CollectionsOracle.java makes the same ones.
std::string fixtureKey(int i) {
    switch (i % 5) {
        case 0: return std::to_string(i * 7919);
        case 1: return "key" + std::to_string(i);
        case 2: return "zzzzzzzz" + std::to_string(i);
        case 3: return "\u00e4rger" + std::to_string(i);
        default: return "\u4e2d" + std::to_string(i);
    }
}

// Key indexes in enumeration order of new Hashtable<>(101) after 1, 75, 76, 152, 153 and 200 puts
// of fixtureKey(i) -> String.valueOf(i): printed by tools/CollectionsOracle.java under OpenJDK 17.
const std::vector<std::vector<int>> kOrderAfterPuts = {
    {0},  // after 1
    {73, 61, 62, 50, 55, 60, 8, 39, 3, 34, 30, 69, 64, 45, 38, 26, 7, 27, 33, 21, 2, 22, 15, 68, 56, 57, 20, 63, 51, 25, 52, 35, 29, 24, 59, 54, 28, 16, 17, 0, 23, 11, 12, 6, 5, 58, 46, 47, 10, 1, 53, 41, 42, 19, 71, 72, 14, 49, 44, 18, 9, 13, 65, 74, 48, 36, 4, 70, 37, 43, 31, 32, 66, 40, 67},  // after 75
    {36, 15, 31, 8, 3, 18, 10, 67, 13, 70, 62, 75, 69, 64, 26, 21, 73, 60, 57, 40, 52, 59, 54, 16, 68, 11, 63, 7, 2, 30, 47, 71, 42, 49, 44, 58, 6, 53, 1, 20, 66, 9, 25, 37, 4, 61, 32, 5, 39, 65, 34, 48, 43, 56, 27, 51, 22, 55, 29, 0, 24, 38, 50, 33, 46, 17, 45, 41, 12, 19, 14, 28, 23, 72, 74, 35},  // after 76
    {88, 36, 131, 110, 143, 15, 83, 31, 8, 3, 18, 10, 96, 67, 13, 70, 91, 62, 149, 75, 69, 144, 126, 138, 64, 78, 26, 150, 121, 133, 21, 73, 147, 60, 142, 86, 57, 145, 40, 81, 52, 139, 59, 134, 116, 128, 54, 16, 68, 111, 123, 11, 63, 7, 100, 137, 2, 115, 135, 132, 76, 30, 47, 71, 42, 129, 49, 95, 124, 106, 118, 44, 58, 101, 6, 113, 53, 1, 105, 127, 20, 122, 66, 9, 25, 37, 4, 61, 85, 32, 119, 5, 39, 65, 114, 108, 34, 48, 103, 97, 43, 140, 92, 99, 117, 94, 112, 56, 27, 151, 51, 22, 125, 109, 55, 29, 104, 0, 24, 38, 130, 50, 87, 33, 82, 89, 107, 90, 146, 84, 102, 98, 46, 17, 141, 45, 93, 41, 12, 120, 19, 14, 28, 77, 23, 72, 80, 79, 136, 148, 74, 35},  // after 152
    {70, 43, 125, 147, 126, 86, 142, 121, 81, 38, 55, 33, 40, 115, 137, 116, 76, 132, 97, 25, 6, 111, 71, 28, 92, 1, 23, 60, 120, 127, 106, 66, 122, 87, 101, 61, 82, 18, 150, 99, 45, 13, 94, 30, 105, 117, 56, 112, 77, 51, 72, 89, 84, 15, 107, 110, 46, 102, 67, 41, 62, 79, 35, 74, 20, 5, 140, 36, 57, 149, 31, 52, 144, 69, 64, 100, 10, 26, 47, 139, 21, 9, 42, 134, 4, 59, 54, 148, 145, 143, 130, 16, 37, 129, 11, 32, 124, 98, 49, 93, 44, 138, 133, 27, 119, 22, 114, 90, 39, 88, 7, 8, 34, 83, 2, 3, 128, 135, 123, 75, 17, 109, 12, 104, 29, 78, 24, 73, 118, 113, 95, 151, 19, 68, 80, 14, 63, 108, 103, 0, 146, 50, 141, 58, 65, 53, 136, 152, 96, 85, 131, 91, 48},  // after 153
    {70, 43, 190, 125, 147, 175, 126, 86, 142, 199, 121, 81, 194, 38, 55, 33, 40, 115, 137, 116, 76, 132, 189, 97, 25, 6, 111, 71, 184, 28, 92, 195, 1, 23, 60, 180, 198, 193, 120, 127, 106, 66, 122, 179, 87, 101, 61, 174, 82, 18, 150, 99, 45, 13, 165, 94, 188, 30, 183, 105, 117, 56, 112, 169, 77, 51, 164, 72, 185, 89, 84, 170, 178, 15, 173, 107, 110, 46, 102, 159, 67, 41, 154, 62, 79, 35, 74, 155, 168, 20, 5, 163, 140, 36, 57, 149, 31, 52, 144, 69, 64, 158, 160, 100, 153, 10, 26, 196, 47, 139, 21, 9, 191, 42, 134, 4, 59, 54, 148, 145, 143, 130, 16, 186, 37, 129, 11, 181, 32, 124, 98, 49, 93, 44, 138, 133, 197, 176, 27, 119, 192, 171, 22, 114, 90, 39, 88, 7, 8, 34, 83, 2, 3, 128, 135, 123, 75, 187, 166, 17, 109, 182, 161, 12, 104, 29, 78, 24, 73, 118, 113, 177, 156, 172, 95, 151, 19, 68, 80, 14, 63, 108, 103, 0, 167, 146, 162, 50, 141, 58, 65, 53, 157, 136, 152, 96, 85, 131, 91, 48},  // after 200
};

std::vector<std::string> drain(const EnumerationPtr& e) {
    std::vector<std::string> out;
    while (e->hasMoreElements()) out.push_back(text(e->nextElement()));
    return out;
}

template <class Fn>
bool throwsNullPointer(Fn fn) {
    try {
        fn();
    } catch (const lang::NullPointerExceptionPtr& e) {
        return e->getMessage().isNull();
    }
    return false;
}

}  // namespace

TEST(HashtableTest, OrdersMatchTheOracleAcrossBothRehashes) {
    const HashtablePtr table(new Hashtable());
    std::int32_t negatives = 0;
    const int checkpoints[] = {1, 75, 76, 152, 153, 200};
    const int capacities[] = {101, 101, 203, 203, 407, 407};
    int put = 0;
    for (std::size_t c = 0; c < 6; ++c) {
        while (put < checkpoints[c]) {
            const StringPtr key = s(fixtureKey(put));
            if (key->hashCode() < 0) ++negatives;
            EXPECT_TRUE(table->put(key, String::valueOf(put)).isNull());
            ++put;
        }
        std::vector<std::string> keys;
        std::vector<std::string> values;
        std::string expected = "{";
        for (int i : kOrderAfterPuts[c]) {
            keys.push_back(fixtureKey(i));
            values.push_back(std::to_string(i));
            if (expected.size() > 1) expected += ", ";
            expected += fixtureKey(i) + "=" + std::to_string(i);
        }
        expected += "}";
        EXPECT_EQ(drain(table->keys()), keys) << checkpoints[c];
        EXPECT_EQ(drain(table->elements()), values) << checkpoints[c];
        EXPECT_EQ(text(table->toString()), expected) << checkpoints[c];
        EXPECT_EQ(HashtableProbe::capacityOf(table), capacities[c]);
        EXPECT_EQ(table->size(), checkpoints[c]);
    }
    EXPECT_GT(negatives, 50);
    EXPECT_EQ(HashtableProbe::thresholdOf(table), 305);
}

TEST(HashtableTest, SmallTableRehashesAtOnce) {
    const HashtablePtr table(new Hashtable(1));
    EXPECT_EQ(HashtableProbe::thresholdOf(table), 0);
    table->put(s("a"), s("1"));
    EXPECT_EQ(HashtableProbe::capacityOf(table), 3);
    EXPECT_EQ(HashtableProbe::thresholdOf(table), 2);
    table->put(s("b"), s("2"));
    table->put(s("c"), s("3"));
    EXPECT_EQ(text(table->toString()), "{a=1, c=3, b=2}");
    EXPECT_EQ(text(HashtablePtr(new Hashtable())->toString()), "{}");
}

TEST(HashtableTest, BucketsOfChosenHashCodes) {
    const HashtablePtr table(new Hashtable());
    // 2147483647 mod 101 = 33: the only occupied bucket, so the key is found alone.
    table->put(ObjectPtr(new HashedKey(-1, "minus")), s("m"));
    table->put(ObjectPtr(new HashedKey(33, "first")), s("1"));
    table->put(ObjectPtr(new HashedKey(134, "second")), s("2"));
    table->put(ObjectPtr(new HashedKey(50, "other")), s("o"));
    // Bucket 50 comes before bucket 33; within 33 the newest first.
    EXPECT_EQ(drain(table->keys()), (std::vector<std::string>{"other", "second", "first", "minus"}));
    EXPECT_EQ(text(table->get(ObjectPtr(new HashedKey(-1, "minus")))), "m");
    EXPECT_TRUE(table->get(ObjectPtr(new HashedKey(-1, "absent"))).isNull());
    EXPECT_EQ(text(table->remove(ObjectPtr(new HashedKey(134, "second")))), "2");
    EXPECT_TRUE(table->remove(ObjectPtr(new HashedKey(134, "second"))).isNull());
    EXPECT_EQ(drain(table->keys()), (std::vector<std::string>{"other", "first", "minus"}));
    EXPECT_TRUE(table->containsKey(ObjectPtr(new HashedKey(33, "first"))));
    EXPECT_TRUE(table->contains(s("o")));
    EXPECT_FALSE(table->contains(s("x")));
}

TEST(HashtableTest, ReplacingAtThresholdDoesNotRehash) {
    const HashtablePtr table(new Hashtable());
    for (int i = 0; i < 75; ++i) table->put(String::valueOf(i), s("v"));
    EXPECT_EQ(text(table->put(s("7"), s("new"))), "v");
    EXPECT_EQ(HashtableProbe::capacityOf(table), 101);
    EXPECT_EQ(table->size(), 75);
    table->put(s("75"), s("v"));
    EXPECT_EQ(HashtableProbe::capacityOf(table), 203);
    EXPECT_EQ(HashtableProbe::thresholdOf(table), 152);
}

TEST(HashtableTest, Failures) {
    auto illegal = [](std::int32_t capacity) {
        try {
            Hashtable t(capacity);
        } catch (const lang::IllegalArgumentExceptionPtr& e) {
            return e->getMessage().isNull();
        }
        return false;
    };
    EXPECT_TRUE(illegal(0));
    EXPECT_TRUE(illegal(-5));

    const HashtablePtr table(new Hashtable());
    table->put(s("k"), s("v"));
    EXPECT_TRUE(throwsNullPointer([&] { table->put(s("k"), ObjectPtr()); }));
    EXPECT_TRUE(throwsNullPointer([&] { table->put(s("n"), ObjectPtr()); }));
    EXPECT_TRUE(throwsNullPointer([&] { table->contains(ObjectPtr()); }));
    EXPECT_TRUE(throwsNullPointer([&] { table->put(ObjectPtr(), s("v")); }));
    EXPECT_TRUE(throwsNullPointer([&] { table->get(ObjectPtr()); }));
    EXPECT_TRUE(throwsNullPointer([&] { table->remove(ObjectPtr()); }));
    EXPECT_TRUE(throwsNullPointer([&] { table->containsKey(ObjectPtr()); }));
    EXPECT_EQ(text(table->toString()), "{k=v}");

    EnumerationPtr e = table->keys();
    EXPECT_EQ(text(e->nextElement()), "k");
    try {
        e->nextElement();
        ADD_FAILURE() << "no exception";
    } catch (const util::NoSuchElementExceptionPtr& x) {
        EXPECT_EQ(text(x->getMessage()), "HashtableEnumerator");
    }
    EXPECT_FALSE(e->hasMoreElements());
    EXPECT_FALSE(e->hasMoreElements());

    const util::DictionaryPtr dictionary(new util::Dictionary());
    auto notImplemented = [](auto fn) {
        try {
            fn();
        } catch (const char* t) {
            return std::string(t) == "NOT IMPLEMENTED";
        }
        return false;
    };
    EXPECT_TRUE(notImplemented([&] { dictionary->size(); }));
    EXPECT_TRUE(notImplemented([&] { dictionary->isEmpty(); }));
    EXPECT_TRUE(notImplemented([&] { dictionary->keys(); }));
    EXPECT_TRUE(notImplemented([&] { dictionary->elements(); }));
    EXPECT_TRUE(notImplemented([&] { dictionary->get(s("k")); }));
    EXPECT_TRUE(notImplemented([&] { dictionary->put(s("k"), s("v")); }));
    EXPECT_TRUE(notImplemented([&] { dictionary->remove(s("k")); }));
}

TEST(HashtableTest, CloneCopiesChainsAndSharesValues) {
    const HashtablePtr source(new Hashtable());
    const lang::StringBufferPtr shared(new lang::StringBuffer(s("x")));
    source->put(s("a"), shared);
    source->put(s("b"), s("2"));
    const HashtablePtr copy(source->clone());
    copy->put(s("c"), s("3"));
    copy->remove(s("b"));
    EXPECT_EQ(source->size(), 2);
    EXPECT_EQ(text(source->get(s("b"))), "2");
    EXPECT_TRUE(source->get(s("c")).isNull());
    shared->append(s("y"));
    EXPECT_EQ(text(copy->get(s("a"))), "xy");
    EXPECT_EQ(HashtableProbe::capacityOf(copy), 101);
    EXPECT_EQ(HashtableProbe::thresholdOf(copy), 75);
    EXPECT_EQ(copy->getClass().get(), Hashtable::classInfo().get());
}

TEST(HashtableTest, EnumeratorsAndClear) {
    const HashtablePtr table(new Hashtable());
    table->put(ObjectPtr(new HashedKey(5, "a")), s("1"));
    table->put(ObjectPtr(new HashedKey(5, "b")), s("2"));
    table->put(ObjectPtr(new HashedKey(3, "c")), s("3"));
    EnumerationPtr unused = table->keys();
    EnumerationPtr started = table->keys();
    EXPECT_EQ(text(started->nextElement()), "b");
    table->clear();
    EXPECT_TRUE(table->isEmpty());
    EXPECT_EQ(HashtableProbe::capacityOf(table), 101);
    EXPECT_FALSE(unused->hasMoreElements());
    // The held entry finishes its chain; the bucket of c was emptied.
    EXPECT_EQ(drain(started), std::vector<std::string>{"a"});
}
