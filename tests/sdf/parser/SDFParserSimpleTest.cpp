#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "LexerFixture.h"
#include "sdf/SDFNode.h"
#include "sdf/parser/SDFParser.h"
#include "sdf/parser/SDFParserSimple.h"
#include "support/SdfValues.h"
#include "support/BinarySdfWriter.h"
#include "support/Failures.h"
#include "support/MemoryStreamFactory.h"
#include "support/SdfTrees.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

using namespace tolv::base::java;
using velmo::test::s;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::SDFNodeSimple;
using com::kest::sdf::SDFNodeSimplePtr;
using com::kest::sdf::input::StreamFactoryPtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;
using com::kest::sdf::parser::SDFParserSimple;
using com::kest::sdf::parser::SDFParserSimplePtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using util::Vector;
using util::VectorPtr;
using velmo::test::MemoryStreamFactory;
using velmo::test::MemoryStreamFactoryPtr;

namespace {




SDFNodePtr node() { return new SDFNode(); }


}  // namespace

// Texts and the trees they must give, the latter built with put.
TEST(SDFParserSimpleTest, GrammarCases) {
    struct Case {
        const char* text;
        std::function<void(const SDFNodePtr&)> expected;
    };
    const auto nodeWith = [](std::initializer_list<std::pair<const char*, ObjectPtr>> properties) {
        const SDFNodePtr n = node();
        for (const auto& [k, v] : properties) n->put(s(k), v);
        return n;
    };
    const Case cases[] = {
        {"", [](const SDFNodePtr&) {}},
        {"  # only a comment\n", [](const SDFNodePtr&) {}},
        {"a = \"1\" a = \"2\"", [](const SDFNodePtr& r) { r->put(s("a"), s("2")); }},
        {"k ~ \"v\"", [](const SDFNodePtr& r) { r->put(s("k"), s("v")); }},
        {"'q k' = 'v'", [](const SDFNodePtr& r) { r->put(s("q k"), s("v")); }},
        {"s = { x = \"1\" } s = { y = \"2\" }",
         [](const SDFNodePtr& r) {
             r->put(s("s.x"), s("1"));
             r->put(s("s.y"), s("2"));
         }},
        {"s = { x = \"1\" } s = \"t\"", [](const SDFNodePtr& r) { r->put(s("s"), s("t")); }},
        {"a = \"1\" a = null b = null", [](const SDFNodePtr&) {}},
        {"a.b.c = \"1\" \"a.d\" = \"2\"",
         [](const SDFNodePtr& r) {
             r->put(s("a.b.c"), s("1"));
             r->put(s("a.d"), s("2"));
         }},
        {"list = [ \"a\" \"b\" { x = \"1\" } null [ ] ]",
         [&](const SDFNodePtr& r) {
             r->put(s("list"), velmo::test::vectorOf({s("a"), s("b"), nodeWith({{"x", s("1")}}), ObjectPtr(), velmo::test::vectorOf({})}));
         }},
        {"t = { a = \"1\" } u = <t> t = { b = \"2\" }",
         [](const SDFNodePtr& r) {
             r->put(s("t.a"), s("1"));
             r->put(s("t.b"), s("2"));
             r->put(s("u.a"), s("1"));
         }},
        {"t = { a = \"1\" } s = { a = \"0\" c = \"3\" <t> }",
         [](const SDFNodePtr& r) {
             r->put(s("t.a"), s("1"));
             r->put(s("s.a"), s("1"));
             r->put(s("s.c"), s("3"));
         }},
        {"v = \"x\" s = { <v> }",
         [](const SDFNodePtr& r) {
             r->put(s("v"), s("x"));
             r->put(s("s.v"), s("x"));
         }},
        {"l = [ \"p\" ] s = { <l> }",
         [&](const SDFNodePtr& r) {
             r->put(s("l"), velmo::test::vectorOf({s("p")}));
             r->put(s("s.l"), velmo::test::vectorOf({s("p")}));
         }},
        // A reference names the nearest value up the chain of enclosing structures.
        {"a = \"root\" s = { a = \"s\" i = { r = <a> } } j = { r = <a> }",
         [](const SDFNodePtr& r) {
             r->put(s("a"), s("root"));
             r->put(s("s.a"), s("s"));
             r->put(s("s.i.r"), s("s"));
             r->put(s("j.r"), s("root"));
         }},
        {"p = { q = \"1\" } r = <p.q>",
         [](const SDFNodePtr& r) {
             r->put(s("p.q"), s("1"));
             r->put(s("r"), s("1"));
         }},
        // Parameters fill the variables a template left open.
        {"t = { v = \"${x}\" } u = <t = { x = \"2\" }>",
         [](const SDFNodePtr& r) {
             r->put(s("t.v"), s("${x}"));
             r->put(s("u.v"), s("2"));
         }},
        {"x = \"1\" t = { v = \"${x}\" } u = <t = { x = \"2\" }>",
         [](const SDFNodePtr& r) {
             r->put(s("x"), s("1"));
             r->put(s("t.v"), s("1"));
             r->put(s("u.v"), s("1"));
         }},
        {"t = { v = \"${x}\" } s = { <t = { x = \"3\" }> }",
         [](const SDFNodePtr& r) {
             r->put(s("t.v"), s("${x}"));
             r->put(s("s.v"), s("3"));
         }},
        // Pattern assignments change present keys only.
        {"a = { w = \"0\" } b = { h = \"0\" } *.w = \"1\"",
         [](const SDFNodePtr& r) {
             r->put(s("a.w"), s("1"));
             r->put(s("b.h"), s("0"));
         }},
        {"w = \"0\" s = { x = \"0\" } !w = \"5\" !x = \"6\"",
         [](const SDFNodePtr& r) {
             r->put(s("w"), s("5"));
             r->put(s("s.x"), s("0"));
         }},
        {"a = { c = { x = \"1\" } } b = { c = \"t\" } d = \"u\" *.c = { y = \"2\" }",
         [](const SDFNodePtr& r) {
             r->put(s("a.c.x"), s("1"));
             r->put(s("a.c.y"), s("2"));
             r->put(s("b.c.y"), s("2"));
             r->put(s("d"), s("u"));
         }},
        {"l1 = { k = { w = \"0\" } } l2 = { k = { w = \"0\" } h = { w = \"0\" } } l?.k.w = \"1\" a|b = \"2\"",
         [](const SDFNodePtr& r) {
             r->put(s("l1.k.w"), s("1"));
             r->put(s("l2.k.w"), s("1"));
             r->put(s("l2.h.w"), s("0"));
         }},
        {"s = { a.!b = \"x\" } s = { a = { b = \"0\" } } s.a.!b = \"y\"",
         [](const SDFNodePtr& r) { r->put(s("s.a.b"), s("y")); }},
        // Entries between a reference's parameters and its ">" are ordinary; the reference lands at ">".
        {"t = { a = \"1\" } <t = { } a = \"2\" b = \"3\">",
         [](const SDFNodePtr& r) {
             r->put(s("t.a"), s("1"));
             r->put(s("a"), s("1"));
             r->put(s("b"), s("3"));
         }},
        // Unknown instructions inside skipped sections and comments give nothing to the grammar.
        {"$ifdef u$ a = \"1\" $else$ b = \"2\" $endif$ # c = \"3\"",
         [](const SDFNodePtr& r) { r->put(s("b"), s("2")); }},
    };
    for (const Case& c : cases) {
        const SDFNodePtr expected = node();
        c.expected(expected);
        const SDFNodePtr got = velmo::test::parsedText(c.text);
        EXPECT_TRUE(velmo::test::deepEqual(got, expected))
            << c.text << "\n got " << velmo::test::dump(got) << "\n want " << velmo::test::dump(expected);
    }
}

