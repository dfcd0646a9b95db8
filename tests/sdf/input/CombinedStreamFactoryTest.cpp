#include <gtest/gtest.h>

#include <string>

#include "sdf/input/CombinedStreamFactory.h"
#include "sdf/input/EmptyStreamFactory.h"
#include "support/MemoryStreamFactory.h"
#include "support/StreamText.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace io = tolv::base::java::io;
using velmo::test::readAll;
namespace lang = tolv::base::java::lang;
using com::kest::sdf::input::CombinedStreamFactory;
using com::kest::sdf::input::CombinedStreamFactoryPtr;
using com::kest::sdf::input::EmptyStreamFactory;
using com::kest::sdf::input::StreamFactoryPtr;
using velmo::test::MemoryStreamFactory;
using velmo::test::MemoryStreamFactoryPtr;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

MemoryStreamFactoryPtr memory() { return MemoryStreamFactoryPtr(new MemoryStreamFactory()); }

std::int32_t count(const CombinedStreamFactoryPtr& f) {
    std::int32_t n = 0;
    for (auto e = f->elements(); e->hasMoreElements(); e->nextElement()) ++n;
    return n;
}

}  // namespace

TEST(CombinedStreamFactoryTest, FirstMemberThatOpensWins) {
    const CombinedStreamFactoryPtr f(new CombinedStreamFactory());
    EXPECT_EQ(readAll(f->openStream(text("a.sdf"))), "<null>");

    const MemoryStreamFactoryPtr a = memory();
    const MemoryStreamFactoryPtr b = memory();
    a->add("a.sdf", "from a");
    b->add("a.sdf", "from b").add("b.sdf", "only b");
    f->add(a.get());
    f->add(b.get());
    EXPECT_EQ(readAll(f->openStream(text("a.sdf"))), "from a");
    EXPECT_EQ(b->opens("a.sdf"), 0);
    EXPECT_EQ(readAll(f->openStream(text("b.sdf"))), "only b");
    EXPECT_EQ(a->opens("b.sdf"), 1);
    EXPECT_EQ(readAll(f->openStream(text("c.sdf"))), "<null>");
    EXPECT_EQ(a->opens("c.sdf"), 1);
    EXPECT_EQ(b->opens("c.sdf"), 1);

    f->addFirst(b.get());
    EXPECT_EQ(readAll(f->openStream(text("a.sdf"))), "from b");
    EXPECT_EQ(a->opens("a.sdf"), 1);
    EXPECT_EQ(count(f), 3);  // b twice

    f->removeAll();
    EXPECT_EQ(count(f), 0);
    EXPECT_EQ(readAll(f->openStream(text("a.sdf"))), "<null>");
}

TEST(CombinedStreamFactoryTest, ThrowingMemberEndsTheSearch) {
    const CombinedStreamFactoryPtr f(new CombinedStreamFactory());
    const MemoryStreamFactoryPtr first = memory();
    const MemoryStreamFactoryPtr second = memory();
    first->failOn("a.sdf");
    second->add("a.sdf", "second");
    f->add(first.get());
    f->add(second.get());
    EXPECT_THROW(f->openStream(text("a.sdf")), lang::ExceptionPtr);
    EXPECT_EQ(second->opens("a.sdf"), 0);
}

TEST(CombinedStreamFactoryTest, NullIsNotStoredAndCopiesShareMembers) {
    const CombinedStreamFactoryPtr f(new CombinedStreamFactory());
    f->add(StreamFactoryPtr());
    f->addFirst(StreamFactoryPtr());
    EXPECT_EQ(count(f), 0);
    f->add(StreamFactoryPtr(new EmptyStreamFactory()));
    EXPECT_EQ(readAll(f->openStream(text("a.sdf"))), "<null>");

    const CombinedStreamFactoryPtr copy(f->clone());
    ASSERT_NE(copy.get(), f.get());
    const MemoryStreamFactoryPtr m = memory();
    m->add("a.sdf", "shared");
    copy->add(m.get());
    EXPECT_EQ(count(f), 2);
    EXPECT_EQ(readAll(f->openStream(text("a.sdf"))), "shared");
    // Nested combined factories search depth first.
    const CombinedStreamFactoryPtr outer(new CombinedStreamFactory());
    outer->add(f.get());
    EXPECT_EQ(readAll(outer->openStream(text("a.sdf"))), "shared");
}
