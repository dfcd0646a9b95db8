#include <gtest/gtest.h>

#include "support/RuntimeText.h"
#include "toolkit/feature/props/PropertyPattern.h"

using com::kest::map::tarnel::feature::props::PropertyPattern;
using com::kest::map::tarnel::feature::props::PropertyPatternPtr;
using velmo::test::str;

TEST(PropertyPatternTest, MadeWithoutArgumentsHoldsNeitherNameNorValue) {
    const PropertyPatternPtr p(new PropertyPattern());
    EXPECT_TRUE(p->name.isNull());
    EXPECT_TRUE(p->value.isNull());
}

TEST(PropertyPatternTest, SetAndCopyShareTheTwoStrings) {
    const PropertyPatternPtr source(new PropertyPattern(str("category"), str("main")));
    const PropertyPatternPtr target(new PropertyPattern(str("old"), str("value")));
    target->set(source);
    EXPECT_EQ(target->name.get(), source->name.get());
    EXPECT_EQ(target->value.get(), source->value.get());

    const PropertyPatternPtr copy(static_cast<PropertyPattern*>(source->newCopy()));
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->name.get(), source->name.get());
    EXPECT_EQ(copy->value.get(), source->value.get());
}
