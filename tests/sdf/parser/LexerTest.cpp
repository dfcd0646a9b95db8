#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/Debug.h"
#include "LexerFixture.h"
#include "sdf/SDFNode.h"
#include "sdf/parser/Lexer.h"
#include "sdf/parser/Token.h"
#include "support/SdfValues.h"
#include "support/CapturingLogWriter.h"
#include "support/Failures.h"
#include "support/MemoryStreamFactory.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using velmo::test::s;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::input::StreamFactoryPtr;
using com::kest::sdf::parser::Lexer;
using com::kest::sdf::parser::LexerPtr;
using com::kest::sdf::parser::Token;
using com::kest::sdf::parser::TokenPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::lexerOver;
using velmo::test::MemoryStreamFactory;
using velmo::test::MemoryStreamFactoryPtr;
using velmo::test::tokensOf;
using Tokens = std::vector<std::string>;

namespace {


StreamFactoryPtr asFactory(const MemoryStreamFactoryPtr& f) { return StreamFactoryPtr(f); }

// x = "1", y = "2", e = "", n = { k = "v" }.
SDFNodePtr scope() {
    const SDFNodePtr root(new SDFNode());
    root->put(s("x"), s("1"));
    root->put(s("y"), s("2"));
    root->put(s("e"), s(""));
    root->put(s("n.k"), s("v"));
    return root;
}

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

}  // namespace

