#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sdf/SDFNode.h"
#include "sdf/parser/CSDFParser.h"
#include "sdf/parser/SDFNodeBaseFactory.h"
#include "sdf/parser/SDFNodeBaseFactoryDefault.h"
#include "support/SdfValues.h"
#include "support/BinarySdfWriter.h"
#include "support/Failures.h"
#include "support/SdfTrees.h"
#include "support/StreamDoubles.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using velmo::test::s;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::SDFNodeSimple;
using com::kest::sdf::SDFNodeSimplePtr;
using com::kest::sdf::parser::CSDFParser;
using com::kest::sdf::parser::CSDFParserPtr;
using com::kest::sdf::parser::SDFNodeBaseFactory;
using com::kest::sdf::parser::SDFNodeBaseFactoryPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::BinarySdfWriter;
using velmo::test::Bytes;
using W = BinarySdfWriter;

namespace {

std::string dump(const ObjectPtr& o) { return velmo::test::dump(o); }


// Makes SDFNode objects and counts them.
class CountingFactory;
using CountingFactoryPtr = lang::TypedPtr<CountingFactory, lang::ObjectPtr>;
class CountingFactory : public lang::Extends<CountingFactory, lang::Object, SDFNodeBaseFactory> {
    TOLV_CLASS(CountingFactory, "velmo.test.CountingFactory", None)
public:
    CountingFactory() = default;
    CountingFactory(const CountingFactory&) = default;
    SDFNodeSimplePtr createNode() override {
        ++made;
        return new SDFNode();
    }
    int made = 0;
};

// Shows the reader's buffers and table.
class ProbedParser;
using ProbedParserPtr = lang::TypedPtr<ProbedParser, CSDFParserPtr>;
class ProbedParser : public lang::Extends<ProbedParser, CSDFParser> {
    TOLV_CLASS(ProbedParser, "velmo.test.ProbedParser", None)
public:
    explicit ProbedParser(const SDFNodeBaseFactoryPtr& f) : Extends(f) {}
    ProbedParser(const ProbedParser&) = default;
    std::int32_t byteCapacity() const { return byteBuffer->length; }
    std::int32_t charCapacity() const { return charBuffer->length; }
    std::int32_t tableCapacity() const { return strings.isNull() ? -1 : strings->length; }
};

SDFNodeBaseFactoryPtr sdfNodes() { return SDFNodeBaseFactoryPtr(CountingFactoryPtr(new CountingFactory())); }

// Reads the bytes after the magic into the target.
void read(const Bytes& afterMagic, const SDFNodeSimplePtr& target) {
    CSDFParserPtr(new CSDFParser(sdfNodes()))->parse(velmo::test::bytesOf(afterMagic), target);
}

std::string failureReading(const Bytes& afterMagic, const SDFNodeSimplePtr& target) {
    return velmo::test::failureOf<lang::ExceptionPtr>([&] { read(afterMagic, target); });
}

Bytes afterMagic(const Bytes& whole) { return Bytes(whole.begin() + 6, whole.end()); }

// The target's names with the very value objects they hold.
std::vector<std::pair<std::string, const lang::Object*>> holdings(const SDFNodeSimplePtr& node) {
    std::vector<std::pair<std::string, const lang::Object*>> out;
    const util::EnumerationPtr keys = node->keys();
    while (keys->hasMoreElements()) {
        const StringPtr key(keys->nextElement());
        out.emplace_back(key->toUTF8(), node->get(key).get());
    }
    return out;
}

SDFNodePtr target() {
    const SDFNodePtr t(new SDFNode());
    t->put(s("keep"), s("x"));
    t->put(s("a.inner"), s("y"));
    return t;
}

}  // namespace

