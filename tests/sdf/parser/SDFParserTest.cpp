#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LexerFixture.h"
#include "sdf/SDFNode.h"
#include "sdf/input/EmptyStreamFactory.h"
#include "sdf/parser/SDFParser.h"
#include "sdf/parser/SDFParserSimple.h"
#include "support/SdfValues.h"
#include "support/BinarySdfWriter.h"
#include "support/CpuTime.h"
#include "support/Failures.h"
#include "support/MemoryStreamFactory.h"
#include "support/SdfTrees.h"
#include "support/StreamDoubles.h"
#include "tolv/base/java/lang/Class.h"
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
using velmo::test::BinarySdfWriter;
using velmo::test::MemoryStreamFactory;
using velmo::test::MemoryStreamFactoryPtr;
using W = BinarySdfWriter;

namespace {



std::string failureOf(const std::function<void()>& call) { return velmo::test::failureOf<lang::ExceptionPtr>(call); }


std::string repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// Whether every node of the value is an SDFNode.
bool allSDFNodes(const ObjectPtr& value) {
    if (SDFNodeSimple::isNode(value)) {
        if (!SDFNode::classInfo()->isInstance(value)) return false;
        for (const util::EnumerationPtr e = SDFNodeSimplePtr(value)->values(); e->hasMoreElements();) {
            if (!allSDFNodes(e->nextElement())) return false;
        }
    } else if (com::kest::sdf::isVector(value)) {
        const util::VectorPtr v(value);
        for (std::int32_t i = 0; i < v->size(); ++i) {
            if (!allSDFNodes(v->elementAt(i))) return false;
        }
    }
    return true;
}


}  // namespace

// The front makes SDFNode trees on every path and lends itself as factory only for the call.
TEST(SDFParserTest, TreesOfSDFNodesAndTheFactoryGivenBack) {
    const SDFParserPtr parser(new SDFParser());
    const SDFNodePtr text = parser->parseText(
        s("t = { a = { b = \"1\" } } u = <t> l = [ { c = { } } [ { } ] ] s = { <t> } p.q.r = \"1\" *.a = { z = \"2\" }"));
    EXPECT_TRUE(allSDFNodes(text)) << velmo::test::dump(text);
    const W writer({"a", "b"});
    const SDFNodePtr binary = parser->parse(velmo::test::bytesOf(writer.bytes(W::node({{0, W::node({{1, W::list({W::node()})}})}}))));
    EXPECT_EQ(velmo::test::dump(binary), "{a={b=[{}]}}");
    EXPECT_TRUE(allSDFNodes(binary));
    // Only the caller holds the parser between calls, also after a failed one.
    EXPECT_EQ(parser->referenceCount(), 1);
    EXPECT_THROW(parser->parseText(s("k =")), lang::ExceptionPtr);
    EXPECT_EQ(parser->referenceCount(), 1);
    EXPECT_TRUE(SDFNode::classInfo()->isInstance(parser->createNode()));
}

// A simple parser left with the default factory fails wherever it needs a node.
TEST(SDFParserTest, DefaultFactoryMakesNoNode) {
    const SDFParserSimplePtr simple(new SDFParserSimple());
    const char* const none = "node factory created no node";
    EXPECT_EQ(failureOf([&] { simple->parseText(s("a = \"1\"")); }), none);
    EXPECT_EQ(failureOf([&] { simple->parse(velmo::test::bytesOf("")); }), none);
    const SDFNodePtr root(new SDFNode());
    const auto into = [&](const std::string& text) {
        return failureOf([&] { simple->parse(StreamFactoryPtr(), velmo::test::bytesOf(text), s("r"), root, root); });
    };
    EXPECT_EQ(into("a = \"1\" b = [ \"x\" ]"), "<no exception>");
    EXPECT_EQ(into("s = { }"), none);
    EXPECT_EQ(into("l = [ { } ]"), none);
    EXPECT_EQ(into("t = <a = { }>"), none);
    const velmo::test::Bytes nested = W({"a"}).bytes(W::node({{0, W::node()}}));
    EXPECT_EQ(into(std::string(nested.begin(), nested.end())), none);
    simple->setFactory(com::kest::sdf::parser::SDFNodeBaseFactoryPtr(SDFParserPtr(new SDFParser())));
    EXPECT_EQ(into("s = { }"), "<no exception>");
}

