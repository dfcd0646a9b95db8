#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdf/util/SDFHashtable.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/props/PropertySet.h"
#include "toolkit/util/StringTemplate.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::props::PropertySet;
using com::kest::map::tarnel::feature::props::PropertySetPtr;
using com::kest::map::tarnel::util::StringTemplate;
using com::kest::map::tarnel::util::StringTemplatePtr;
using com::kest::sdf::util::SDFHashtable;
using com::kest::sdf::util::SDFHashtablePtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::failureOf;

namespace {

// A property set over a map of texts.
TOLV_DECLARE_PTR(MapProperties, PropertySetPtr);
class MapProperties : public lang::Extends<MapProperties, PropertySet> {
    TOLV_CLASS(MapProperties, "velmo.test.MapProperties", None)
public:
    explicit MapProperties(std::map<std::string, std::string> v) : values(std::move(v)) {}
    MapProperties(const MapProperties&) = default;
    ObjectPtr getProperty(const StringPtr& key) override {
        const auto found = values.find(key->toUTF8());
        return found == values.end() ? ObjectPtr() : ObjectPtr(String::fromUTF8(found->second.c_str()));
    }
    std::map<std::string, std::string> values;
};

StringPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }

std::vector<std::string> parameters(const StringTemplatePtr& t) {
    std::vector<std::string> out;
    const util::EnumerationPtr e = t->getParameters();
    while (e->hasMoreElements()) out.emplace_back(StringPtr(e->nextElement())->toUTF8());
    return out;
}

std::optional<std::string> text(const StringPtr& value) {
    if (value.isNull()) return std::nullopt;
    return std::string(value->toUTF8());
}

}  // namespace

TEST(StringTemplateTest, FillsParametersFromPropertiesAndTables) {
    struct Case {
        const char* pattern;
        std::vector<std::string> parameters;
        std::map<std::string, std::string> values;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"${a}-${b}", {"a", "b"}, {{"a", "1"}, {"b", "2"}}, "1-2"},
        {"${a}-${b}", {"a", "b"}, {{"a", "1"}}, std::nullopt},
        {"a}b", {}, {}, "a}b"},
        {"", {}, {}, ""},
        {"Name: ${name} (${type})",
         {"name", "type"},
         {{"name", "Ring"}, {"type", "road"}},
         "Name: Ring (road)"},
        {"${a}${a}", {"a", "a"}, {{"a", "x"}}, "xx"},
        {"${ a }", {" a "}, {{" a ", "spaced"}, {"a", "trimmed"}}, "spaced"},
        {"${a${b}!", {"a${b"}, {{"a${b", "inner"}}, "inner!"},
        {"${}", {""}, {{"", "empty name"}}, "empty name"},
        {"plain", {}, {}, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const StringTemplatePtr t(new StringTemplate(s(c.pattern)));
        EXPECT_EQ(parameters(t), c.parameters);
        EXPECT_EQ(text(t->format(PropertySetPtr(new MapProperties(c.values)))), c.expected);
        const SDFHashtablePtr table(new SDFHashtable());
        for (const auto& [k, v] : c.values) table->put(s(k), s(v));
        EXPECT_EQ(text(t->format(table)), c.expected);
    }
    EXPECT_EQ(text(StringTemplatePtr(new StringTemplate())->format(SDFHashtablePtr(new SDFHashtable()))), "");
}

TEST(StringTemplateTest, UnclosedNameFailsAndKeepsTheSegmentsFoundSoFar) {
    EXPECT_EQ(failureOf<lang::ExceptionPtr>([] { StringTemplatePtr t(new StringTemplate(s("x${a"))); }),
              "invalid string pattern'x${a'");
    const StringTemplatePtr t(new StringTemplate(s("${first}")));
    EXPECT_EQ(failureOf<lang::ExceptionPtr>([&] { t->setPattern(s("ok ${a} x${b")); }),
              "invalid string pattern'ok ${a} x${b'");
    EXPECT_EQ(parameters(t), std::vector<std::string>{"a"});
    EXPECT_EQ(
        text(t->format(PropertySetPtr(new MapProperties(std::map<std::string, std::string>{{"a", "1"}})))),
        "ok 1 x");
}

TEST(StringTemplateTest, ParameterEnumerationReadsTheSegmentsLive) {
    const StringTemplatePtr t(new StringTemplate(s("${a}")));
    const util::EnumerationPtr e = t->getParameters();
    t->setPattern(s("${x} ${y}"));
    ASSERT_TRUE(e->hasMoreElements());
    EXPECT_EQ(StringPtr(e->nextElement())->toUTF8(), std::string("x"));
    EXPECT_EQ(StringPtr(e->nextElement())->toUTF8(), std::string("y"));
    EXPECT_FALSE(e->hasMoreElements());
}

TEST(StringTemplateTest, ValuesAreWrittenAsTheirTextAndNullSourcesAreRefused) {
    const StringTemplatePtr t(new StringTemplate(s("[${k}]")));
    const SDFHashtablePtr table(new SDFHashtable());
    table->put(s("k"), SDFHashtablePtr(new SDFHashtable()));
    EXPECT_EQ(text(t->format(table)), "[{}]");
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { t->format(SDFHashtablePtr()); }),
              "<no message>");
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { t->format(PropertySetPtr()); }), "<no message>");
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { t->setPattern(StringPtr()); }), "<no message>");
}