// The format's own examples, read over a target that already holds properties.
TEST(CSDFParserTest, ReadsTheFormatsExamples) {
    struct Case {
        Bytes afterMagic;
        const char* expected;
    };
    const Case cases[] = {
        // No strings, an empty root: nothing changes.
        {{0x00, 0x02, 0x00}, "{a={inner=\"y\"} keep=\"x\"}"},
        // Strings a and b; a holds string 1 and replaces the node under a.
        {{0x02, 0x01, 0x61, 0x01, 0x62, 0x02, 0x01, 0x00, 0x01, 0x01}, "{a=\"b\" keep=\"x\"}"},
        // v holds a vector of two texts, w a vector with one empty node.
        {{0x02, 0x01, 0x76, 0x01, 0x77, 0x02, 0x02, 0x00, 0x03, 0x02, 0x01, 0x00, 0x01, 0x01, 0x01, 0x03, 0x01, 0x02,
          0x00},
         "{a={inner=\"y\"} keep=\"x\" v=[\"v\" \"w\"] w=[{}]}"},
        // The empty string: a = { inner = "" } merges into the node under a.
        {{0x03, 0x01, 0x61, 0x05, 'i', 'n', 'n', 'e', 'r', 0x00, 0x02, 0x01, 0x00, 0x02, 0x01, 0x01, 0x01, 0x02},
         "{a={inner=\"\"} keep=\"x\"}"},
        // a = { n = "n" } merges with the node under a.
        {{0x02, 0x01, 0x61, 0x01, 0x6E, 0x02, 0x01, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01},
         "{a={inner=\"y\" n=\"n\"} keep=\"x\"}"},
    };
    for (const Case& c : cases) {
        const SDFNodePtr t = target();
        read(c.afterMagic, t);
        EXPECT_EQ(dump(t), c.expected);
    }
}

// Nodes come from the factory, are named by the merge and carry no position; one table entry is
// one String for all its uses, not interned.
TEST(CSDFParserTest, NodesAndSharedStrings) {
    const W writer({"n", "sub", "list"});
    const Bytes bytes = afterMagic(writer.bytes(W::node(
        {{1, W::node({{0, W::text(0)}})}, {2, W::list({W::node({{0, W::text(0)}})})}})));
    const CountingFactoryPtr factory(new CountingFactory());
    const SDFNodePtr root(new SDFNode());
    CSDFParserPtr(new CSDFParser(SDFNodeBaseFactoryPtr(factory)))->parse(velmo::test::bytesOf(bytes), root);
    EXPECT_EQ(factory->made, 2);
    EXPECT_EQ(dump(root), "{list=[{n=\"n\"}] sub={n=\"n\"}}");
    const SDFNodePtr sub = root->getNode(s("sub"));
    EXPECT_EQ(std::string(sub->getQualifiedName()->toUTF8()), "sub");
    EXPECT_EQ(std::string(sub->getPosition()->toUTF8()), "");
    const SDFNodeSimplePtr element(root->getVector(s("list"))->elementAt(0));
    EXPECT_EQ(std::string(element->getQualifiedName()->toUTF8()), ".list.[0]");
    EXPECT_TRUE(SDFNode::classInfo()->isInstance(element));
    // The merge copied sub; its text is the table's entry, the same object as the name n.
    EXPECT_EQ(sub->get(s("n")).get(), SDFNodeSimplePtr(element)->get(s("n")).get());
    const util::EnumerationPtr keys = sub->keys();
    EXPECT_EQ(keys->nextElement().get(), sub->get(s("n")).get());
    // Table strings are not interned.
    EXPECT_NE(com::kest::sdf::util::StringUtil::intern(s("n")).get(), sub->get(s("n")).get());
}

// Bytes 0x80 to 0xFF widen by sign extension.
TEST(CSDFParserTest, HighBytesBecomeFFxxUnits) {
    const W writer({"k", std::string("\xE9\x80\xFF", 3)});
    const SDFNodePtr root(new SDFNode());
    read(afterMagic(writer.bytes(W::node({{0, W::text(1)}}))), root);
    const StringPtr value = root->getString(s("k"));
    ASSERT_EQ(value->length(), 3);
    EXPECT_EQ(value->charAt(0), u'\xFFE9');
    EXPECT_EQ(value->charAt(1), u'\xFF80');
    EXPECT_EQ(value->charAt(2), u'\xFFFF');
}

TEST(CSDFParserTest, Numbers) {
    struct Case {
        Bytes bytes;
        const char* outcome;
    };
    const Case cases[] = {
        {{0x81, 0x80, 0x00}, "16384"},
        {{0x80, 0x01}, "1"},
        {{0x87, 0xFF, 0xFF, 0xFF, 0x7F}, "2147483647"},
        {{0x88, 0x80, 0x80, 0x80, 0x00}, "number too large"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "number too large"},
        {{0x81}, "Unexpected EOF"},
        {{}, "Unexpected EOF"},
    };
    for (const Case& c : cases) {
        std::string got;
        try {
            got = std::to_string(CSDFParser::readNumber(velmo::test::bytesOf(c.bytes)));
        } catch (const lang::ExceptionPtr& e) {
            got = e->getMessage()->toUTF8();
        }
        EXPECT_EQ(got, c.outcome);
    }
}

