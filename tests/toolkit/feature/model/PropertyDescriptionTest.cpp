#include <gtest/gtest.h>

#include <string>

#include "sdf/SDFNode.h"
#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/model/PropertyDescription.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::model::PropertyDescription;
using com::kest::map::tarnel::feature::model::PropertyDescriptionPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::sdf::SDFNodePtr;
using velmo::test::failureOf;
using velmo::test::parsedText;
using velmo::test::str;
using velmo::test::utf8;

namespace {

// The property "p" of the text "p = { <body> }".
PropertyDescriptionPtr propertyOf(const std::string& body) {
    const SDFNodePtr root = parsedText("p = { " + body + " }");
    const PropertyDescriptionPtr p(new PropertyDescription());
    p->init(root->getNode(str("p")), StreamLocatorPtr());
    return p;
}

// The message the init of "p = { <body> }" fails with, and what the node's error report puts
// before and after it.
struct Failure {
    std::string message;
    std::string expected;
};

Failure failureFor(const std::string& body, const std::string& message) {
    const SDFNodePtr root = parsedText("p = { " + body + " }");
    const SDFNodePtr node = root->getNode(str("p"));
    const std::string position = utf8(node->getPosition());
    Failure f;
    f.expected = "In SDFNodeBase 'p': " + message + (position.empty() ? "" : " (" + position + ")");
    f.message = failureOf<lang::ExceptionPtr>([&] {
        const PropertyDescriptionPtr p(new PropertyDescription());
        p->init(node, StreamLocatorPtr());
    });
    return f;
}

}  // namespace

TEST(PropertyDescriptionTest, ConstructedDescriptionIsAnUnlimitedText) {
    const PropertyDescriptionPtr p(new PropertyDescription());
    EXPECT_EQ(p->getType(), PropertyDescription::TYPE_TEXT);
    EXPECT_FALSE(p->isOptional());
    EXPECT_EQ(p->getMinLength(), 0);
    EXPECT_EQ(p->getMaxLength(), INT32_MAX);
    EXPECT_EQ(p->getMin(), INT64_MIN);
    EXPECT_EQ(p->getMax(), INT64_MAX);
    EXPECT_TRUE(p->values.isNull());
    EXPECT_TRUE(p->getName().isNull());
}

TEST(PropertyDescriptionTest, ReadsItsSettings) {
    const PropertyDescriptionPtr text = propertyOf(
        "displayName = \"Street name\" description = \"shown on signs\" optional = \"true\" minLength = \"2\" "
        "maxLength = \"40\" default = \"Main\"");
    EXPECT_EQ(utf8(text->getName()), "p");
    EXPECT_EQ(utf8(text->getDisplayName()), "Street name");
    EXPECT_EQ(utf8(text->getDescription()), "shown on signs");
    EXPECT_TRUE(text->isOptional());
    EXPECT_EQ(text->getMinLength(), 2);
    EXPECT_EQ(text->getMaxLength(), 40);

    const PropertyDescriptionPtr bare = propertyOf("");
    EXPECT_EQ(utf8(bare->getDisplayName()), "p");  // the name stands in
    EXPECT_TRUE(bare->displayName.isNull());
    EXPECT_TRUE(bare->getDescription().isNull());

    const PropertyDescriptionPtr number = propertyOf("type = \"number\" min = \"-9223372036854775808\" max = \"12\"");
    EXPECT_EQ(number->getType(), PropertyDescription::TYPE_NUMBER);
    EXPECT_EQ(number->getMin(), INT64_MIN);
    EXPECT_EQ(number->getMax(), 12);

    const PropertyDescriptionPtr choice = propertyOf("type = \"enumeration\" values = \"a||b\"");
    ASSERT_EQ(choice->values->length, 2);  // empty tokens do not occur
    EXPECT_EQ(utf8((*choice->values)[0]), "a");
    EXPECT_EQ(utf8((*choice->values)[1]), "b");
}

// Keys of another kind are never read, so their texts need not even parse.
TEST(PropertyDescriptionTest, KeysOfOtherKindsAreNotRead) {
    const PropertyDescriptionPtr number = propertyOf("type = \"number\" minLength = \"many\" maxLength = \"x\"");
    EXPECT_EQ(number->getMinLength(), 0);
    EXPECT_EQ(number->getMaxLength(), INT32_MAX);
    const PropertyDescriptionPtr text = propertyOf("min = \"low\" max = \"high\" values = \"a\"");
    EXPECT_EQ(text->getMin(), INT64_MIN);
    EXPECT_EQ(text->getMax(), INT64_MAX);
    EXPECT_TRUE(text->values.isNull());
    const PropertyDescriptionPtr constant = propertyOf("type = \"constant\" value = \"x\" default = \"y\"");
    EXPECT_EQ(utf8(constant->getDefault()), "x");
}