// The first six bytes decide: "$csdf$" is binary whatever follows, anything else is text, also when
// it comes one byte per read.
TEST(SDFParserTest, BinaryOrText) {
    const W writer({"k", "v"});
    const velmo::test::Bytes binary = writer.bytes(W::node({{0, W::text(1)}}));
    const MemoryStreamFactoryPtr factory(new MemoryStreamFactory());
    factory->add("b", binary)
        .add("short", "$csd")
        .add("t", "k = \"w\"")
        .add("tiny", "k=''")
        .add("broken", std::string("$csdf$\x05"));
    const SDFParserPtr parser(new SDFParser());
    for (std::int32_t perRead : {0, 1}) {
        factory->bytesPerRead(perRead);
        SCOPED_TRACE(perRead);
        EXPECT_EQ(velmo::test::dump(parser->parseResources(s("b"), StreamFactoryPtr(factory))), "{k=\"v\"}");
        EXPECT_EQ(velmo::test::dump(parser->parseResources(s("t"), StreamFactoryPtr(factory))), "{k=\"w\"}");
        EXPECT_EQ(velmo::test::dump(parser->parseResources(s("tiny"), StreamFactoryPtr(factory))), "{k=\"\"}");
        EXPECT_EQ(failureOf([&] { parser->parseResources(s("short"), StreamFactoryPtr(factory)); }),
                  "short:1: Unexpected EOF when reading control instruction");
        EXPECT_EQ(failureOf([&] { parser->parseResources(s("broken"), StreamFactoryPtr(factory)); }), "Unexpected EOF");
    }
    // The binary path fills the node and uses neither the root nor the stream factory.
    const SDFNodePtr target = velmo::test::parsedText("keep = \"1\"");
    parser->parse(velmo::test::bytesOf(binary), s("b"), StreamFactoryPtr(), target);
    EXPECT_EQ(velmo::test::dump(target), "{k=\"v\" keep=\"1\"}");
}

// Structures, arrays and parameters nest 256 levels below the node a parse fills; deeper input
// fails where it passes the limit, without exhausting the stack.
TEST(SDFParserTest, NestingLimit) {
    const auto nested = [](int levels, const char* open, const char* close) {
        return repeat(std::string("a = ") + open + "\n", levels) + repeat(close, levels);
    };
    EXPECT_EQ(failureOf([&] { velmo::test::parsedText(nested(256, "{", "}")); }), "<no exception>");
    EXPECT_EQ(velmo::test::parseFailure(nested(257, "{", "}")), "<string>:257: nesting too deep");
    EXPECT_EQ(velmo::test::parseFailure("a = " + repeat("[\n", 256) + repeat("]", 256)), "<no exception>");
    EXPECT_EQ(velmo::test::parseFailure("a = " + repeat("[\n", 257) + repeat("]", 257)), "<string>:257: nesting too deep");
    EXPECT_EQ(velmo::test::parseFailure("a = " + repeat("[ { a = ", 128) + "\"x\"" + repeat(" } ]", 128)), "<no exception>");
    EXPECT_EQ(velmo::test::parseFailure("a = [ " + repeat("{ a = [ ", 128) + repeat("] } ", 128) + "]"), "<string>:1: nesting too deep");
    EXPECT_EQ(velmo::test::parseFailure("a = " + repeat("{ a = ", 100000)), "<string>:1: nesting too deep");
    EXPECT_EQ(velmo::test::parseFailure("a = " + repeat("[", 100000)), "<string>:1: nesting too deep");
    EXPECT_EQ(velmo::test::parseFailure("t = {} r = <t = " + repeat("{ a = ", 300)), "<string>:1: nesting too deep");
    // The nodes a dotted key makes count as levels.
    std::string key = "k";
    for (int i = 1; i < 257; ++i) key += ".k";
    EXPECT_EQ(velmo::test::parseFailure(key + " = \"x\""), "<no exception>");
    EXPECT_EQ(velmo::test::parseFailure(key + " = { }"), "<string>:1: nesting too deep");
    EXPECT_EQ(velmo::test::parseFailure(key + ".k = \"x\""), "<string>:1: nesting too deep");

    // Each definition holds a reference to the one before (which then goes, to keep the tree
    // small): t(k) reaches level k + 1 where its copy of t(k - 1) stands, so t256 on line 257 is
    // the first past the limit.
    std::string chain = "t0 = { x = \"1\" }\n";
    for (int k = 1; k <= 300; ++k) {
        const std::string previous = "t" + std::to_string(k - 1);
        chain += "t" + std::to_string(k) + " = { a = <" + previous + "> } " + previous + " = null\n";
    }
    EXPECT_EQ(velmo::test::parseFailure(chain), "<string>:257: nesting too deep");
}

