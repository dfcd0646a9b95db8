#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/buffer/DoubleBuffer.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::util::buffer::DoubleBuffer;
using com::kest::map::tarnel::util::buffer::DoubleBufferPtr;
using com::kest::map::tarnel::util::buffer::ObjectBuffer;
using com::kest::map::tarnel::util::buffer::ObjectBufferPtr;
using com::kest::map::tarnel::util::buffer::ObjectComparator;
using com::kest::map::tarnel::util::buffer::ObjectComparatorPtr;
using lang::ObjectPtr;
using lang::String;
using velmo::test::failureOf;

namespace {

ObjectPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }

ObjectBufferPtr bufferOf(const std::vector<ObjectPtr>& elements) {
    ObjectBufferPtr b(new ObjectBuffer());
    for (const ObjectPtr& e : elements) b->add(e);
    return b;
}

std::string text(const ObjectBufferPtr& b) { return b->toString()->toUTF8(); }

// A sort key and a label: equal keys show how the sort orders ties.
TOLV_DECLARE_PTR(Keyed, ObjectPtr);
class Keyed : public lang::Extends<Keyed, lang::Object> {
    TOLV_CLASS(Keyed, "velmo.test.Keyed", None)
public:
    Keyed(int k, std::string l) : key(k), label(std::move(l)) {}
    Keyed(const Keyed&) = default;
    lang::StringPtr toString() override { return String::fromUTF8((std::to_string(key) + label).c_str()); }
    int key;
    std::string label;
};

TOLV_DECLARE_PTR(ByKey, ObjectPtr);
class ByKey : public lang::Extends<ByKey, lang::Object, ObjectComparator> {
    TOLV_CLASS(ByKey, "velmo.test.ByKey", None)
public:
    std::int32_t compare(const ObjectPtr& a, const ObjectPtr& b) override {
        ++calls;
        const int x = static_cast<Keyed*>(a.get())->key;
        const int y = static_cast<Keyed*>(b.get())->key;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    int calls = 0;
};

ObjectPtr keyed(int key, const std::string& label = "") { return new Keyed(key, label); }

}  // namespace

// From an empty buffer the capacity steps 2, 3, 4, 6, 9, ... (value + value / 2), the same for
// both buffers since they share the growth rule.
TEST(ObjectBufferTest, GrowsByHalfFromTwo) {
    const std::vector<std::int32_t> expected = {2, 3, 4, 6, 9, 13, 19, 28, 42, 63, 94, 141, 211};
    const ObjectBufferPtr objects(new ObjectBuffer());
    const DoubleBufferPtr doubles(new DoubleBuffer());
    std::vector<std::int32_t> seenObjects, seenDoubles;
    for (std::int32_t n = 1; n <= 211; ++n) {
        objects->add(s("e"));
        doubles->ensureCapacity(n);
        if (seenObjects.empty() || seenObjects.back() != objects->array->length)
            seenObjects.push_back(objects->array->length);
        if (seenDoubles.empty() || seenDoubles.back() != doubles->array->length)
            seenDoubles.push_back(doubles->array->length);
    }
    EXPECT_EQ(seenObjects, expected);
    EXPECT_EQ(seenDoubles, expected);
    EXPECT_EQ(objects->size, 211);

    // 10, 15, 22, 33, 49.
    const ObjectBufferPtr b(new ObjectBuffer());
    b->setCapacity(10);
    b->ensureCapacity(40);
    EXPECT_EQ(b->array->length, 49);
    const DoubleBufferPtr d(new DoubleBuffer());
    d->setCapacity(10);
    d->ensureCapacity(40);
    EXPECT_EQ(d->array->length, 49);
}

TEST(ObjectBufferTest, CapacityChanges) {
    const ObjectBufferPtr b(new ObjectBuffer());
    EXPECT_TRUE(b->array.isNull());
    b->setCapacity(1);
    const lang::ObjectArrayPtr one = b->array;
    b->ensureCapacity(1);
    EXPECT_EQ(b->array.get(), one.get());
    b->ensureCapacity(2);
    EXPECT_EQ(b->array->length, 2);

    const ObjectBufferPtr five = bufferOf({s("a"), s("b"), s("c"), s("d"), s("e")});
    five->setCapacity(2);
    EXPECT_EQ(five->size, 2);
    EXPECT_EQ(text(five), "[a,b]");
    EXPECT_EQ(five->array->length, 2);

    const ObjectBufferPtr empty(new ObjectBuffer());
    empty->ensureCapacity(5);
    empty->trimToSize();
    ASSERT_FALSE(empty->array.isNull());
    EXPECT_EQ(empty->array->length, 0);
    empty->setCapacity(0);
    EXPECT_FALSE(empty->array.isNull());

    const ObjectBufferPtr dropped = bufferOf({s("a")});
    dropped->reset();
    EXPECT_TRUE(dropped->array.isNull());
    EXPECT_EQ(dropped->size, 0);
    EXPECT_EQ(text(dropped), "[]");
}

