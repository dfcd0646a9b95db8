#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FeatureSamples.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/util/NoSuchElementException.h"
#include "toolkit/feature/FeatureWildcardPattern.h"
#include "toolkit/feature/PropertyNameEnumeration.h"
#include "toolkit/feature/props/ArrayPropertySet.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::FeatureWildcardPattern;
using com::kest::map::tarnel::feature::FeatureWildcardPatternPtr;
using com::kest::map::tarnel::feature::PropertyNameEnumeration;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;
using com::kest::map::tarnel::feature::props::PropertySetPtr;
using velmo::test::featureOf;
using velmo::test::str;
using velmo::test::utf8;

namespace {

FeatureWildcardPatternPtr wildcard(const char* text, bool caseSensitive = true) {
    return FeatureWildcardPatternPtr(new FeatureWildcardPattern(str(text), caseSensitive));
}

}  // namespace

// The matcher language: "*" any run, "|" alternatives, "!" negation; the case flag reaches the
// type and values, never the property names.
TEST(FeatureWildcardPatternTest, MatchesTypesAndValues) {
    struct Case {
        const char* text;
        bool caseSensitive;
        FeaturePtr feature;
        bool matches;
    };
    const Case cases[] = {
        {"type = str*", true, featureOf("street"), true},
        {"type = str*", true, featureOf("str"), true},
        {"type = str*", true, featureOf("Street"), false},
        {"type = str*", false, featureOf("Street"), true},
        {"type = str*", true, featureOf("road"), false},
        {"type = a|b", true, featureOf("a"), true},
        {"type = a|b", true, featureOf("b"), true},
        {"type = a|b", true, featureOf("ab"), false},
        {"type = !a", true, featureOf("a"), false},
        {"type = !a", true, featureOf("b"), true},
        {"type = !a", true, featureOf("aa"), true},
        {"name = M*", true, featureOf("t", {{"name", "Main"}}), true},
        {"name = m*", false, featureOf("t", {{"name", "Main"}}), true},
        {"name = M*", false, featureOf("t", {{"Name", "Main"}}), false},
        {"Name = M*", false, featureOf("t", {{"name", "Main"}}), false},
        {"name = M*, kind = a|b", true, featureOf("t", {{"name", "Mo"}, {"kind", "b"}}), true},
        {"name = M*, kind = a|b", true, featureOf("t", {{"name", "Mo"}, {"kind", "c"}}), false},
        {"", true, featureOf(nullptr), true},
        {"", false, featureOf("anything", {{"a", "b"}}), true},
        {"type = *", true, featureOf(nullptr), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.caseSensitive ? " (case)" : " (no case)") + " on " +
                     utf8(c.feature->type));
        EXPECT_EQ(wildcard(c.text, c.caseSensitive)->matches(c.feature), c.matches);
    }
}

TEST(FeatureWildcardPatternTest, MatchesType) {
    EXPECT_TRUE(wildcard("")->matchesType(str("x")));
    EXPECT_TRUE(wildcard("a = b")->matchesType(lang::StringPtr()));
    EXPECT_TRUE(wildcard("type = s*")->matchesType(str("sea")));
    EXPECT_FALSE(wildcard("type = s*")->matchesType(str("lake")));
    EXPECT_FALSE(wildcard("type = s*")->matchesType(lang::StringPtr()));
}

TEST(FeatureWildcardPatternTest, NonStringValuesAndMissingSetsNeverMatch) {
    const FeaturePtr f = featureOf("t");
    const ArrayPropertySetPtr set(new ArrayPropertySet());
    set->setProperty(str("n"), lang::ObjectPtr(new lang::Integer(7)));
    f->properties = set;
    EXPECT_FALSE(wildcard("n = *")->matches(f));
    f->properties = PropertySetPtr();
    EXPECT_FALSE(wildcard("n = *")->matches(f));
    EXPECT_TRUE(wildcard("type = t")->matches(f));
}

TEST(FeatureWildcardPatternTest, DefaultAndSetPattern) {
    const FeatureWildcardPatternPtr p(new FeatureWildcardPattern());
    EXPECT_TRUE(p->typeMatcher.isNull());
    EXPECT_TRUE(p->propertyNames.isNull());
    EXPECT_TRUE(p->valueMatchers.isNull());
    EXPECT_TRUE(p->matches(featureOf("x")));

    p->setPattern(str("type = a, k = v"), true);
    EXPECT_FALSE(p->matches(featureOf("b", {{"k", "v"}})));
    EXPECT_THROW(p->setPattern(lang::StringPtr(), true), lang::NullPointerExceptionPtr);
    EXPECT_TRUE(p->matches(featureOf("a", {{"k", "v"}})));
    EXPECT_THROW(FeatureWildcardPattern(lang::StringPtr()), lang::NullPointerExceptionPtr);

    p->setPattern(str(""), true);
    EXPECT_TRUE(p->typeMatcher.isNull());
    EXPECT_TRUE(p->propertyNames.isNull());
    EXPECT_TRUE(p->matches(featureOf("b")));
}

TEST(FeatureWildcardPatternTest, CopySharesTheMatchers) {
    const FeatureWildcardPatternPtr p = wildcard("type = a, k = v");
    const FeatureWildcardPatternPtr copy(lang::ObjectPtr(p->newCopy()));
    EXPECT_EQ(copy->typeMatcher.get(), p->typeMatcher.get());
    EXPECT_EQ(copy->propertyNames.get(), p->propertyNames.get());
    EXPECT_EQ(copy->valueMatchers.get(), p->valueMatchers.get());
}

TEST(FeatureWildcardPatternTest, PropertyNamesInTextOrder) {
    const util::EnumerationPtr none = wildcard("type = a")->getPropertyNames();
    EXPECT_FALSE(none->hasMoreElements());
    EXPECT_THROW(none->nextElement(), util::NoSuchElementExceptionPtr);

    const util::EnumerationPtr names = wildcard("b = 1, a = 2, type = x, b = 3")->getPropertyNames();
    std::vector<std::string> seen;
    while (names->hasMoreElements()) seen.push_back(utf8(lang::StringPtr(names->nextElement())));
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_THROW(names->nextElement(), util::NoSuchElementExceptionPtr);

    // The copy carries the position.
    const FeatureWildcardPatternPtr p = wildcard("a = 1, b = 2");
    const util::EnumerationPtr e = p->getPropertyNames();
    e->nextElement();
    PropertyNameEnumeration* raw = static_cast<PropertyNameEnumeration*>(e.getObject());
    const lang::ObjectPtr copy(raw->newCopy());
    EXPECT_EQ(static_cast<PropertyNameEnumeration*>(copy.get())->index, 1);
    EXPECT_EQ(static_cast<PropertyNameEnumeration*>(copy.get())->pattern.get(), p.get());
}
