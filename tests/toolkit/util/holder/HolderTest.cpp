#include <gtest/gtest.h>

#include "toolkit/util/holder/CharArrayHolder.h"
#include "toolkit/util/holder/DoubleHolder.h"
#include "toolkit/util/holder/IntHolder.h"

using namespace com::kest::map::tarnel::util::holder;
namespace lang = tolv::base::java::lang;

TEST(HolderTest, StartEmptyAndCopyTheirValue) {
    const IntHolderPtr i(new IntHolder());
    const DoubleHolderPtr d(new DoubleHolder());
    const CharArrayHolderPtr c(new CharArrayHolder());
    EXPECT_EQ(i->value, 0);
    EXPECT_EQ(d->value, 0.0);
    EXPECT_TRUE(c->value.isNull());

    i->value = -42;
    d->value = 2.5;
    c->value = new lang::CharArray{u'a', u'b'};
    const IntHolderPtr i2(i->clone());
    const DoubleHolderPtr d2(d->clone());
    const CharArrayHolderPtr c2(c->clone());
    EXPECT_EQ(i2->value, -42);
    EXPECT_EQ(d2->value, 2.5);
    EXPECT_EQ(c2->value.get(), c->value.get());  // the same array, not a copy
    i2->value = 1;
    EXPECT_EQ(i->value, -42);
}