// Every grammar error with its resource and line.
TEST(SDFParserSimpleTest, ErrorTable) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"s = {\n a = \"1\"", "<string>:2: Expected assignment (EOF reached)"},
        {"\n}", "<string>:2: Expected property name or control instruction"},
        {"=", "<string>:1: Expected property name or control instruction"},
        {">", "<string>:1: Expected property name or control instruction"},
        {"t = {} <t> >", "<string>:1: Expected property name or control instruction"},
        {"$foo bar$", "<string>:1: unknown control instruction 'foo bar'"},
        {"k", "<string>:1: Expected one of '=~', no token found"},
        {"k \"v\"", "<string>:1: Expected one of '=~', wrong character >v< found"},
        {"k k2", "<string>:1: Expected one of '=~', wrong character >k2< found"},
        {"k <t>", "<string>:1: Expected one of '=~', wrong character ><t< found"},
        {"k >", "<string>:1: Expected one of '=~', wrong character >>< found"},
        {"k $foo$", "<string>:1: Expected one of '=~', wrong character >$foo$< found"},
        {"k {", "<string>:1: Expected one of '=~', wrong character >{< found"},
        {"k =", "<string>:1: Expected value"},
        {"k = ]", "<string>:1: Expected value"},
        {"n = 5", "<string>:1: Unknown value \"5\""},
        {"n = nul", "<string>:1: Unknown value \"nul\""},
        {"list = [ \"a\", \"b\" ]", "<string>:1: Expected value"},
        {"list = [ \"a\"\n", "<string>:2: Expected value (]) for finishing array"},
        {"k = <t", "<string>:1: Expected one of '=~\", no token in parameter definition found"},
        {"k = <t \"x\">", "<string>:1: Expected one of '=~\", no character in parameter definition token found"},
        {"k = <t { }>", "<string>:1: Expected one of '=~\", wrong character >{< in parameter definition found"},
        {"<t { }>", "<string>:1: Expected one of '=~\", wrong character >{< in parameter definition found"},
        {"t = {} k = <t = \"x\">", "<string>:1: Expected a structure as parameters"},
        {"t = {} k = <t = null>", "<string>:1: Expected a structure as parameters"},
        {"t = {} k = <t = {}", "<string>:1: Expected one of '>\", no token found"},
        {"t = {} k = <t = {} x>", "<string>:1: Expected one of '>\", wrong character >x< found"},
        {"t = {} k = <t = {} <u>", "<string>:1: Expected one of '>\", wrong character ><u< found"},
        {"t = {} k = <t <u>", "<string>:1: Expected one of '=~\", no character in parameter definition token found"},
        {"k = <missing>", "<string>:1: Undefined reference missing"},
        {"\n\n<missing>", "<string>:3: Undefined reference missing"},
        {"< >", "<string>:1: Undefined reference "},
        {"s = { k = <s.x> }", "<string>:1: Undefined reference s.x"},
    };
    for (const Case& c : cases) EXPECT_EQ(velmo::test::parseFailure(c.text), c.message) << c.text;
}