TEST(ObjectBufferTest, RemovesByPositionAndByIdentity) {
    const ObjectPtr e = s("e");
    const ObjectPtr x = s("x");
    const ObjectPtr y = s("y");
    const ObjectBufferPtr a = bufferOf({e, e, x});
    a->remove(e);
    EXPECT_EQ(text(a), "[x]");
    const ObjectBufferPtr b = bufferOf({x, e, y, e});
    b->remove(e);
    EXPECT_EQ(text(b), "[x,y]");
    EXPECT_TRUE((*b->array)[2].isNull());  // positions past size are null again
    b->remove(s("x"));                     // equal text, other object: stays
    EXPECT_EQ(text(b), "[x,y]");
    EXPECT_EQ(b->indexOf(y), 1);
    EXPECT_EQ(b->indexOf(s("y")), -1);

    const ObjectBufferPtr c = bufferOf({x, y, e});
    for (const std::int32_t outside : {3, 4, -1, INT32_MIN}) {
        c->removeAt(outside);
        EXPECT_EQ(text(c), "[x,y,e]") << outside;
    }
    c->removeAt(0);
    EXPECT_EQ(text(c), "[y,e]");
    const ObjectBufferPtr none(new ObjectBuffer());
    none->removeAt(0);
    EXPECT_EQ(none->size, 0);
}

TEST(ObjectBufferTest, AddsBuffersAndKeepsReferencesAboveASmallerSize) {
    const ObjectBufferPtr x = bufferOf({s("x")});
    EXPECT_EQ(x->addAll(ObjectBufferPtr(new ObjectBuffer())), 1);
    EXPECT_EQ(x->addAll(bufferOf({s("a"), s("b")})), 3);
    EXPECT_EQ(text(x), "[x,a,b]");
    EXPECT_EQ(x->addAll(x), 6);
    EXPECT_EQ(text(x), "[x,a,b,x,a,b]");

    const ObjectBufferPtr abc = bufferOf({s("a"), s("b"), s("c")});
    abc->setSize(1);
    EXPECT_EQ(text(abc), "[a]");
    abc->setSize(3);
    EXPECT_EQ(text(abc), "[a,b,c]");
    abc->clear();
    EXPECT_EQ(abc->size, 0);
    abc->setSize(3);
    EXPECT_EQ(text(abc), "[null,null,null]");

    const ObjectBufferPtr mixed = bufferOf({ObjectPtr(), s("x")});
    EXPECT_EQ(text(mixed), "[null,x]");
    const lang::ObjectArrayPtr dest(new lang::ObjectArray(1));
    EXPECT_EQ(mixed->copyInto(dest), 1);
    EXPECT_EQ(mixed->copyInto(lang::ObjectArrayPtr(new lang::ObjectArray(5))), 2);

    // A clone shares the array until one of the two replaces it.
    const ObjectBufferPtr clone(mixed->clone());
    EXPECT_EQ(clone->array.get(), mixed->array.get());
    EXPECT_EQ(clone->size, 2);
    clone->add(s("y"));  // grows: a new array of its own
    EXPECT_NE(clone->array.get(), mixed->array.get());
    EXPECT_EQ(text(mixed), "[null,x]");
}