TEST(PropertyDescriptionTest, ValidityByKind) {
    struct Case {
        const char* body;
        const char* value;
        bool valid;
    };
    const Case cases[] = {
        {"", "", true},
        {"", "any text at all", true},
        {"minLength = \"2\" maxLength = \"3\" default = \"ab\"", "a", false},
        {"minLength = \"2\" maxLength = \"3\" default = \"ab\"", "ab", true},
        {"minLength = \"2\" maxLength = \"3\" default = \"ab\"", "abc", true},
        {"minLength = \"2\" maxLength = \"3\" default = \"ab\"", "abcd", false},
        // Lengths in UTF-16 units: "\u00fc\u20ac" is two, the clef one pair of two.
        {"maxLength = \"2\"", "\xc3\xbc\xe2\x82\xac", true},
        {"maxLength = \"2\"", "\xf0\x9d\x84\x9e", true},
        {"maxLength = \"2\"", "a\xf0\x9d\x84\x9e", false},
        {"type = \"number\" min = \"5\" max = \"10\"", "5", true},
        {"type = \"number\" min = \"5\" max = \"10\"", "10", true},
        {"type = \"number\" min = \"5\" max = \"10\"", "4", false},
        {"type = \"number\" min = \"5\" max = \"10\"", "11", false},
        {"type = \"number\" min = \"5\" max = \"10\"", "7", true},
        {"type = \"number\" min = \"5\" max = \"10\"", "+7", false},
        {"type = \"number\" min = \"5\" max = \"10\"", "12a", false},
        {"type = \"number\" min = \"5\" max = \"10\"", "", false},
        {"type = \"number\"", "-7", true},
        {"type = \"number\"", "2147483647", true},
        {"type = \"number\"", "-2147483648", true},
        // Beyond 32 bits even where max allows it.
        {"type = \"number\"", "2147483648", false},
        {"type = \"number\"", "-2147483649", false},
        {"type = \"number\" min = \"-10\" max = \"-2\"", "-7", true},
        {"type = \"number\" min = \"-10\" max = \"-2\"", "-1", false},
        {"type = \"boolean\"", "TRUE", true},
        {"type = \"boolean\"", "False", true},
        {"type = \"boolean\"", "yes", false},
        {"type = \"boolean\"", "", false},
        {"type = \"enumeration\" values = \"a|b\"", "a", true},
        {"type = \"enumeration\" values = \"a|b\"", "b", true},
        {"type = \"enumeration\" values = \"a|b\"", "A", false},
        {"type = \"enumeration\" values = \"a|b\"", "a|b", false},
        {"type = \"constant\" value = \"x\"", "x", true},
        {"type = \"constant\" value = \"x\"", "X", false},
        {"type = \"constant\" value = \"x\"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " / " + c.value);
        EXPECT_EQ(propertyOf(c.body)->isValid(str(c.value)), c.valid);
    }
}

TEST(PropertyDescriptionTest, DefaultsByKind) {
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"default = \"given\"", "given"},
        {"minLength = \"3\" default = \"abc\"", "abc"},
        {"type = \"boolean\"", "false"},
        {"type = \"boolean\" default = \"TRUE\"", "TRUE"},
        {"type = \"enumeration\" values = \"b|a\"", "b"},
        {"type = \"enumeration\" values = \"b|a\" default = \"a\"", "a"},
        {"type = \"number\"", "0"},
        {"type = \"number\" min = \"5\"", "5"},
        {"type = \"number\" min = \"-10\" max = \"-2\"", "-10"},
        {"type = \"number\" min = \"-3\" max = \"9\"", "0"},
        {"type = \"number\" max = \"-5\"", "-9223372036854775808"},
        {"type = \"number\" min = \"0\" max = \"0\"", "0"},
        {"type = \"constant\" value = \"fixed\"", "fixed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(utf8(propertyOf(c.body)->getDefault()), c.expected);
    }
}

TEST(PropertyDescriptionTest, ConfigurationErrorsNameTheNode) {
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"type = \"Number\"", "invalid property type 'Number'"},
        {"type = \"\"", "invalid property type ''"},
        {"minLength = \"3\"", "missing default value (minimal text length is not 0)"},
        {"minLength = \"3\" default = \"ab\"", "default value 'ab' does not match property constraints"},
        {"type = \"number\" default = \"+7\"", "default value '+7' does not match property constraints"},
        {"type = \"number\" default = \"2147483648\"", "default value '2147483648' does not match property constraints"},
        {"type = \"number\" min = \"5\" default = \"4\"", "default value '4' does not match property constraints"},
        {"type = \"boolean\" default = \"yes\"", "default value 'yes' does not match property constraints"},
        {"type = \"enumeration\" values = \"a|b\" default = \"c\"",
         "default value 'c' does not match property constraints"},
        {"type = \"enumeration\" values = \"a\"", "at least two enumeration values need to be specified"},
        {"type = \"enumeration\" values = \"a|\"", "at least two enumeration values need to be specified"},
        {"type = \"enumeration\" values = \"||\"", "at least two enumeration values need to be specified"},
        // The getter's own message for a missing required key.
        {"type = \"enumeration\"", "property 'values' not found"},
        {"type = \"constant\"", "property 'value' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const Failure f = failureFor(c.body, c.message);
        EXPECT_EQ(f.message, f.expected);
    }
}
