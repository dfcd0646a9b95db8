#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <typeinfo>

#include "support/DynamicType.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/System.h"

using namespace tolv::base::java::lang;

namespace {

template <class Array>
void expectZeroedKind(std::size_t elementSize) {
    using T = typename Array::ElementType;
    TypedPtr<Array, ObjectPtr> a(new Array(5));
    EXPECT_EQ(a->length, 5);
    EXPECT_EQ(sizeof(T), elementSize);
    ASSERT_NE(a->data, nullptr);
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ((*a)[i], T{});
}

}  // namespace

TEST(ArrayTest, EveryKindHasItsLengthZeroedStorageAndElementSize) {
    expectZeroedKind<BooleanArray>(1);
    expectZeroedKind<ByteArray>(1);
    expectZeroedKind<CharArray>(2);
    expectZeroedKind<ShortArray>(2);
    expectZeroedKind<IntArray>(4);
    expectZeroedKind<LongArray>(8);
    expectZeroedKind<FloatArray>(4);
    expectZeroedKind<DoubleArray>(8);
    expectZeroedKind<OffsetArray>(4);
    static_assert(!std::is_same_v<IntArray, OffsetArray>);
}

TEST(ArrayTest, EmptyAndNegativeLengthsHaveNoStorage) {
    IntArrayPtr empty(new IntArray(0));
    EXPECT_EQ(empty->length, 0);
    EXPECT_EQ(empty->data, nullptr);
    IntArrayPtr negative(new IntArray(-3));
    EXPECT_EQ(negative->length, -3);
    EXPECT_EQ(negative->data, nullptr);
    ObjectArrayPtr noRefs(new ObjectArray(-1));
    EXPECT_EQ(noRefs->data, nullptr);
    // A values array of length 0 still has a block (its count word).
    ObjectArrayPtr zero(new ObjectArray(0, nullptr));
    EXPECT_NE(zero->data, nullptr);
    EXPECT_EQ(zero->length, 0);
}

TEST(ArrayTest, InitialisedArraysKeepArgumentOrder) {
    const std::int32_t values[] = {4, -5, 6};
    IntArrayPtr fromValues(new IntArray(3, values));
    IntArrayPtr pair(new IntArray(7, 8));
    IntArrayPtr list(new IntArray{9, 10, 11});
    ByteArrayPtr bytes(new ByteArray(3, "\x01\xff" "c"));
    CharArrayPtr chars(new CharArray(2, u"\u00e9z"));
    EXPECT_EQ((*fromValues)[1], -5);
    EXPECT_EQ(pair->length, 2);
    EXPECT_EQ((*pair)[0], 7);
    EXPECT_EQ((*pair)[1], 8);
    EXPECT_EQ((*list)[2], 11);
    EXPECT_EQ((*bytes)[1], -1);
    EXPECT_EQ((*bytes)[2], 'c');
    EXPECT_EQ((*chars)[0], u'\u00e9');

    ObjectPtr a(new Object()), b(new Object()), c(new Object());
    ObjectArrayPtr refs(new ObjectArray{a, b, c});
    EXPECT_EQ(refs->length, 3);
    EXPECT_EQ((*refs)[0].get(), a.get());
    EXPECT_EQ((*refs)[2].get(), c.get());
    Object* raw[] = {c.get(), a.get()};
    ObjectArrayPtr fromRaw(new ObjectArray(2, raw));
    EXPECT_EQ((*fromRaw)[0].get(), c.get());
    EXPECT_EQ(a->referenceCount(), 3);
}

TEST(ArrayTest, ReferenceElementsAreCountedAndReleasedWithTheArray) {
    ObjectPtr item(new Object());
    {
        ObjectArrayPtr array(new ObjectArray(3));
        for (std::int32_t i = 0; i < 3; ++i) EXPECT_TRUE((*array)[i].isNull());
        (*array)[1] = item;
        EXPECT_EQ(item->referenceCount(), 2);
    }
    EXPECT_EQ(item->referenceCount(), 1);
}

TEST(ArrayTest, TypedArraysGiveElementsInTheirReferenceType) {
    using ArrayOfArrays = TypedObjectArray<IntArrayPtr>;
    IntArrayPtr first(new IntArray{1, 2});
    IntArrayPtr second(new IntArray{3});
    TypedObjectArrayPtr<IntArrayPtr> nested(new ArrayOfArrays{first, second});
    EXPECT_EQ((*nested)[1]->length, 1);
    EXPECT_EQ((*(*nested)[0])[1], 2);
    ObjectArrayPtr general = nested;
    EXPECT_EQ(general->length, 2);
}

TEST(ArrayTest, AnOversizedReferenceArrayThrows) {
    EXPECT_THROW(new ObjectArray(std::numeric_limits<std::int32_t>::max()), OutOfMemoryErrorPtr);
    EXPECT_THROW(new LongArray(std::numeric_limits<std::int32_t>::max()), OutOfMemoryErrorPtr);
}