// Every cut of a sound stream fails with the message of the part that is missing, and the target
// keeps the very values it held. The stream after the magic, by offset:
//   0 N=2 | 1 L=1 | 2 'a' | 3 L=1 | 4 'b' | 5 root type 2 | 6 P=2 | 7 name 0 | 8 type 1 | 9 index 1 |
//   10 name 1 | 11 type 3 | 12 K=2 | 13 type 1 | 14 index 0 | 15 type 2 | 16 P=0
TEST(CSDFParserTest, EveryTruncationFailsAndLeavesTheTarget) {
    const W writer({"a", "b"});
    const Bytes whole = afterMagic(writer.bytes(W::node({{0, W::text(1)}, {1, W::list({W::text(0), W::node()})}})));
    ASSERT_EQ(whole.size(), 17u);
    const char* const eof = "Unexpected EOF";
    const char* const root = "expected sdf node entry";
    const char* const type = "unknown node type";
    const char* const expected[17] = {eof, eof, eof, eof, eof, root, eof, eof, type, eof, eof, type, eof, type, eof, type, eof};
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const SDFNodePtr t = target();
        const auto before = holdings(t);
        EXPECT_EQ(failureReading(W::truncated(whole, cut), t), expected[cut]) << "cut at " << cut;
        EXPECT_EQ(holdings(t), before);
    }
    const SDFNodePtr t = target();
    read(whole, t);
    EXPECT_EQ(dump(t), "{a=\"b\" b=[\"a\" {}] keep=\"x\"}");
}

TEST(CSDFParserTest, CorruptStreams) {
    W ab({"a", "b"});
    struct Case {
        const char* what;
        Bytes afterMagic;
        const char* message;
    };
    const Case cases[] = {
        {"root type 1", ab.rootType(1).withoutMagic(W::node()), "expected sdf node entry"},
        {"value type 0", W({"a", "b"}).withoutMagic(W::node({{0, W::bareType(0)}})), "unknown node type"},
        {"value type 4", W({"a", "b"}).withoutMagic(W::node({{0, W::bareType(4)}})), "unknown node type"},
        {"name index N", W({"a", "b"}).withoutMagic(W::node({{2, W::text(0)}})), "invalid string index"},
        {"value index N", W({"a", "b"}).withoutMagic(W::node({{0, W::text(2)}})), "invalid string index"},
        {"index 2^31", W({"a", "b"}).withoutMagic(W::node({{0, W::text(0x80000000)}})), "number too large"},
        {"count 2^31", afterMagic(W::countWithoutData(0x80000000)), "number too large"},
        {"string count 2^31 - 1 without data", afterMagic(W::countWithoutData(0x7FFFFFFF)), "Unexpected EOF"},
        {"property count 2^31 - 1 without data", {0x00, 0x02, 0x87, 0xFF, 0xFF, 0xFF, 0x7F}, "Unexpected EOF"},
        {"element count 2^31 - 1 without data", {0x01, 0x01, 'a', 0x02, 0x01, 0x00, 0x03, 0x87, 0xFF, 0xFF, 0xFF, 0x7F},
         "unknown node type"},
        {"string length 2^31 - 1 without data", afterMagic(W::lengthWithoutData(0x7FFFFFFF)), "Unexpected EOF"},
        {"nodes 257 deep", afterMagic(W::nested(257, false)), "nesting too deep"},
        {"vectors 257 deep", afterMagic(W::nested(257, true)), "nesting too deep"},
        {"nodes 100000 deep", afterMagic(W::nested(100000, false)), "nesting too deep"},
        {"vectors 100000 deep", afterMagic(W::nested(100000, true)), "nesting too deep"},
    };
    for (const Case& c : cases) {
        const SDFNodePtr t = target();
        const auto before = holdings(t);
        EXPECT_EQ(failureReading(c.afterMagic, t), c.message) << c.what;
        EXPECT_EQ(holdings(t), before) << c.what;
    }
}