TEST(LexerTest, TokenTable) {
    struct Case {
        const char* text;
        Tokens tokens;
    };
    const Case cases[] = {
        {"a.b 1x *.color !x x|y x.", {"NAME a.b", "NAME 1x", "NAME *.color", "NAME !x", "NAME x|y", "NAME x."}},
        {".a", {"CHAR .", "NAME a"}},
        {"a-b", {"NAME a", "CHAR -", "NAME b"}},
        {"= ~ { } [ ] ,", {"CHAR =", "CHAR ~", "CHAR {", "CHAR }", "CHAR [", "CHAR ]", "CHAR ,"}},
        {"< a", {"REF_OPEN ", "NAME a"}},
        {"<t.x>a>", {"REF_OPEN t.x", "REF_CLOSE", "NAME a", "REF_CLOSE"}},
        {"<\"x\">", {"REF_OPEN ", "STRING x", "REF_CLOSE"}},
        {"\"a' 'b\"", {"STRING a", "STRING b"}},
        {"\"x'y", {"STRING x", "NAME y"}},
        {"\"a#b\" a#c\nb", {"STRING a#b", "NAME a", "NAME b"}},
        {"\"two\nlines\"", {"STRING two\nlines"}},
        {"\t\r\n a", {"NAME a"}},
        {"\xC3\xA9 \xC3\xBF \xC4\x80", {"CHAR \xC3\xA9", "CHAR \xC3\xBF", "CHAR \xC4\x80"}},
        {"\xEF\xBB\xBF" "a", {"CHAR \xEF\xBB\xBF", "NAME a"}},
        {"\"a\xFF" "b\"", {"STRING a\xEF\xBF\xBD" "b"}},
        {"$foo bar$ x", {"INSTRUCTION foo bar", "NAME x"}},
        {"\"open", {"error: r:1: Unexpected EOF when reading value"}},
        {"a\n$open", {"NAME a", "error: r:2: Unexpected EOF when reading control instruction"}},
        {"$$", {"error: r:1: Malformed instruction ''"}},
        {"$  $", {"error: r:1: Malformed instruction '  '"}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;
}

// Names, strings and instruction texts hold 8191 units; the 8192nd is refused without position.
TEST(LexerTest, TextLimit) {
    const std::string fits = repeated('a', 8191);
    const std::string over = repeated('a', 8192);
    const std::string refused = "error: size of identifier exceeded (8192)";
    EXPECT_EQ(tokensOf(fits), Tokens{"NAME " + fits});
    EXPECT_EQ(tokensOf(over), Tokens{refused});
    EXPECT_EQ(tokensOf("\"" + fits + "\""), Tokens{"STRING " + fits});
    EXPECT_EQ(tokensOf("\"" + over + "\""), Tokens{refused});
    EXPECT_EQ(tokensOf("$" + fits + "$"), Tokens{"INSTRUCTION " + fits});
    EXPECT_EQ(tokensOf("$" + over + "$"), Tokens{refused});
    EXPECT_EQ(tokensOf("<" + over), Tokens{refused});
}

// The line after each token: $line sets it, line feeds in strings and comments count, those
// between two "$" do not, and the counter wraps as a 32-bit int.
TEST(LexerTest, LineNumbers) {
    struct Case {
        const char* text;
        std::vector<std::int32_t> lines;
    };
    const Case cases[] = {
        {"a\n$line 10$ b\nc", {1, 10, 11}},
        {"\"x\ny\" z\n", {2, 2}},
        {"# comment\nz", {2}},
        {"$foo\nbar$ z", {1, 1}},
        {"$line 2147483647$\nz", {-2147483648}},
        {"$line -3$ a\nb", {-3, -2}},
    };
    for (const Case& c : cases) {
        const LexerPtr lexer = lexerOver(c.text);
        const TokenPtr token(new Token());
        std::vector<std::int32_t> lines;
        while (lexer->nextToken(token, SDFNodePtr(), SDFNodePtr())) lines.push_back(lexer->getLine());
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    EXPECT_EQ(tokensOf("$line 10$ \"open"), Tokens{"error: r:10: Unexpected EOF when reading value"});
    EXPECT_EQ(tokensOf("$line 10$\n\"open"), Tokens{"error: r:11: Unexpected EOF when reading value"});
    EXPECT_EQ(tokensOf("$resource other.sdf$ \"open"), Tokens{"error: other.sdf:1: Unexpected EOF when reading value"});
}

TEST(LexerTest, InstructionErrors) {
    const MemoryStreamFactoryPtr factory(new MemoryStreamFactory());
    struct Case {
        const char* text;
        bool withFactory;
        const char* error;
    };
    const Case cases[] = {
        {"$include a$", false, "error: r:1: include instruction not usable without stream factory"},
        {"\n$include$", true, "error: r:2: Malformed instruction 'include'"},
        {"$include missing$", true, "error: r:1: resource missing not found"},
        {"$resource$", false, "error: r:1: Malformed instruction 'resource'"},
        {"$line$", false, "error: r:1: Malformed instruction 'line'"},
        {"$line x$", false, "error: r:1: Malformed instruction 'line x'"},
        {"$line 99999999999$", false, "error: r:1: Malformed instruction 'line 99999999999'"},
        {"$if$", false, "error: r:1: Malformed if-test ()"},
        {"$if x$", false, "error: r:1: Malformed if-test ( x)"},
        {"$ifdef$", false, "error: r:1: Malformed instruction 'ifdef'"},
        {"$ifndef$", false, "error: r:1: Malformed instruction 'ifndef'"},
        {"$ifexists$", false, "error: r:1: Malformed instruction 'ifexists'"},
        {"$ifnexists$", false, "error: r:1: Malformed instruction 'ifnexists'"},
        {"$else$", false, "error: r:1: else without preceeding if"},
        {"$endif$", false, "error: r:1: endif without preceeding if"},
        {"$print$", false, "error: r:1: Malformed instruction 'print'"},
        {"$if n = \"1\"$", false, "error: r:1: Value in 'n\" is not a string value"},
        {"$if \"1\" != n.k.z$ $if x != n$", false, "error: r:1: Value in 'n\" is not a string value"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokensOf(c.text, scope(), c.withFactory ? asFactory(factory) : StreamFactoryPtr()), Tokens{c.error})
            << c.text;
    }
}

// Conditional sections; "A" stands where the test holds, "B" where it does not.
TEST(LexerTest, Conditions) {
    struct Case {
        const char* test;
        const char* taken;
    };
    const Case cases[] = {
        {"if x = \"1\"", "A"},
        {"if x = \"2\"", "B"},
        {"if x != \"1\"", "B"},
        {"if x=\"1\"", "A"},
        {"if \"1\" = x", "A"},
        {"if u = \"1\"", "B"},
        {"if u != \"1\"", "A"},
        {"if u = w", "A"},
        {"if x = y", "B"},
        {"if x == \"1\"", "B"},
        {"if x = \"1\" extra", "B"},
        {"if \"\" = e", "A"},
        {"if \" = x", "B"},
        {"if \" = u", "A"},
        {"if n.k = \"v\"", "A"},
        {"ifdef x", "A"},
        {"ifdef n", "A"},
        {"ifdef n.k", "A"},
        {"ifdef u", "B"},
        {"ifndef u", "A"},
        {"ifndef x", "B"},
        {"ifdef x extra words", "A"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("$") + c.test + "$ A $else$ B $endif$";
        EXPECT_EQ(tokensOf(text, scope()), Tokens{std::string("NAME ") + c.taken}) << c.test;
    }
    struct Sequence {
        const char* text;
        Tokens tokens;
    };
    const Sequence sequences[] = {
        // Inside a skipped section both branches of an inner one are skipped.
        {"$ifdef u$ $ifdef x$ A $else$ B $endif$ $else$ C $endif$", {"NAME C"}},
        {"$ifdef u$ P $ifndef x$ A $else$ B $endif$ Q $endif$ R", {"NAME R"}},
        // A second $else$ flips again.
        {"$ifdef x$ A $else$ B $else$ C $endif$", {"NAME A", "NAME C"}},
        // An open section stays in force to the end.
        {"A $ifdef u$ B C", {"NAME A"}},
        // Unknown instructions come out also while skipping.
        {"$ifdef u$ $foo bar$ $endif$", {"INSTRUCTION foo bar"}},
        // Quoted text in a skipped section shields neither "#" nor "$".
        {"$ifdef u$ \"# x\" $endif$ Z", {}},
        {"$ifdef u$ \"#x\n\" $endif$ Z", {"NAME Z"}},
        {"$ifdef u$ \"$endif$\" Z", {"error: r:1: Unexpected EOF when reading value"}},
        // $line and $resource act while skipping.
        {"$ifdef u$ $line 7$ $resource q$ $endif$ \"open", {"error: q:7: Unexpected EOF when reading value"}},
    };
    for (const Sequence& c : sequences) EXPECT_EQ(tokensOf(c.text, scope()), c.tokens) << c.text;
}

// Existence tests ask the factory; without one, or when it throws, the answer is no. Each answer
// is logged at info level.
TEST(LexerTest, ExistenceTests) {
    const auto log = velmo::test::CapturingLogWriter::install();
    const MemoryStreamFactoryPtr factory(new MemoryStreamFactory());
    factory->add("there", "x").failOn("bad");
    const std::string body = "$ A $else$ B $endif$";
    EXPECT_EQ(tokensOf("$ifexists there" + body, scope(), asFactory(factory)), Tokens{"NAME A"});
    EXPECT_EQ(tokensOf("$ifexists none" + body, scope(), asFactory(factory)), Tokens{"NAME B"});
    EXPECT_EQ(tokensOf("$ifnexists none" + body, scope(), asFactory(factory)), Tokens{"NAME A"});
    EXPECT_EQ(tokensOf("$ifexists bad" + body, scope(), asFactory(factory)), Tokens{"NAME B"});
    EXPECT_EQ(tokensOf("$ifexists there" + body, scope()), Tokens{"NAME B"});
    EXPECT_EQ(tokensOf("$ifnexists there" + body, scope()), Tokens{"NAME A"});
    EXPECT_EQ(log->messages(), (Tokens{"check existence of 'there': yes", "check existence of 'none': no",
                                       "check existence of 'none': no", "check existence of 'bad': no",
                                       "check existence of 'there': no", "check existence of 'there': no"}));
    com::kest::debug::Debug::infoEnabled = false;
    EXPECT_EQ(tokensOf("$ifexists there" + body, scope(), asFactory(factory)), Tokens{"NAME A"});
    com::kest::debug::Debug::infoEnabled = true;
    EXPECT_EQ(log->messages().size(), 6u);
    // Inside a skipped section nothing is asked.
    EXPECT_EQ(tokensOf("$ifdef u$ $ifexists there$ $endif$ $endif$ Z", scope(), asFactory(factory)), Tokens{"NAME Z"});
    EXPECT_EQ(factory->opens("there"), 2);
}

TEST(LexerTest, Includes) {
    const MemoryStreamFactoryPtr factory(new MemoryStreamFactory());
    factory->add("inc", "x")
        .add("half", "ab")
        .add("open", "\"open")
        .add("cond", "$ifdef u$")
        .add("lines", "a\nb\n")
        .add("main", "m $include main$")
        .failOn("bad");
    struct Case {
        const char* text;
        Tokens tokens;
    };
    const Case cases[] = {
        {"a $include inc$ b $include inc$ c", {"NAME a", "NAME x", "NAME b", "NAME c"}},
        {"$include half$cd", {"NAME abcd"}},
        {"$include open$ close\" z", {"STRING open close", "NAME z"}},
        {"$include cond$ A $endif$ B", {"NAME B"}},
        {"$include bad$", {"error: cannot open bad"}},
        {"$include none$", {"error: r:1: resource none not found"}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokensOf(c.text, scope(), asFactory(factory)), c.tokens) << c.text;
    EXPECT_EQ(factory->opens("inc"), 1);

    // A resource that includes itself is read twice: as the main input and once by its include.
    const LexerPtr self = lexerOver("m $include main$", asFactory(factory), "main");
    EXPECT_EQ(tokensOf(self), (Tokens{"NAME m", "NAME m"}));
    EXPECT_EQ(factory->opens("main"), 1);

    // Each input keeps its own name and line counter.
    const LexerPtr lexer = lexerOver("$include lines$ c\nd", asFactory(factory));
    const TokenPtr token(new Token());
    std::vector<std::string> positions;
    while (lexer->nextToken(token, SDFNodePtr(), SDFNodePtr())) {
        positions.push_back(std::string(lexer->getResourceName()->toUTF8()) + ":" + std::to_string(lexer->getLine()));
    }
    EXPECT_EQ(positions, (Tokens{"lines:1", "lines:2", "r:1", "r:2"}));
}

// An include in a skipped section does nothing: it neither opens the resource nor blocks the same
// include elsewhere.
TEST(LexerTest, IncludeInSkippedSection) {
    const MemoryStreamFactoryPtr missing(new MemoryStreamFactory());
    EXPECT_EQ(tokensOf("$ifexists x$ $include x$ $endif$ A", scope(), asFactory(missing)), Tokens{"NAME A"});
    EXPECT_EQ(missing->opens("x"), 1);

    const MemoryStreamFactoryPtr present(new MemoryStreamFactory());
    present->add("x", "X");
    EXPECT_EQ(tokensOf("$ifnexists x$ $include x$ $else$ $include x$ $endif$", scope(), asFactory(present)),
              Tokens{"NAME X"});
    EXPECT_EQ(present->opens("x"), 2);
    EXPECT_EQ(tokensOf("$ifdef u$ $include$ $endif$", scope(), asFactory(present)),
              Tokens{"error: r:1: Malformed instruction 'include'"});
}

// Includes nest at most 256 deep: a chain of resources each including the next ends there.
TEST(LexerTest, IncludeDepthIsBounded) {
    const MemoryStreamFactoryPtr factory(new MemoryStreamFactory());
    for (int i = 0; i < 300; ++i) factory->add("r" + std::to_string(i), "$include r" + std::to_string(i + 1) + "$");
    factory->add("r300", "end");
    EXPECT_EQ(tokensOf("$include r0$", scope(), asFactory(factory)), Tokens{"error: r255:1: nesting too deep"});
    const MemoryStreamFactoryPtr shallow(new MemoryStreamFactory());
    for (int i = 0; i < 255; ++i) shallow->add("r" + std::to_string(i), "$include r" + std::to_string(i + 1) + "$");
    shallow->add("r255", "end");
    EXPECT_EQ(tokensOf("$include r0$", scope(), asFactory(shallow)), Tokens{"NAME end"});
}

// $print writes a value's text form on standard output, whatever the log settings; its frame
// lines and quoted texts go to the log at info level.
TEST(LexerTest, Print) {
    const auto log = velmo::test::CapturingLogWriter::install();
    const SDFNodePtr root = scope();
    struct Case {
        const char* text;
        const char* printed;
        Tokens logged;
    };
    const Case cases[] = {
        {"$print n$", "k = \"v\"\n", {"**** printing node n ****", "**** end of node n ****"}},
        {"$print x$", "1", {"**** printing node x ****", "**** end of node x ****"}},
        {"$print missing$", "", {"**** printing node missing ****", "<node not found>", "**** end of node missing ****"}},
        {"$print \"hello world\" x$", "", {"hello world"}},
        {"$print \"lone$", "", {""}},
        {"$ifdef u$ $print x$ $endif$", "1", {"**** printing node x ****", "**** end of node x ****"}},
    };
    std::size_t seen = 0;
    for (const Case& c : cases) {
        velmo::test::StdoutCapture out;
        EXPECT_EQ(tokensOf(c.text, root), Tokens{}) << c.text;
        EXPECT_EQ(out.text(), c.printed) << c.text;
        const Tokens all = log->messages();
        EXPECT_EQ(Tokens(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end()), c.logged) << c.text;
        seen = all.size();
    }
    com::kest::debug::Debug::infoEnabled = false;
    velmo::test::StdoutCapture out;
    EXPECT_EQ(tokensOf("$print x$", root), Tokens{});
    EXPECT_EQ(out.text(), "1");
    com::kest::debug::Debug::infoEnabled = true;
    EXPECT_EQ(log->messages().size(), seen);
}

TEST(LexerTest, OneTokenCanBeGivenBack) {
    const LexerPtr lexer = lexerOver("a b");
    const TokenPtr token(new Token());
    ASSERT_TRUE(lexer->nextToken(token, SDFNodePtr(), SDFNodePtr()));
    lexer->unreadToken(token);
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { lexer->unreadToken(token); }),
              "multiple unreads not supported");
    EXPECT_EQ(tokensOf(lexer), (Tokens{"NAME a", "NAME b"}));
}

TEST(LexerTest, NameTest) {
    struct Case {
        const char* text;
        bool name;
    };
    const Case cases[] = {{"", true},     {"a.b", true},  {"1a", true},          {"*x|?!", true}, {"a.", true},
                          {".a", false},  {"a-b", false}, {"a b", false},        {"\xC3\xA9", false},
                          {"x\xC3\xA9", false}};
    for (const Case& c : cases) EXPECT_EQ(Lexer::isName(s(c.text)), c.name) << c.text;
}

TEST(LexerTest, TokenTextForms) {
    const TokenPtr token(new Token());
    EXPECT_EQ(std::string(token->toString()->toUTF8()), "type=0   str=");
    EXPECT_EQ(token->ch, u' ');
    const TokenPtr other(new Token());
    other->type = Token::STRING;
    other->text->append(s("abc"));
    token->set(other);
    other->text->setLength(0);
    EXPECT_EQ(std::string(token->toString()->toUTF8()), "type=3   str=abc");
    EXPECT_EQ(std::string(token->getText()->toUTF8()), "abc");
    const LexerPtr lexer = lexerOver("");
    EXPECT_EQ(std::string(lexer->parseException(s("boom"))->getMessage()->toUTF8()), "r:1: boom");
}
