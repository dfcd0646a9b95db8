#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/thread/FifoBuffer.h"

namespace {

using com::kest::map::tarnel::util::ObjectEnumerationPtr;
using com::kest::map::tarnel::util::thread::FifoBuffer;
using com::kest::map::tarnel::util::thread::FifoBufferPtr;
using com::kest::map::tarnel::util::thread::FifoElement;
using com::kest::map::tarnel::util::thread::FifoElementPtr;
namespace lang = tolv::base::java::lang;

lang::ObjectPtr item(const char* name) { return lang::ObjectPtr(lang::String::fromUTF8(name).get()); }

// The texts of what the enumeration returns until its first null.
std::vector<std::string> walk(const ObjectEnumerationPtr& e) {
    std::vector<std::string> out;
    for (lang::ObjectPtr o = e->nextElement(); !o.isNull(); o = e->nextElement()) out.push_back(o->toString()->toUTF8());
    return out;
}

std::vector<std::string> drain(const FifoBufferPtr& b) {
    std::vector<std::string> out;
    for (lang::ObjectPtr o = b->get(); !o.isNull(); o = b->get()) out.push_back(o->toString()->toUTF8());
    return out;
}

using Texts = std::vector<std::string>;

TEST(FifoBufferTest, FirstInFirstOut) {
    const FifoBufferPtr b(new FifoBuffer(false));
    for (const char* name : {"A", "B", "C"}) b->put(item(name));
    EXPECT_EQ(b->size(), 3);
    EXPECT_FALSE(b->isEmpty());
    EXPECT_EQ(b->peek()->toString()->toUTF8(), std::string("A"));
    EXPECT_EQ(drain(b), (Texts{"A", "B", "C"}));
    EXPECT_TRUE(b->isEmpty());
    EXPECT_TRUE(b->head.isNull());
    EXPECT_TRUE(b->tail.isNull());
}

TEST(FifoBufferTest, BlockingByDefault) {
    EXPECT_TRUE(FifoBufferPtr(new FifoBuffer())->blocking);
    EXPECT_FALSE(FifoBufferPtr(new FifoBuffer(false))->blocking);
}

TEST(FifoBufferTest, NonBlockingEmptyGivesNullAtOnce) {
    const FifoBufferPtr b(new FifoBuffer(false));
    EXPECT_TRUE(b->get().isNull());
    EXPECT_TRUE(b->peek().isNull());
    EXPECT_TRUE(b->getFirstElement().isNull());
    EXPECT_EQ(b->size(), 0);
    EXPECT_TRUE(b->isEmpty());
    // A blocking buffer switched off behaves alike.
    const FifoBufferPtr blocking(new FifoBuffer());
    blocking->setBlocking(false);
    EXPECT_TRUE(blocking->get().isNull());
}

TEST(FifoBufferTest, GetFirstElementLeavesTheElementQueued) {
    const FifoBufferPtr b(new FifoBuffer());
    b->put(item("A"));
    const FifoElementPtr first = b->getFirstElement();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, b->head);
    EXPECT_EQ(b->size(), 1);
}

TEST(FifoBufferTest, RemoveByIdentityKeepsHeadAndTailRight) {
    // The only element: both ends become null.
    const FifoBufferPtr one(new FifoBuffer(false));
    const lang::ObjectPtr a = item("A");
    one->put(a);
    EXPECT_TRUE(one->remove(a));
    EXPECT_TRUE(one->head.isNull());
    EXPECT_TRUE(one->tail.isNull());
    EXPECT_FALSE(one->remove(a));

    // The last of three: the second becomes the tail and a later put links after it.
    const FifoBufferPtr three(new FifoBuffer(false));
    const lang::ObjectPtr b = item("B");
    const lang::ObjectPtr c = item("C");
    three->put(a);
    three->put(b);
    three->put(c);
    EXPECT_TRUE(three->remove(c));
    EXPECT_EQ(three->tail->object, b);
    three->put(item("D"));
    EXPECT_EQ(drain(three), (Texts{"A", "B", "D"}));

    // The head and the middle.
    const FifoBufferPtr mixed(new FifoBuffer(false));
    for (const lang::ObjectPtr& o : {a, b, c}) mixed->put(o);
    EXPECT_TRUE(mixed->remove(b));
    EXPECT_TRUE(mixed->remove(a));
    EXPECT_EQ(mixed->head, mixed->tail);
    EXPECT_EQ(drain(mixed), (Texts{"C"}));
}

TEST(FifoBufferTest, RemoveOfAnEqualObjectThatIsNotTheSameFindsNothing) {
    const FifoBufferPtr b(new FifoBuffer(false));
    b->put(item("A"));
    const lang::ObjectPtr twin = item("A");
    ASSERT_TRUE(twin->equals(b->peek()));
    EXPECT_FALSE(b->remove(twin));
    EXPECT_EQ(b->size(), 1);
}

TEST(FifoBufferTest, SameObjectTwiceIsQueuedTwiceAndRemovedOnceAtATime) {
    const FifoBufferPtr b(new FifoBuffer(false));
    const lang::ObjectPtr a = item("A");
    b->put(a);
    b->put(item("B"));
    b->put(a);
    EXPECT_EQ(b->size(), 3);
    EXPECT_TRUE(b->remove(a));
    EXPECT_EQ(drain(b), (Texts{"B", "A"}));
}