TEST(SDFParserSimpleTest, EntryPoints) {
    const SDFParserPtr parser(new SDFParser());
    const auto failure = [](const std::function<void()>& call) { return velmo::test::failureOf<lang::ExceptionPtr>(call); };
    EXPECT_EQ(failure([&] { parser->parse(velmo::test::bytesOf("k =")); }), "<stream>:1: Expected value");
    EXPECT_EQ(failure([&] { parser->parse(velmo::test::bytesOf("k ="), s("theme.sdf")); }),
              "theme.sdf:1: Expected value");
    // Without a stream factory of the caller, includes find nothing.
    EXPECT_EQ(failure([&] { parser->parse(velmo::test::bytesOf("$include x$"), s("theme.sdf")); }),
              "theme.sdf:1: resource x not found");
    EXPECT_EQ(failure([&] { parser->parseText(s("$include x$")); }),
              "<string>:1: include instruction not usable without stream factory");
    EXPECT_EQ(velmo::test::dump(parser->parse(velmo::test::bytesOf("$ifexists x$ a = \"1\" $endif$ b = \"2\""))),
              "{b=\"2\"}");

    // With a separate root: lookups reach the root, and "}" ends the parse.
    const SDFNodePtr root = velmo::test::parsedText("x = \"1\" t = { y = \"2\" }");
    const SDFNodePtr inner = parser->parseText(s("a = <x> b = <t> c = \"${x}\" } d = \"4\""), root);
    EXPECT_EQ(velmo::test::dump(inner), "{a=\"1\" b={y=\"2\"} c=\"1\"}");
    EXPECT_EQ(failure([&] { parser->parseText(s("a = \"1\" } d = \"4\"")); }),
              "<string>:1: Expected property name or control instruction");

    // The caller's factory and node.
    const MemoryStreamFactoryPtr factory(new MemoryStreamFactory());
    factory->add("inc", "i = \"1\"");
    const SDFNodePtr target = velmo::test::parsedText("keep = \"k\"");
    parser->parse(velmo::test::bytesOf("$include inc$ j = \"2\""), s("main"), StreamFactoryPtr(factory), target);
    EXPECT_EQ(velmo::test::dump(target), "{i=\"1\" j=\"2\" keep=\"k\"}");
    EXPECT_EQ(velmo::test::dump(parser->parse(velmo::test::bytesOf("$include inc$"), s("main"), StreamFactoryPtr(factory))),
              "{i=\"1\"}");
}