// Counts and lengths size nothing before their data have come: the table and the buffers grow
// with what arrives, and a complete string leaves buffers of exactly its length.
TEST(CSDFParserTest, SizesFollowTheDataThatCame) {
    const ProbedParserPtr parser(new ProbedParser(sdfNodes()));
    EXPECT_THROW(parser->parse(velmo::test::bytesOf(afterMagic(W::countWithoutData(0x7FFFFFFF))), SDFNodePtr(new SDFNode())),
                 lang::ExceptionPtr);
    EXPECT_EQ(parser->tableCapacity(), 1024);
    EXPECT_THROW(parser->parse(velmo::test::bytesOf(afterMagic(W::lengthWithoutData(0x7FFFFFFF))), SDFNodePtr(new SDFNode())),
                 lang::ExceptionPtr);
    EXPECT_LE(parser->byteCapacity(), 64 * 1024);
    EXPECT_EQ(parser->charCapacity(), 16);

    const std::string longText(200000, 'x');
    const W writer({"k", longText, "s"});
    const SDFNodePtr root(new SDFNode());
    parser->parse(velmo::test::bytesOf(afterMagic(writer.bytes(W::node({{0, W::text(1)}})))), root);
    EXPECT_EQ(parser->byteCapacity(), 200000);
    EXPECT_EQ(parser->charCapacity(), 200000);
    EXPECT_EQ(root->getString(s("k"))->length(), 200000);
    // The buffers stay for the next stream; the table is its own.
    const SDFNodePtr again(new SDFNode());
    parser->parse(velmo::test::bytesOf(afterMagic(W({"k", "v"}).bytes(W::node({{0, W::text(1)}})))), again);
    EXPECT_EQ(parser->byteCapacity(), 200000);
    EXPECT_EQ(dump(again), "{k=\"v\"}");
}

// Nodes and vectors nest up to 256 levels below the root body.
TEST(CSDFParserTest, NestingLimit) {
    for (bool vectors : {false, true}) {
        const SDFNodePtr root(new SDFNode());
        read(afterMagic(W::nested(256, vectors)), root);
        ObjectPtr at = root->get(s("a"));
        int levels = 0;
        while (!at.isNull()) {
            ++levels;
            at = vectors ? (util::VectorPtr(at)->size() > 0 ? util::VectorPtr(at)->elementAt(0) : ObjectPtr())
                         : SDFNodeSimplePtr(at)->get(s("a"));
        }
        EXPECT_EQ(levels, 256);
    }
}

// Overlong numbers (leading zero groups) read as their values.
TEST(CSDFParserTest, OverlongNumbersAreLegal) {
    const W plain({"a", "b"});
    const Bytes overlong = afterMagic(W({"a", "b"}).minimumGroups(3).bytes(W::node({{0, W::list({W::text(1)})}})));
    EXPECT_EQ(overlong[0], 0x80);
    const SDFNodePtr root(new SDFNode());
    read(overlong, root);
    EXPECT_EQ(dump(root), "{a=[\"b\"]}");
}

// The binary root needs only the factory for nested nodes; one that makes none stops the read.
TEST(CSDFParserTest, FactoryWithoutNodes) {
    const SDFNodeBaseFactoryPtr none(com::kest::sdf::parser::SDFNodeBaseFactoryDefaultPtr(
        new com::kest::sdf::parser::SDFNodeBaseFactoryDefault()));
    const SDFNodePtr t = target();
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] {
                  CSDFParserPtr(new CSDFParser(none))
                      ->parse(velmo::test::bytesOf(afterMagic(W({"a"}).bytes(W::node({{0, W::node()}})))), t);
              }),
              "node factory created no node");
    EXPECT_EQ(dump(t), "{a={inner=\"y\"} keep=\"x\"}");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>(
                  [&] { CSDFParserPtr(new CSDFParser(none))->parse(velmo::test::bytesOf({0x00, 0x02, 0x00})); }),
              "node factory created no node");
    const SDFNodeSimplePtr made = CSDFParserPtr(new CSDFParser(sdfNodes()))->parse(velmo::test::bytesOf({0x00, 0x02, 0x00}));
    EXPECT_TRUE(SDFNode::classInfo()->isInstance(made));
}

// A stream that hands out one byte per read still gives whole strings.
TEST(CSDFParserTest, StreamsOfOneBytePerRead) {
    const std::string text(300, 'z');
    const Bytes bytes = afterMagic(W({"k", text}).bytes(W::node({{0, W::text(1)}, {1, W::list({W::text(0)})}})));
    std::vector<std::vector<std::uint8_t>> blocks;
    for (std::uint8_t b : bytes) blocks.push_back({b});
    const SDFNodePtr root(new SDFNode());
    CSDFParserPtr(new CSDFParser(sdfNodes()))->parse(io::InputStreamPtr(new velmo::test::ChunkedInputStream(blocks)), root);
    EXPECT_EQ(std::string(root->getString(s("k"))->toUTF8()), text);
    EXPECT_EQ(root->getVector(s(text.c_str()))->size(), 1);
}
