#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/FeatureSamples.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/feature/FeaturePattern.h"
#include "toolkit/feature/FeatureWildcardPattern.h"
#include "toolkit/feature/props/ArrayPropertySet.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::FeaturePattern;
using com::kest::map::tarnel::feature::FeaturePatternPtr;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::FeatureWildcardPattern;
using com::kest::map::tarnel::feature::FeatureWildcardPatternPtr;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;
using com::kest::map::tarnel::feature::props::PropertySetPtr;
using velmo::test::featureOf;
using velmo::test::str;
using velmo::test::utf8;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

FeaturePatternPtr parsed(const char* text) {
    const FeaturePatternPtr p(new FeaturePattern());
    p->parse(str(text));
    return p;
}

Pairs conditionsOf(const FeaturePatternPtr& p) {
    Pairs out;
    for (std::int32_t i = 0; i < p->propertyCount; ++i) {
        out.emplace_back(utf8((*p->properties)[i]->name), utf8((*p->properties)[i]->value));
    }
    return out;
}

}  // namespace

// Cases after the pattern rules: pairs of tokens, "type" exact, the last type wins, an odd last
// token dropped, every occurrence of a name a condition of its own.
TEST(FeaturePatternTest, ParsesTypeAndConditions) {
    struct Case {
        const char* text;
        const char* type;
        Pairs conditions;
        FeaturePtr feature;
        bool matches;
    };
    const Case cases[] = {
        {"type = street, name = Main Street", "street", {{"name", "Main"}}, featureOf("street", {{"name", "Main"}}),
         true},
        {"a b c d", nullptr, {{"a", "b"}, {"c", "d"}}, featureOf("x", {{"a", "b"}, {"c", "d"}}), true},
        {"a b c d", nullptr, {{"a", "b"}, {"c", "d"}}, featureOf("x", {{"a", "b"}}), false},
        {"TYPE = street", nullptr, {{"TYPE", "street"}}, featureOf("street"), false},
        {"TYPE = street", nullptr, {{"TYPE", "street"}}, featureOf("other", {{"TYPE", "street"}}), true},
        {"type = a type = b", "b", {}, featureOf("b"), true},
        {"type = a type = b", "b", {}, featureOf("a"), false},
        {"k = 1, k = 2", nullptr, {{"k", "1"}, {"k", "2"}}, featureOf("t", {{"k", "1"}}), false},
        {"type = Street", "Street", {}, featureOf("street"), false},
        {"", nullptr, {}, featureOf(nullptr), true},
        {"lonely", nullptr, {}, featureOf("t"), true},
        {"name = Main", nullptr, {{"name", "Main"}}, featureOf("t", {{"name", "main"}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FeaturePatternPtr p = parsed(c.text);
        EXPECT_EQ(utf8(p->type), utf8(str(c.type)));
        EXPECT_EQ(conditionsOf(p), c.conditions);
        EXPECT_EQ(p->matches(c.feature), c.matches);
    }
}

// Token lists made once with OpenJDK 17: java.util.StringTokenizer(text, " =,\r\t\n"), all tokens
// through nextToken. The patterns pair them up in order.
TEST(FeaturePatternTest, SplitsLikeTheStandardTokenizer) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"type = street, category = main", {"type", "street", "category", "main"}},
        {"type street category main", {"type", "street", "category", "main"}},
        {"type=street,category=main", {"type", "street", "category", "main"}},
        {"  a\tb\r\nc,,d==e", {"a", "b", "c", "d", "e"}},
        {"=,\r\t\n", {}},
        {"", {}},
        {"x", {"x"}},
        {"type = a type = b", {"type", "a", "type", "b"}},
        {",name=Main Street,", {"name", "Main", "Street"}},
        {"k1 = v1\n\tk2=v2 ,k3", {"k1", "v1", "k2", "v2", "k3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string type = "<null>";
        Pairs expected;
        for (std::size_t i = 0; i + 1 < c.tokens.size(); i += 2) {
            if (c.tokens[i] == "type") {
                type = c.tokens[i + 1];
            } else {
                expected.emplace_back(c.tokens[i], c.tokens[i + 1]);
            }
        }
        const FeaturePatternPtr p = parsed(c.text);
        EXPECT_EQ(utf8(p->type), type);
        EXPECT_EQ(conditionsOf(p), expected);

        const FeatureWildcardPatternPtr w(new FeatureWildcardPattern(str(c.text)));
        EXPECT_EQ(w->typeMatcher.isNull(), type == "<null>");
        std::vector<std::string> names;
        for (std::int32_t i = 0; !w->propertyNames.isNull() && i < w->propertyNames->length; ++i) {
            names.push_back(utf8((*w->propertyNames)[i]));
        }
        std::vector<std::string> expectedNames;
        for (const auto& [name, value] : expected) expectedNames.push_back(name);
        EXPECT_EQ(names, expectedNames);
    }
}

TEST(FeaturePatternTest, ParsingAgainReplacesEveryCondition) {
    const FeaturePatternPtr p = parsed("a = 1, b = 2");
    ASSERT_EQ(p->propertyCount, 2);
    p->parse(str("type = x"));
    EXPECT_EQ(p->propertyCount, 0);
    EXPECT_TRUE(p->properties.isNull());
    EXPECT_TRUE(p->matches(featureOf("x")));
    EXPECT_TRUE(p->matches(featureOf("x", {{"a", "9"}})));
    EXPECT_FALSE(p->matches(featureOf("y")));
}

TEST(FeaturePatternTest, OnlyStringValuesMatch) {
    const FeaturePatternPtr p = parsed("name = 7");
    const FeaturePtr f = featureOf("t");
    const ArrayPropertySetPtr set(new ArrayPropertySet());
    set->setProperty(str("name"), lang::ObjectPtr(new lang::Integer(7)));
    f->properties = set;
    EXPECT_FALSE(p->matches(f));
    set->setProperty(str("name"), str("7"));
    EXPECT_TRUE(p->matches(f));
}

// Loaders may write a feature's fields directly: a null type fails a type condition, a null
// property set holds nothing.
TEST(FeaturePatternTest, FeaturesWithNullTypeOrPropertySet) {
    const FeaturePtr noType = featureOf(nullptr, {{"a", "1"}});
    EXPECT_FALSE(parsed("type = t")->matches(noType));
    EXPECT_TRUE(parsed("a = 1")->matches(noType));

    const FeaturePtr noProperties = featureOf("t");
    noProperties->properties = PropertySetPtr();
    EXPECT_FALSE(parsed("a = 1")->matches(noProperties));
    EXPECT_TRUE(parsed("type = t")->matches(noProperties));
    EXPECT_TRUE(parsed("")->matches(noProperties));
}

TEST(FeaturePatternTest, NullTextThrowsAndKeepsThePattern) {
    const FeaturePatternPtr p = parsed("type = t, a = 1");
    EXPECT_THROW(p->parse(lang::StringPtr()), lang::NullPointerExceptionPtr);
    EXPECT_EQ(utf8(p->type), "t");
    EXPECT_EQ(conditionsOf(p), (Pairs{{"a", "1"}}));
}

TEST(FeaturePatternTest, Texts) {
    struct Case {
        const char* text;
        const char* expected;
        const char* key;
    };
    const Case cases[] = {
        {"", "  type = (null)\n", "null;"},
        {"type = street, category = main", "  type = street\n  category = main\n", "street;category=main;"},
        {"a = 1 b = 2", "  type = (null)\n  a = 1\n  b = 2\n", "null;a=1;b=2;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FeaturePatternPtr p = parsed(c.text);
        EXPECT_EQ(utf8(p->toString()), c.expected);
        EXPECT_EQ(utf8(p->toKeyString()), c.key);
    }
}

TEST(FeaturePatternTest, SetPropertyCountFillsWithEmptyConditionsAndKeepsSurplus) {
    const FeaturePatternPtr p(new FeaturePattern());
    p->setPropertyCount(3);
    ASSERT_EQ(p->properties->length, 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE((*p->properties)[i]->name.isNull());
        EXPECT_TRUE((*p->properties)[i]->value.isNull());
    }
    EXPECT_TRUE(p->getPropertyValue(str("a")).isNull());
    EXPECT_TRUE(p->getPropertyValue(lang::StringPtr()).isNull());

    const auto* third = (*p->properties)[2].get();
    p->setPropertyCount(1);
    EXPECT_EQ(p->propertyCount, 1);
    EXPECT_EQ(p->properties->length, 3);
    EXPECT_EQ((*p->properties)[2].get(), third);
}

TEST(FeaturePatternTest, GetPropertyValueAnswersTheFirstCondition) {
    const FeaturePatternPtr p = parsed("k = 1, j = 2, k = 3");
    EXPECT_EQ(utf8(p->getPropertyValue(str("k"))), "1");
    EXPECT_EQ(utf8(p->getPropertyValue(str("j"))), "2");
    EXPECT_TRUE(p->getPropertyValue(str("type")).isNull());
}

// The copy shares the condition objects; set writes into this pattern's own ones, so a copy
// sharing them sees it; flagMask stays.
TEST(FeaturePatternTest, CopyAndSetShareConditionObjects) {
    const FeaturePatternPtr source = parsed("type = s, a = 1");
    source->flagMask = 4;
    const FeaturePatternPtr copy(lang::ObjectPtr(source->newCopy()));
    EXPECT_EQ(copy->properties.get(), source->properties.get());
    EXPECT_EQ(copy->flagMask, 4);
    EXPECT_EQ(utf8(copy->type), "s");

    const FeaturePatternPtr other = parsed("type = o, b = 2");
    other->flagMask = 8;
    source->set(other);
    EXPECT_EQ(source->flagMask, 4);
    EXPECT_EQ(utf8(source->type), "o");
    EXPECT_EQ(conditionsOf(source), (Pairs{{"b", "2"}}));
    EXPECT_NE((*source->properties)[0].get(), (*other->properties)[0].get());
    EXPECT_EQ((*source->properties)[0]->name.get(), (*other->properties)[0]->name.get());
    // The copy's condition object was written in place; its own type stays.
    EXPECT_EQ(conditionsOf(copy), (Pairs{{"b", "2"}}));
    EXPECT_EQ(utf8(copy->type), "s");
}
