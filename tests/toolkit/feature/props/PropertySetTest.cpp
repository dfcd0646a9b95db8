#include <gtest/gtest.h>

#include "support/Failures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/props/PropertySet.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::props::PropertySet;
using com::kest::map::tarnel::feature::props::PropertySetPtr;

namespace {

// A subclass that provides nothing of its own.
TOLV_DECLARE_PTR(PlainProperties, PropertySetPtr);
class PlainProperties : public lang::Extends<PlainProperties, PropertySet> {
    TOLV_CLASS(PlainProperties, "velmo.test.PlainProperties", Default)
};

}  // namespace

TEST(PropertySetTest, BaseLookupIsNotImplemented) {
    const PropertySetPtr properties(new PlainProperties());
    EXPECT_TRUE(
        velmo::test::notImplemented([&] { properties->getProperty(lang::String::fromUTF8("name")); }));
    EXPECT_TRUE(PropertySet::classInfo()->newInstance().isNull());
}