TEST(SDFParserSimpleTest, ResourceLists) {
    const MemoryStreamFactoryPtr factory(new MemoryStreamFactory());
    factory->add("a", "a = \"1\" s = { x = \"a\" }")
        .add("b", "b = \"2\" s = { y = \"b\" }")
        .add("c", "c = <a>")
        .add("d", "s = { x = \"d\" }")
        .describedAs("memory factory");
    const SDFParserPtr parser(new SDFParser());
    EXPECT_EQ(velmo::test::dump(parser->parseResources(s("a,b;c:d"), StreamFactoryPtr(factory))),
              "{a=\"1\" b=\"2\" c=\"1\" s={x=\"d\" y=\"b\"}}");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>(
                  [&] { parser->parseResources(s("a,C:/x.sdf"), StreamFactoryPtr(factory)); }),
              "resource 'C' not found, used locators:\nmemory factory'");
    // One resource into a given node, which is also the root of its lookups.
    const SDFNodePtr filled = velmo::test::parsedText("a = \"0\"");
    parser->parseResource(s("c"), StreamFactoryPtr(factory), filled);
    EXPECT_EQ(velmo::test::dump(filled), "{a=\"0\" c=\"0\"}");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>(
                  [&] { parser->parseResource(s("c"), StreamFactoryPtr(factory), velmo::test::parsedText("")); }),
              "c:1: Undefined reference a");
}

// Keys and texts are interned: equal texts of a parse, and of later parses, are one object.
TEST(SDFParserSimpleTest, TextsAreInterned) {
    const SDFNodePtr first = velmo::test::parsedText("a = \"same\" b = \"same\" c = { a = \"x\" }");
    const SDFNodePtr second = velmo::test::parsedText("d = \"same\"");
    EXPECT_EQ(first->get(s("a")).get(), first->get(s("b")).get());
    EXPECT_EQ(first->get(s("a")).get(), second->get(s("d")).get());
    const util::EnumerationPtr outer = first->keys();
    const util::EnumerationPtr inner = first->getNode(s("c"))->keys();
    lang::ObjectPtr outerA;
    while (outer->hasMoreElements()) {
        const lang::ObjectPtr key = outer->nextElement();
        if (key->equals(s("a"))) outerA = key;
    }
    EXPECT_EQ(inner->nextElement().get(), outerA.get());
}
