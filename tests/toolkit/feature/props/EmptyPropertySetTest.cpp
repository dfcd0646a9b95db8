#include <gtest/gtest.h>

#include "support/Failures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/feature/props/EmptyPropertySet.h"
#include "toolkit/util/EmptyEnumeration.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;
using com::kest::map::tarnel::feature::props::EmptyPropertySet;
using com::kest::map::tarnel::feature::props::EmptyPropertySetPtr;
using com::kest::map::tarnel::feature::props::PropertySetPtr;
using com::kest::map::tarnel::util::EmptyEnumeration;
using lang::String;
using lang::StringPtr;
using velmo::test::failureOf;

namespace {

StringPtr s(const char* text) { return String::fromUTF8(text); }

}  // namespace

TEST(EmptyPropertySetTest, OneSharedInstanceWithNothingInIt) {
    const EmptyPropertySetPtr& empty = EmptyPropertySet::instance();
    EXPECT_EQ(empty.get(), EmptyPropertySet::instance().get());
    EXPECT_TRUE(empty->getProperty(s("name")).isNull());
    EXPECT_TRUE(empty->getProperty(s("")).isNull());
    EXPECT_TRUE(empty->getProperty(StringPtr()).isNull());
    EXPECT_EQ(empty->size(), 0);
    const util::EnumerationPtr keys = empty->keys();
    EXPECT_FALSE(keys->hasMoreElements());
    EXPECT_EQ(keys.getObject(), EmptyEnumeration::instance().get());
    EXPECT_EQ(empty->keys().getObject(), keys.getObject());
    EXPECT_EQ(empty->elements().getObject(), keys.getObject());
    EXPECT_EQ(empty->elements().getObject(), empty->elements().getObject());
    empty->clear();
    EXPECT_EQ(empty->size(), 0);
}

TEST(EmptyPropertySetTest, WritesAreRefused) {
    const EmptyPropertySetPtr& empty = EmptyPropertySet::instance();
    EXPECT_EQ(failureOf<lang::RuntimeExceptionPtr>([&] { empty->setProperty(s("a"), s("1")); }),
              "properties cannot be set");
    EXPECT_EQ(failureOf<lang::RuntimeExceptionPtr>([&] { empty->setProperty(StringPtr(), s("1")); }),
              "properties cannot be set");
    EXPECT_EQ(failureOf<lang::RuntimeExceptionPtr>([&] { empty->removeProperty(s("a")); }),
              "properties cannot be removed");
    EXPECT_EQ(failureOf<lang::RuntimeExceptionPtr>([&] { empty->removeProperty(StringPtr()); }),
              "properties cannot be removed");
    EXPECT_TRUE(empty->getProperty(s("a")).isNull());
}

TEST(EmptyPropertySetTest, SetPropertiesSucceedsOnlyFromAnEmptySet) {
    const EmptyPropertySetPtr& empty = EmptyPropertySet::instance();
    empty->setProperties(PropertySetPtr(new ArrayPropertySet()));
    empty->setProperties(empty);
    const ArrayPropertySetPtr one(new ArrayPropertySet());
    one->setProperty(s("a"), s("1"));
    EXPECT_EQ(failureOf<lang::RuntimeExceptionPtr>([&] { empty->setProperties(one); }), "properties cannot be set");
    EXPECT_EQ(empty->size(), 0);
    EXPECT_EQ(std::string(one->toString()->toUTF8()), "[a:1]");
}

TEST(EmptyPropertySetTest, CopyIsANewSeparateSet) {
    const EmptyPropertySetPtr copy(EmptyPropertySet::instance()->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), EmptyPropertySet::instance().get());
    EXPECT_TRUE(EmptyPropertySet::classInfo()->isInstance(copy));
    EXPECT_EQ(copy->size(), 0);
    EXPECT_EQ(failureOf<lang::RuntimeExceptionPtr>([&] { copy->setProperty(s("a"), s("1")); }),
              "properties cannot be set");
    const lang::ObjectPtr made = EmptyPropertySet::classInfo()->newInstance();
    EXPECT_NE(made.get(), EmptyPropertySet::instance().get());
}
