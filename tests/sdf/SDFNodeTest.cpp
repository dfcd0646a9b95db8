#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <string>

#include "sdf/SDFNode.h"
#include "support/SdfValues.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

using namespace tolv::base::java;
using velmo::test::s;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::SDFNodeSimple;
using com::kest::sdf::SDFNodeSimplePtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::failureOf;

namespace {


// A root with the text of each case under "k", a node under "n" and a vector under "v".
SDFNodePtr rootWith(const char* value) {
    const SDFNodePtr root(new SDFNode());
    if (value != nullptr) root->put(s("k"), s(value));
    root->put(s("n.x"), s("1"));
    root->put(s("v"), util::VectorPtr(new util::Vector()));
    return root;
}

// The getter's result as text, or the message it threw.
std::string outcome(const std::function<std::string()>& getter) {
    try {
        return getter();
    } catch (const lang::ExceptionPtr& e) {
        return "error: " + std::string(e->getMessage()->toUTF8());
    }
}

std::string str(const StringPtr& t) { return t.isNull() ? "<null>" : t->toUTF8(); }

}  // namespace

// Each getter through its parser, on the texts the parsers must take or refuse. Expected values
// follow the parser rules: int is the radix-10 parse, or radix 16 after a lower-case "0x" (so
// "0x-10" is -16); long has no hexadecimal form; double and float are the C conversion.
TEST(SDFNodeTest, GetterAndParserTable) {
    using G = std::function<std::string(const SDFNodePtr&)>;
    const G getInt = [](const SDFNodePtr& n) { return std::to_string(n->getInt(s("k"))); };
    const G getIntDefault = [](const SDFNodePtr& n) { return std::to_string(n->getInt(s("k"), 5)); };
    const G getLong = [](const SDFNodePtr& n) { return std::to_string(n->getLong(s("k"), 5)); };
    const G getBool = [](const SDFNodePtr& n) { return std::string(n->getBoolean(s("k"), true) ? "true" : "false"); };
    const G getDouble = [](const SDFNodePtr& n) { return std::to_string(n->getDouble(s("k"))); };
    const G getFloat = [](const SDFNodePtr& n) { return std::to_string(n->getFloat(s("k"), 2.5f)); };
    const G getString = [](const SDFNodePtr& n) { return str(n->getString(s("k"))); };
    const G getStringDefault = [](const SDFNodePtr& n) { return str(n->getString(s("k"), s("d"))); };

    struct Case {
        const char* value;  // null: absent
        const G* getter;
        const char* expected;
    };
    const Case cases[] = {
        {"0x1F", &getInt, "31"},
        {"0x-10", &getInt, "-16"},
        {"-12", &getInt, "-12"},
        {"0X1F", &getInt, "error: In SDFNodeBase '': Could not parse int value from '0X1F'"},
        {"-0x10", &getInt, "error: In SDFNodeBase '': Could not parse int value from '-0x10'"},
        {" 1", &getInt, "error: In SDFNodeBase '': Could not parse int value from ' 1'"},
        {"2147483648", &getInt, "error: In SDFNodeBase '': Could not parse int value from '2147483648'"},
        {"0xFFFFFFFF", &getInt, "error: In SDFNodeBase '': Could not parse int value from '0xFFFFFFFF'"},
        {nullptr, &getInt, "error: In SDFNodeBase '': property 'k' not found"},
        {nullptr, &getIntDefault, "5"},
        {"7", &getIntDefault, "7"},
        {"x", &getIntDefault, "error: In SDFNodeBase '': Could not parse int value from 'x'"},
        {"2147483648", &getLong, "2147483648"},
        {"0x10", &getLong, "error: In SDFNodeBase '': Could not parse int value from '0x10'"},
        {nullptr, &getLong, "5"},
        {"true", &getBool, "true"},
        {"false", &getBool, "false"},
        {"TRUE", &getBool, "error: In SDFNodeBase '': Could not parse boolean value 'TRUE'"},
        {nullptr, &getBool, "true"},
        {"1.5", &getDouble, "1.500000"},
        {"abc", &getDouble, "0.000000"},
        {"1.5x", &getDouble, "1.500000"},
        {nullptr, &getDouble, "error: In SDFNodeBase '': property 'k' not found"},
        {"1.5", &getFloat, "1.500000"},
        {nullptr, &getFloat, "2.500000"},
        {"t", &getString, "t"},
        {nullptr, &getString, "error: In SDFNodeBase '': property 'k' not found"},
        {nullptr, &getStringDefault, "d"},
    };
    for (const Case& c : cases) {
        const SDFNodePtr root = rootWith(c.value);
        EXPECT_EQ(outcome([&] { return (*c.getter)(root); }), c.expected) << (c.value ? c.value : "<absent>");
    }
}

