#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "sdf/SDFNode.h"
#include "sdf/SDFWriter.h"
#include "sdf/parser/SDFParser.h"
#include "support/SdfValues.h"
#include "support/SdfTrees.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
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
using com::kest::sdf::SDFWriter;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using util::Vector;
using util::VectorPtr;

namespace {


std::string written(const SDFNodeSimplePtr& node) {
    const io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
    SDFWriter::write(out, node);
    return out->toString()->toUTF8();
}


}  // namespace

// The names' home slots in the five-slot table are 4 (list), 2 (name) and 0 (sub), by the
// 31-multiplier hash: 3322014, 3373707 and 114240 modulo 5; enumeration runs from the highest slot.
TEST(SDFWriterTest, WritesTheExampleInTableOrder) {
    const SDFNodePtr root(new SDFNode());
    root->put(s("name"), s("x"));
    root->put(s("sub.a"), s("1"));
    root->put(s("list"), velmo::test::vectorOf({s("p"), s("q")}));
    const std::string expected =
        "list = [\n"
        "  \"p\"\n"
        "  \"q\"\n"
        "]\n"
        "name = \"x\"\n"
        "sub = {\n"
        "  a = \"1\"\n"
        "}\n";
    EXPECT_EQ(written(root), expected);
    EXPECT_EQ(std::string(root->toText()->toUTF8()), expected);
    EXPECT_EQ(std::string(root->toString()->toUTF8()), expected);
    EXPECT_EQ(std::string(SDFNodeSimplePtr(root)->SDFNodeSimple::toString()->toUTF8()), expected);
}

TEST(SDFWriterTest, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void(const SDFNodePtr&)> fill;
        const char* text;
    };
    const Case cases[] = {
        {"empty node", [](const SDFNodePtr&) {}, ""},
        {"empty nested node", [](const SDFNodePtr& n) { n->put(s("k"), SDFNodePtr(new SDFNode())); }, "k = {\n}\n"},
        {"empty vector", [](const SDFNodePtr& n) { n->put(s("v"), VectorPtr(new Vector())); }, "v = [\n]\n"},
        {"node in a vector",
         [](const SDFNodePtr& n) {
             const SDFNodePtr e(new SDFNode());
             e->put(s("a"), s("1"));
             n->put(s("v"), velmo::test::vectorOf({e, velmo::test::vectorOf({s("x")})}));
         },
         "v = [\n  {\n    a = \"1\"\n  }\n  [\n    \"x\"\n  ]\n]\n"},
        {"blank in a name", [](const SDFNodePtr& n) { n->put(s("a b"), s("1")); }, "\"a b\" = \"1\"\n"},
        // The value is looked up as a path, which finds nothing under a raw name with ".".
        {"leading dot", [](const SDFNodePtr& n) { n->putRaw(s(".a"), s("1")); }, "\".a\" = \n"},
        {"leading digit", [](const SDFNodePtr& n) { n->put(s("1a"), s("1")); }, "1a = \"1\"\n"},
        {"empty name", [](const SDFNodePtr& n) { n->put(s(""), s("1")); }, " = \"1\"\n"},
        {"non-ASCII name", [](const SDFNodePtr& n) { n->put(s("gr\xC3\xB6\xC3\x9F" "e"), s("\xE2\x82\xAC")); },
         "\"gr\xC3\xB6\xC3\x9F" "e\" = \"\xE2\x82\xAC\"\n"},
        {"quote in a text", [](const SDFNodePtr& n) { n->put(s("k"), s("say \"hi\"")); }, "k = \"say \"hi\"\"\n"},
        {"line break in a text", [](const SDFNodePtr& n) { n->put(s("k"), s("a\nb\\")); }, "k = \"a\nb\\\"\n"},
        {"foreign value",
         [](const SDFNodePtr& n) { n->put(s("k"), lang::IntegerPtr(new lang::Integer(5))); }, "k = \n"},
        {"null element", [](const SDFNodePtr& n) { n->put(s("v"), velmo::test::vectorOf({ObjectPtr()})); }, "v = [\n  \n]\n"},
    };
    for (const Case& c : cases) {
        const SDFNodePtr root(new SDFNode());
        c.fill(root);
        EXPECT_EQ(written(root), c.text) << c.what;
    }
}