TEST(ArrayTest, ClonesAreOfTheSameClassWithCountedElementsAndOwnStorage) {
    ObjectPtr item(new Object());
    ObjectArrayPtr refs(new ObjectArray{item, ObjectPtr()});
    ObjectPtr refsCopy = refs->clone();
    EXPECT_EQ(velmo::test::dynamicType(refsCopy), typeid(ObjectArray));
    ObjectArrayPtr copiedRefs(refsCopy);
    EXPECT_EQ((*copiedRefs)[0].get(), item.get());
    EXPECT_EQ(item->referenceCount(), 3);

    TypedObjectArrayPtr<ObjectArrayPtr> typed(new TypedObjectArray<ObjectArrayPtr>{refs, refs});
    EXPECT_EQ(velmo::test::dynamicType(typed->clone()), typeid(TypedObjectArray<ObjectArrayPtr>));

    DoubleArrayPtr numbers(new DoubleArray{1.5, 2.5});
    DoubleArrayPtr copy(numbers->clone());
    EXPECT_EQ(velmo::test::dynamicType(copy), typeid(DoubleArray));
    EXPECT_NE(copy->data, numbers->data);
    (*copy)[0] = 9.0;
    EXPECT_EQ((*numbers)[0], 1.5);
    EXPECT_EQ((*copy)[1], 2.5);

    IntArrayPtr none(new IntArray(-2));
    IntArrayPtr noneCopy(none->clone());
    EXPECT_EQ(noneCopy->length, -2);
    EXPECT_EQ(noneCopy->data, nullptr);
}

TEST(ArraycopyTest, ReferencesWithinOneArrayInBothDirections) {
    ObjectPtr e[5] = {new Object(), new Object(), new Object(), new Object(), new Object()};
    struct Case {
        std::int32_t srcPos, dstPos, length;
        int expected[5];  // index into e of each element afterwards
    };
    const Case cases[] = {
        {0, 1, 3, {0, 0, 1, 2, 4}},  // forwards shift: element 0 is not repeated
        {1, 0, 3, {1, 2, 3, 3, 4}},  // backwards shift
        {2, 2, 2, {0, 1, 2, 3, 4}},
        {0, 3, 2, {0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        ObjectArrayPtr a(new ObjectArray{e[0], e[1], e[2], e[3], e[4]});
        System::arraycopy(a, c.srcPos, a, c.dstPos, c.length);
        for (int i = 0; i < 5; ++i) EXPECT_EQ((*a)[i].get(), e[c.expected[i]].get()) << c.srcPos << c.dstPos << i;
    }
    for (const ObjectPtr& x : e) EXPECT_EQ(x->referenceCount(), 1);
}

TEST(ArraycopyTest, PrimitiveKinds) {
    LongArrayPtr longs(new LongArray{0x1122334455667788LL, -1});
    LongArrayPtr longTarget(new LongArray(3));
    System::arraycopy(longs, 0, longTarget, 1, 2);
    EXPECT_EQ((*longTarget)[0], 0);
    EXPECT_EQ((*longTarget)[1], 0x1122334455667788LL);
    EXPECT_EQ((*longTarget)[2], -1);

    IntArrayPtr ints(new IntArray{1, 2, 3, 4});
    System::arraycopy(ints, 0, ints, 1, 3);  // overlapping move
    EXPECT_EQ((*ints)[3], 3);
    EXPECT_EQ((*ints)[1], 1);

    CharArrayPtr chars(new CharArray(3, u"abc"));
    CharArrayPtr charTarget(new CharArray(3));
    System::arraycopy(chars, 1, charTarget, 0, 2);
    EXPECT_EQ((*charTarget)[0], u'b');
    EXPECT_EQ((*charTarget)[1], u'c');

    DoubleArrayPtr d(new DoubleArray{0.25, 0.5});
    DoubleArrayPtr dt(new DoubleArray(2));
    System::arraycopy(d, 0, dt, 0, 2);
    EXPECT_EQ((*dt)[1], 0.5);

    ByteArrayPtr b(new ByteArray{1, 2});
    ByteArrayPtr bt(new ByteArray(2));
    System::arraycopy(b, 1, bt, 1, 1);
    EXPECT_EQ((*bt)[1], 2);

    BooleanArrayPtr flags(new BooleanArray{true, false});
    BooleanArrayPtr ft(new BooleanArray(1));
    System::arraycopy(flags, 0, ft, 0, 1);
    EXPECT_TRUE((*ft)[0]);
}

TEST(ArraycopyTest, BadRangesThrowBeforeAnyChange) {
    IntArrayPtr src(new IntArray{1, 2, 3});
    IntArrayPtr dst(new IntArray{7, 8, 9});
    struct Case {
        std::int32_t srcPos, dstPos, length;
    };
    const Case bad[] = {{-1, 0, 1}, {0, -1, 1}, {0, 0, -1}, {1, 0, 3}, {0, 2, 2},
                        {0, 0, 4},  {std::numeric_limits<std::int32_t>::max(), 0, 2}};
    for (const Case& c : bad) {
        EXPECT_THROW(System::arraycopy(src, c.srcPos, dst, c.dstPos, c.length), ArrayIndexOutOfBoundsExceptionPtr);
    }
    EXPECT_EQ((*dst)[0], 7);
    EXPECT_EQ((*dst)[2], 9);
    EXPECT_THROW(System::arraycopy(IntArrayPtr(), 0, dst, 0, 0), NullPointerExceptionPtr);
    EXPECT_THROW(System::arraycopy(src, 0, IntArrayPtr(), 0, 0), NullPointerExceptionPtr);

    ObjectPtr item(new Object());
    ObjectArrayPtr refs(new ObjectArray{item});
    ObjectArrayPtr target(new ObjectArray(1));
    EXPECT_THROW(System::arraycopy(refs, 0, target, 0, 2), ArrayIndexOutOfBoundsExceptionPtr);
    EXPECT_TRUE((*target)[0].isNull());
    EXPECT_EQ(item->referenceCount(), 2);
}