// The decimal point does not follow the process locale.
TEST(SDFNodeTest, DoublesIgnoreTheLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const SDFNodePtr root = rootWith("1.5");
    EXPECT_EQ(root->getDouble(s("k")), 1.5);
    EXPECT_EQ(root->getFloat(s("k"), 0.0f), 1.5f);
    std::setlocale(LC_ALL, "C");
}

// A value of the wrong kind is an error, with or without a default.
TEST(SDFNodeTest, WrongKinds) {
    const SDFNodePtr root = rootWith("t");
    struct Case {
        std::function<void()> call;
        const char* expected;
    };
    const Case cases[] = {
        {[&] { root->getString(s("n")); }, "In SDFNodeBase '': property 'n' is not atomic"},
        {[&] { root->getString(s("v"), s("d")); }, "In SDFNodeBase '': property 'v' is not atomic"},
        {[&] { root->getBoolean(s("n"), true); }, "In SDFNodeBase '': property 'n' is not atomic"},
        {[&] { root->getInt(s("v"), 1); }, "In SDFNodeBase '': property 'v' is not atomic"},
        {[&] { root->getNode(s("k")); }, "In SDFNodeBase '': property 'k' is not substructured"},
        {[&] { root->getNode(s("v"), SDFNodePtr()); }, "In SDFNodeBase '': property 'v' is not substructured"},
        {[&] { root->getVector(s("n")); }, "In SDFNodeBase '': property 'n' is not a vector"},
        {[&] { root->getVector(s("k"), util::VectorPtr()); }, "In SDFNodeBase '': property 'k' is not a vector"},
        {[&] { root->getObject(s("missing")); }, "In SDFNodeBase '': property 'missing' not found"},
        {[&] { root->getNode(s("n.x.y")); }, "In SDFNodeBase '': property 'n.x.y' not found"},
    };
    for (const Case& c : cases) EXPECT_EQ(failureOf<lang::ExceptionPtr>(c.call), c.expected);

    // Errors of nested nodes name the node on which the getter was called.
    EXPECT_EQ(failureOf<lang::ExceptionPtr>([&] { root->getNode(s("n"))->getInt(s("x.y")); }),
              "In SDFNodeBase 'n': property 'x.y' not found");
    // Present values of every kind come back as they are.
    EXPECT_EQ(root->getObject(s("v")).get(), root->get(s("v")).get());
    EXPECT_EQ(root->getObject(s("missing"), s("d"))->toString()->toUTF8(), std::string("d"));
    EXPECT_EQ(root->getNode(s("n"))->getString(s("x"))->toUTF8(), std::string("1"));
    EXPECT_TRUE(root->getNode(s("missing"), SDFNodePtr()).isNull());
}

// A node that is an SDFNodeSimple but no SDFNode is another kind for SDFNode's node getters;
// SDFNodeSimple's own getter takes it.
TEST(SDFNodeTest, PlainNodeIsNotAnSDFNode) {
    const SDFNodePtr root(new SDFNode());
    root->put(s("plain"), SDFNodeSimplePtr(new SDFNodeSimple()));
    EXPECT_EQ(failureOf<lang::ExceptionPtr>([&] { root->getNode(s("plain")); }),
              "In SDFNodeBase '': property 'plain' is not substructured");
    EXPECT_EQ(failureOf<lang::ExceptionPtr>([&] { root->getNode(s("plain"), SDFNodePtr()); }),
              "In SDFNodeBase '': property 'plain' is not substructured");
    EXPECT_FALSE(static_cast<SDFNodeSimple&>(*root).getNode(s("plain")).isNull());
}

namespace {

// Reads ints as counts of letters: every int getter follows.
class LetterCountNode;
using LetterCountNodePtr = lang::TypedPtr<LetterCountNode, SDFNodePtr>;
class LetterCountNode : public lang::Extends<LetterCountNode, SDFNode> {
    TOLV_CLASS(LetterCountNode, "velmo.test.LetterCountNode", Default)
public:
    LetterCountNode() = default;
    LetterCountNode(const LetterCountNode&) = default;
    std::int32_t parseInt(const StringPtr& text) override { return text->length(); }
};

}  // namespace

TEST(SDFNodeTest, OverriddenParserChangesTheGetters) {
    const SDFNodePtr root(new LetterCountNode());
    root->put(s("k"), s("abcd"));
    EXPECT_EQ(root->getInt(s("k")), 4);
    EXPECT_EQ(root->getInt(s("k"), 0), 4);
    EXPECT_EQ(root->getInt(s("missing"), 9), 9);
}