TEST(ObjectBufferTest, WrongSizesAndCountsAreRefused) {
    const ObjectBufferPtr b = bufferOf({s("a"), s("b")});
    const ObjectComparatorPtr c(new ByKey());
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { b->setCapacity(-1); }), "<no message>");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { b->setSize(-1); }), "<no message>");
    EXPECT_EQ(text(b), "[a,b]");
    EXPECT_EQ(b->array->length, 2);
    const DoubleBufferPtr d(new DoubleBuffer());
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { d->setCapacity(-3); }), "<no message>");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { d->setSize(-3); }), "<no message>");
    EXPECT_TRUE(d->array.isNull());

    const ObjectBufferPtr sorted = bufferOf({keyed(2), keyed(1)});
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { sorted->heapSort(c, 3); }),
              "Array index out of range: 2");
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { sorted->siftDown(c, 1, 3); }),
              "Array index out of range: 2");
    EXPECT_EQ(text(sorted), "[2,1]");
    for (const auto& [index, count] :
         std::vector<std::pair<int, int>>{{1, 0}, {0, 2}, {-4, 2}, {1, -1}, {3, 2}}) {
        sorted->siftDown(c, index, count);
        EXPECT_EQ(text(sorted), "[2,1]") << index << ", " << count;
    }
    sorted->heapSort(c, 0);
    sorted->heapSort(c, -2);
    EXPECT_EQ(text(sorted), "[2,1]");
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(
                  [&] { ObjectBufferPtr(new ObjectBuffer())->heapSort(c, 1); }),
              "Array index out of range: 0");
}

TEST(ObjectBufferTest, SortsAscendingLikeTheStandardSort) {
    const ObjectComparatorPtr c(new ByKey());
    const ObjectBufferPtr small = bufferOf({keyed(3), keyed(1), keyed(2)});
    small->sort(c);
    EXPECT_EQ(text(small), "[1,2,3]");
    const ObjectBufferPtr single = bufferOf({keyed(7)});
    single->sort(c);
    EXPECT_EQ(text(single), "[7]");
    const ObjectBufferPtr empty(new ObjectBuffer());
    empty->sort(c);
    EXPECT_TRUE(empty->array.isNull());
    EXPECT_EQ(static_cast<ByKey*>(c.getObject())->calls, 3);  // 2 + 1 compares for [3, 1, 2]; none after

    const std::uint32_t seed = 7;
    std::mt19937 random(seed);
    std::vector<int> keys;
    const ObjectBufferPtr many(new ObjectBuffer());
    for (int i = 0; i < 200; ++i) {
        keys.push_back(static_cast<int>(random() % 1000) - 500);
        many->add(keyed(keys.back()));
    }
    many->sort(c);
    std::sort(keys.begin(), keys.end());
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(static_cast<Keyed*>((*many->array)[i].get())->key, keys[static_cast<std::size_t>(i)]) << "seed " << seed;
}

// Worked by hand from the sift rules: the left of two equal children is taken, and an element equal
// to the chosen child moves down past it.
TEST(ObjectBufferTest, SortOrdersTiesByTheSiftRules) {
    const ObjectComparatorPtr c(new ByKey());
    // [1a 1b 1c]: sift 1 gives [1b 1a 1c]; swap -> [1c 1a 1b], sift 1 of 2 -> [1a 1c 1b]; swap -> [1c 1a 1b].
    const ObjectBufferPtr three = bufferOf({keyed(1, "a"), keyed(1, "b"), keyed(1, "c")});
    three->sort(c);
    EXPECT_EQ(text(three), "[1c,1a,1b]");
    // [1a 1b 0c 1d]: heap [1d 1b 0c 1a]; then [1b 1a 0c 1d], [1a 0c 1b 1d], [0c 1a 1b 1d].
    const ObjectBufferPtr four = bufferOf({keyed(1, "a"), keyed(1, "b"), keyed(0, "c"), keyed(1, "d")});
    four->sort(c);
    EXPECT_EQ(text(four), "[0c,1a,1b,1d]");
}

TEST(DoubleBufferTest, SizesLikeTheObjectBuffer) {
    const DoubleBufferPtr d(new DoubleBuffer());
    d->setSize(3);
    ASSERT_EQ(d->array->length, 3);
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(d->array->data[i], 0.0);
    d->array->data[0] = 1.5;
    d->array->data[2] = -2.5;
    d->setSize(1);
    d->setSize(3);
    EXPECT_EQ(d->array->data[2], -2.5);
    d->setCapacity(2);
    EXPECT_EQ(d->size, 2);
    EXPECT_EQ(d->array->data[0], 1.5);
    const DoubleBufferPtr clone(d->clone());
    EXPECT_EQ(clone->array.get(), d->array.get());
    d->trimToSize();
    EXPECT_EQ(d->array->length, 2);
    d->reset();
    EXPECT_TRUE(d->array.isNull());
    EXPECT_EQ(d->size, 0);
    EXPECT_EQ(clone->array->data[0], 1.5);
}
