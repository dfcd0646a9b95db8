#include <gtest/gtest.h>

#include <string>

#include "tolv/base/java/lang/String.h"
#include "toolkit/util/buffer/JavaEnumeration.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/buffer/SynchronizedEnumeration.h"

using namespace tolv::base::java;
using namespace com::kest::map::tarnel::util;
using buffer::ObjectBuffer;
using buffer::ObjectBufferPtr;
using lang::ObjectPtr;

namespace {

ObjectPtr s(const char* text) { return lang::String::fromUTF8(text); }
std::string text(const ObjectPtr& o) { return o.isNull() ? "<null>" : o->toString()->toUTF8(); }

}  // namespace

TEST(BufferEnumerationTest, JavaEnumerationReadsTheLiveBuffer) {
    const ObjectBufferPtr b(new ObjectBuffer());
    b->add(s("a"));
    b->add(s("b"));
    const util::EnumerationPtr e = b->elements();
    ASSERT_TRUE(e->hasMoreElements());
    EXPECT_EQ(text(e->nextElement()), "a");
    EXPECT_EQ(text(e->nextElement()), "b");
    EXPECT_FALSE(e->hasMoreElements());
    // At the end: null, and the position stays, so an element added later is handed out next.
    EXPECT_TRUE(e->nextElement().isNull());
    EXPECT_TRUE(e->nextElement().isNull());
    b->add(s("c"));
    EXPECT_TRUE(e->hasMoreElements());
    EXPECT_EQ(text(e->nextElement()), "c");
    // A size lowered below the position.
    b->size = 1;
    EXPECT_FALSE(e->hasMoreElements());
    EXPECT_TRUE(e->nextElement().isNull());
}

TEST(BufferEnumerationTest, SynchronizedEnumerationStartsBeforeTheFirstAndEndsInNulls) {
    const ObjectBufferPtr b(new ObjectBuffer());
    b->add(s("a"));
    const ObjectEnumerationPtr e = b->objectEnumeration();
    b->add(s("b"));  // read live
    EXPECT_EQ(text(e->nextElement()), "a");
    EXPECT_EQ(text(e->nextElement()), "b");
    EXPECT_TRUE(e->nextElement().isNull());
    EXPECT_TRUE(e->nextElement().isNull());
    // Each null still moved the position on: an element added now lies behind it.
    b->add(s("c"));
    EXPECT_TRUE(e->nextElement().isNull());
    const ObjectEnumerationPtr fresh = b->objectEnumeration();
    EXPECT_EQ(text(fresh->nextElement()), "a");
    const ObjectEnumerationPtr none = ObjectBufferPtr(new ObjectBuffer())->objectEnumeration();
    EXPECT_TRUE(none->nextElement().isNull());
}