namespace {

// A text form that always fails.
class BrokenTextNode;
using BrokenTextNodePtr = lang::TypedPtr<BrokenTextNode, SDFNodePtr>;
class BrokenTextNode : public lang::Extends<BrokenTextNode, SDFNode> {
    TOLV_CLASS(BrokenTextNode, "velmo.test.BrokenTextNode", Default)
public:
    BrokenTextNode() = default;
    BrokenTextNode(const BrokenTextNode&) = default;
    StringPtr toText() override { throw lang::ExceptionPtr(new lang::Exception(s("no text today"))); }
};

}  // namespace

TEST(SDFWriterTest, FailingTextFormIsReported) {
    const SDFNodePtr broken(new BrokenTextNode());
    EXPECT_EQ(std::string(broken->toString()->toUTF8()), "ERROR: no text today");
}

namespace {

// Keys of letters and digits, unique within their node; texts of printable ASCII and a few
// non-ASCII letters without quotes, apostrophes, "{" or backslashes.
class TreeGenerator {
public:
    explicit TreeGenerator(std::uint32_t seed) : random_(seed) {}

    SDFNodePtr node(int depth) {
        const SDFNodePtr n(new SDFNode());
        const int count = pick(0, 5);
        for (int i = 0; i < count; ++i) n->put(s(key() + std::to_string(i)), value(depth));
        return n;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string key() {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string k;
        for (int i = pick(1, 8); i > 0; --i) k += letters[pick(0, 61)];
        return k;
    }

    std::string text() {
        static const char* const pieces[] = {"a", "Z", "7", " ", "#", "$", "}", "<", ">", "=", "~", "[", ".",
                                             "\n", "\xC3\xA9", "\xE2\x82\xAC", "null"};
        std::string t;
        for (int i = pick(0, 12); i > 0; --i) t += pieces[pick(0, 16)];
        return t;
    }

    ObjectPtr value(int depth) {
        const int kind = depth >= 4 ? 0 : pick(0, 3);
        if (kind == 1) return node(depth + 1);
        if (kind == 2) {
            const VectorPtr v(new Vector());
            for (int i = pick(0, 4); i > 0; --i) v->addElement(value(depth + 1));
            return v;
        }
        return s(text());
    }

    std::mt19937 random_;
};

}  // namespace

// Written, parsed back and compared value by value.
TEST(SDFWriterTest, RandomTreesReadBack) {
    const com::kest::sdf::parser::SDFParserPtr parser(new com::kest::sdf::parser::SDFParser());
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const SDFNodePtr tree = TreeGenerator(seed).node(0);
        const StringPtr text = tree->toText();
        const SDFNodePtr back = parser->parseText(text);
        EXPECT_TRUE(velmo::test::deepEqual(tree, back)) << "seed " << seed << "\n" << text->toUTF8() << "\n"
                                                        << velmo::test::dump(back);
    }
}

// "a" and "f" share home slot 2 of the five-slot table (97 and 102 modulo 5); the one stored first
// takes it, the other slot 3, and enumeration runs from the highest slot. So two equal trees can
// print in different orders.
TEST(SDFWriterTest, EqualTreesMayPrintInDifferentOrders) {
    const SDFNodePtr first(new SDFNode());
    first->put(s("a"), s("1"));
    first->put(s("f"), s("2"));
    const SDFNodePtr second(new SDFNode());
    second->put(s("f"), s("2"));
    second->put(s("a"), s("1"));
    EXPECT_TRUE(first->equals(second));
    EXPECT_EQ(written(first), "f = \"2\"\na = \"1\"\n");
    EXPECT_EQ(written(second), "a = \"1\"\nf = \"2\"\n");
    EXPECT_EQ(written(first), written(first));
}