// References copy: forty lines that each double the previous template fail once the copies pass
// 65,536 + 16 per character read, long before the tree would be built; the line comes from a
// separate count of the same rule over the same text.
TEST(SDFParserTest, ReferenceExpansionIsBounded) {
    std::string doubling = "t0 = { a = \"x\" }\n";
    for (int k = 1; k <= 40; ++k) {
        doubling += "t" + std::to_string(k) + " = { a = <t" + std::to_string(k - 1) + "> b = <t" + std::to_string(k - 1) +
                    "> }\n";
    }
    const double started = velmo::test::threadCpuSeconds();
    EXPECT_EQ(velmo::test::parseFailure(doubling), "<string>:15: Reference expansion too large");
#ifdef __SANITIZE_ADDRESS__
    const double allowed = 10.0;  // the sanitizers slow every allocation down
#else
    const double allowed = 1.0;
#endif
    EXPECT_LT(velmo::test::threadCpuSeconds() - started, allowed);

    // Variables count what they insert: 2,000 uses of an 8,000-character text in one string would
    // insert 16 million characters; the text has about 16,000, a budget of some 320,000.
    const std::string long8000(8000, 'x');
    EXPECT_EQ(velmo::test::parseFailure("x = \"" + long8000 + "\"\ny = \"" + repeat("${x}", 2000) + "\""),
              "<string>:2: Reference expansion too large");

    std::string many = "t = {";
    for (int i = 0; i < 20; ++i) many += " v" + std::to_string(i) + " = \"" + std::to_string(i) + "\"";
    many += " }\n";
    for (int i = 0; i < 1000; ++i) many += "r" + std::to_string(i) + " = <t>\n";
    const SDFNodePtr root = velmo::test::parsedText(many);
    EXPECT_EQ(root->size(), 1001);
    EXPECT_EQ(std::string(root->getString(s("r999.v19"))->toUTF8()), "19");
}

// A structure assigned by pattern lands as one object under the first key and as a copy under
// every other, so a later store reaches one place; the copies count against the same budget.
TEST(SDFParserTest, PatternAssignmentCopiesStructures) {
    const SDFNodePtr root = velmo::test::parsedText("y = { a = \"\" b = \"\" } y.* = { c = \"\" } y.a.c = \"changed\" z.w = \"t\" *.w = [ \"l\" ]");
    EXPECT_EQ(velmo::test::dump(root), "{y={a={c=\"changed\"} b={c=\"\"}} z={w=[\"l\"]}}");

    // 1,000 keys, then a structure of 300 values for all of them: 9,890 + 2,897 characters give a
    // budget of 65,536 + 16 * 12,787 = 270,128 values, which the 901st copy passes.
    std::string wide;
    for (int i = 0; i < 1000; ++i) wide += "k" + std::to_string(i) + " = \"\"\n";
    wide += "* = {";
    for (int i = 0; i < 300; ++i) wide += " v" + std::to_string(i) + " = \"\"";
    wide += " }\n";
    EXPECT_EQ(velmo::test::parseFailure(wide), "<string>:1001: Reference expansion too large");
}

// Two resources of either form into one tree through the in-memory factory.
TEST(SDFParserTest, TextAndBinaryResourcesInOneTree) {
    const W writer({"b", "s", "y", "from binary"});
    const MemoryStreamFactoryPtr factory(new MemoryStreamFactory());
    factory->add("a.sdf", "a = \"1\"\n$include inc.sdf$\ns = { x = \"text\" }")
        .add("inc.sdf", "i = \"included\"")
        .add("b.csdf", writer.bytes(W::node({{0, W::text(3)}, {1, W::node({{2, W::text(3)}})}})));
    const SDFNodePtr root = SDFParserPtr(new SDFParser())->parseResources(s("a.sdf,b.csdf"), StreamFactoryPtr(factory));
    EXPECT_EQ(velmo::test::dump(root), "{a=\"1\" b=\"from binary\" i=\"included\" s={x=\"text\" y=\"from binary\"}}");
    EXPECT_TRUE(allSDFNodes(root));
    EXPECT_EQ(std::string(root->getNode(s("s"))->getQualifiedName()->toUTF8()), "s");
}

// A text parse closes the caller's stream at its end; a binary parse leaves it open after the root.
TEST(SDFParserTest, TextClosesTheStreamBinaryDoesNot) {
    const auto chunked = [](const velmo::test::Bytes& bytes) {
        return lang::TypedPtr<velmo::test::ChunkedInputStream, io::InputStreamPtr>(
            new velmo::test::ChunkedInputStream({bytes}));
    };
    const SDFParserPtr parser(new SDFParser());
    const std::string text = "k = \"v\"";
    const auto textStream = chunked(velmo::test::Bytes(text.begin(), text.end()));
    parser->parse(textStream);
    EXPECT_EQ(textStream->closes, 1);
    const auto binaryStream = chunked(W({"k"}).bytes(W::node({{0, W::text(0)}})));
    parser->parse(binaryStream);
    EXPECT_EQ(binaryStream->closes, 0);
}