TEST(FifoBufferTest, TextForm) {
    const FifoBufferPtr b(new FifoBuffer(false));
    EXPECT_EQ(std::string(b->toString()->toUTF8()), "Size: 0");
    b->put(item("A"));
    b->put(item("B"));
    EXPECT_EQ(std::string(b->toString()->toUTF8()), "Size: 2\n  A\n  B");
    // A null object prints as "null" rather than failing.
    b->put(lang::ObjectPtr());
    EXPECT_EQ(std::string(b->toString()->toUTF8()), "Size: 3\n  A\n  B\n  null");
}

TEST(FifoBufferTest, EnumerationEndsWithNullAndStaysThere) {
    const FifoBufferPtr b(new FifoBuffer(false));
    b->put(item("A"));
    b->put(item("B"));
    const ObjectEnumerationPtr e = b->elements();
    EXPECT_EQ(e->nextElement()->toString()->toUTF8(), std::string("A"));
    EXPECT_EQ(e->nextElement()->toString()->toUTF8(), std::string("B"));
    EXPECT_TRUE(e->nextElement().isNull());
    EXPECT_TRUE(e->nextElement().isNull());
    EXPECT_TRUE(walk(FifoBufferPtr(new FifoBuffer())->elements()).empty());
}

// Taken and removed elements keep their own links, so a walk standing on one still returns it;
// links replaced ahead of the walk are followed as they are when it gets there.
TEST(FifoBufferTest, EnumerationStillReturnsTakenAndRemovedElements) {
    const FifoBufferPtr b(new FifoBuffer(false));
    const lang::ObjectPtr c = item("C");
    b->put(item("A"));
    b->put(item("B"));
    b->put(c);
    const ObjectEnumerationPtr e = b->elements();
    b->get();  // A, where the walk stands
    EXPECT_EQ(e->nextElement()->toString()->toUTF8(), std::string("A"));
    EXPECT_EQ(e->nextElement()->toString()->toUTF8(), std::string("B"));
    b->remove(c);  // C, where the walk stands now
    b->put(item("D"));
    EXPECT_EQ(walk(e), (Texts{"C"}));

    const ObjectEnumerationPtr late = b->elements();
    b->remove(b->peek());  // B, ahead of nothing: the walk still starts there
    b->put(item("E"));
    EXPECT_EQ(walk(late), (Texts{"B", "D", "E"}));

    b->put(item("F"));
    const ObjectEnumerationPtr skipping = b->elements();
    EXPECT_EQ(skipping->nextElement()->toString()->toUTF8(), std::string("D"));
    b->remove(b->tail->object);  // F, beyond the next element: unlinked before the walk gets there
    EXPECT_EQ(walk(skipping), (Texts{"E"}));
}

// An element put again has its old link cleared: the chain never closes into a loop.
TEST(FifoBufferTest, ReputElementsKeepTheChainFinite) {
    const FifoBufferPtr b(new FifoBuffer(false));
    b->put(item("A"));
    b->put(item("B"));
    b->put(item("C"));
    b->put(b->head->next);  // B, linked to C, goes to the end and leaves C behind
    EXPECT_EQ(b->size(), 2);
    EXPECT_EQ(std::string(b->toString()->toUTF8()), "Size: 2\n  A\n  B");
    b->put(b->head);  // the head again: it is the whole chain now
    EXPECT_EQ(b->size(), 1);
    EXPECT_EQ(b->head, b->tail);

    const FifoBufferPtr t(new FifoBuffer(false));
    t->put(item("X"));
    t->put(item("Y"));
    t->put(t->tail);  // the tail again: already last
    EXPECT_EQ(t->size(), 2);
    EXPECT_TRUE(t->tail->next.isNull());

    // An element taken from one buffer and put into another carries no old successor along.
    const FifoBufferPtr source(new FifoBuffer(false));
    source->put(item("P"));
    source->put(item("Q"));
    const FifoElementPtr taken = source->head;
    source->get();
    const FifoBufferPtr target(new FifoBuffer(false));
    target->put(taken);
    EXPECT_EQ(drain(target), (Texts{"P"}));
}

TEST(FifoBufferTest, ClearEmptiesTheQueue) {
    const FifoBufferPtr b(new FifoBuffer());
    b->put(item("A"));
    b->put(item("B"));
    b->clear();
    EXPECT_TRUE(b->isEmpty());
    EXPECT_TRUE(b->peek().isNull());
    b->put(item("C"));
    EXPECT_EQ(b->size(), 1);
}

TEST(FifoBufferTest, CopySharesTheChain) {
    const FifoBufferPtr b(new FifoBuffer(false));
    b->put(item("A"));
    const FifoBufferPtr copy(b->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->head, b->head);
    EXPECT_FALSE(copy->blocking);
}

TEST(FifoBufferTest, NullElementIsRefused) {
    const FifoBufferPtr b(new FifoBuffer(false));
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>([&] { b->put(FifoElementPtr()); }), "<no message>");
    EXPECT_TRUE(b->isEmpty());
}

}  // namespace
