#include <gtest/gtest.h>

#include <string>

#include "LexerFixture.h"
#include "sdf/SDFNode.h"
#include "sdf/parser/SDFParser.h"
#include "sdf/parser/SDFParserSimple.h"
#include "support/SdfValues.h"
#include "support/Failures.h"
#include "support/SdfTrees.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Vector.h"

using namespace tolv::base::java;
using velmo::test::s;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::SDFNodeSimplePtr;
using com::kest::sdf::parser::LexerPtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;
using com::kest::sdf::parser::SDFParserSimple;
using lang::ObjectPtr;
using lang::String;
using lang::StringBuffer;
using lang::StringBufferPtr;
using lang::StringPtr;

namespace {

std::string str(const StringPtr& t) { return t.isNull() ? "<null>" : t->toUTF8(); }


std::string parseTime(const char* text, const SDFNodePtr& scope) {
    const LexerPtr lexer = velmo::test::lexerOver("");
    return str(SDFParserSimple::expandVariables(lexer, StringBufferPtr(new StringBuffer(s(text))), scope, scope));
}

std::string instantiation(const char* text, const SDFNodePtr& parameters) {
    return str(SDFParserSimple::expandVariables(LexerPtr(), StringBufferPtr(new StringBuffer(s(text))), SDFNodePtr(),
                                                parameters));
}

}  // namespace

// Both modes over the same texts: in scope x = "1" and p.q = "Q"; the parameters x = "2" and
// p.q = "P".
TEST(SDFParserSimpleVariablesTest, ExpansionTable) {
    const SDFNodePtr scope = velmo::test::parsedText("x = \"1\" p = { q = \"Q\" }");
    const SDFNodePtr parameters = velmo::test::parsedText("x = \"2\" p = { q = \"P\" }");
    struct Case {
        const char* text;
        const char* atParse;
        const char* atInstantiation;
    };
    const Case cases[] = {
        {"a${x}b", "a1b", "a2b"},
        {"a${u}b", "a${u}b", "ab"},
        {"${p.q}", "Q", "P"},
        {"${ x }", "${ x }", ""},
        {"${}", "${}", ""},
        {"C:\\d{x}", "C:d{x}", "C:d{x}"},
        {"C:\\dir", "C:dir", "C:dir"},
        {"\\${x}", "${x}", "${x}"},
        {"a\\", "a", "a"},
        {"\\\\", "\\", "\\"},
        // A malformed variable is copied as written; backslashes after it act as usual.
        {"${abc", "${abc", "${abc"},
        {"a$", "a$", "a$"},
        {"$x", "$x", "$x"},
        {"${", "${", "${"},
        {"x${x}${b", "x1${b", "x2${b"},
        {"${x}$", "1$", "2$"},
        {"$\\x${x}", "$x1", "$x2"},
        {"$${x}", "$1", "$2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseTime(c.text, scope), c.atParse) << c.text;
        EXPECT_EQ(instantiation(c.text, parameters), c.atInstantiation) << c.text;
    }
    // The results are interned.
    EXPECT_EQ(SDFParserSimple::substitute(s("a${x}b"), parameters).get(),
              SDFParserSimple::substitute(s("a${x}b"), parameters).get());
}

// At parse time only texts holding "{" are expanded; a reference's copy is expanded whole.
TEST(SDFParserSimpleVariablesTest, BackslashesAtParseTimeAndInstantiation) {
    const SDFNodePtr root = velmo::test::parsedText(
        "x = \"1\"\n"
        "a = \"C:\\dir\"\n"
        "b = \"C:\\d{x}\"\n"
        "c = \"\\${x}\"\n"
        "t = { d = \"C:\\dir\" e = \"${y}\" f = \"\\${x}\" }\n"
        "u = <t = { y = \"2\" x = \"3\" }>\n");
    EXPECT_EQ(str(root->getString(s("a"))), "C:\\dir");
    EXPECT_EQ(str(root->getString(s("b"))), "C:d{x}");
    EXPECT_EQ(str(root->getString(s("c"))), "${x}");
    EXPECT_EQ(str(root->getString(s("t.f"))), "${x}");
    EXPECT_EQ(str(root->getString(s("u.d"))), "C:dir");
    EXPECT_EQ(str(root->getString(s("u.e"))), "2");
    EXPECT_EQ(str(root->getString(s("u.f"))), "3");
    // Without parameters nothing is expanded.
    const SDFNodePtr plain = velmo::test::parsedText("t = { d = \"C:\\dir\" e = \"${y}\" } u = <t>");
    EXPECT_EQ(str(plain->getString(s("u.d"))), "C:\\dir");
    EXPECT_EQ(str(plain->getString(s("u.e"))), "${y}");
}

TEST(SDFParserSimpleVariablesTest, NonStringValues) {
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([] { velmo::test::parsedText("n = { k = \"v\" }\nv = \"${n}\""); }),
              "<string>:2: Variable n is no string value");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>(
                  [] { velmo::test::parsedText("t = { a = \"${n}\" }\nu = <t = { n = { k = \"v\" } }>"); }),
              "Variable >n< is no string value (k = \"v\"\n)");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>(
                  [] { velmo::test::parsedText("t = { a = \"${n}\" }\nu = <t = { n = [ \"v\" ] }>"); }),
              "Variable >n< is no string value ([v])");
}

// A value that holds "${" is inserted as it is, after one warning line on standard output.
TEST(SDFParserSimpleVariablesTest, NestedVariableWarning) {
    velmo::test::StdoutCapture out;
    const SDFNodePtr root = velmo::test::parsedText("y = \"${z}\" w = \"<${y}>\"");
    EXPECT_EQ(out.text(), "FATAL: nested variables not allowed: var_str=${z}, varName=y, var=${z}\n");
    EXPECT_EQ(str(root->getString(s("w"))), "<${z}>");
}

// Instantiation substitutes a copy; the referenced value stays as it was, and a text referenced
// without parameters is the very same object.
TEST(SDFParserSimpleVariablesTest, ReferencedValueUnchanged) {
    const SDFNodePtr root = velmo::test::parsedText(
        "t = { a = \"${x}\" l = [ \"${x}\" { b = \"${x}\" } ] }\n"
        "u = <t = { x = \"2\" }>\n"
        "s = \"${x}\"\n"
        "r = <s>\n"
        "q = <s = { x = \"3\" }>\n");
    EXPECT_EQ(velmo::test::dump(root->get(s("t"))), "{a=\"${x}\" l=[\"${x}\" {b=\"${x}\"}]}");
    EXPECT_EQ(velmo::test::dump(root->get(s("u"))), "{a=\"2\" l=[\"2\" {b=\"2\"}]}");
    EXPECT_EQ(root->get(s("r")).get(), root->get(s("s")).get());
    EXPECT_EQ(str(root->getString(s("q"))), "3");
    EXPECT_EQ(str(root->getString(s("s"))), "${x}");
    // The static services directly.
    const SDFNodePtr params = velmo::test::parsedText("x = \"9\"");
    const ObjectPtr copied = SDFParserSimple::instantiate(root->get(s("t")), params);
    EXPECT_EQ(velmo::test::dump(copied), "{a=\"9\" l=[\"9\" {b=\"9\"}]}");
    EXPECT_TRUE(SDFParserSimple::instantiate(lang::ObjectPtr(new lang::Object()), params).isNull());
    EXPECT_EQ(velmo::test::dump(SDFParserSimple::instantiate(root->get(s("t.l")), SDFNodePtr())),
              "[\"${x}\" {b=\"${x}\"}]");
    EXPECT_NE(SDFParserSimple::instantiate(root->get(s("t.l")), SDFNodePtr()).get(), root->get(s("t.l")).get());
}

TEST(SDFParserSimpleVariablesTest, VariableNameReader) {
    struct Case {
        const char* text;
        std::int32_t position;
        std::int32_t close;
        const char* name;
    };
    const Case cases[] = {
        {"a${bc}d", 1, 5, "bc"}, {"${}", 0, 2, ""}, {"${a.b c}", 0, 7, "a.b c"},
        {"${ab", 0, -1, "ab"},   {"a$", 1, -1, ""}, {"$x}", 0, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SDFParserSimple::readVariableName(LexerPtr(), StringBufferPtr(new StringBuffer(s(c.text))), c.position),
                  c.close)
            << c.text;
        EXPECT_EQ(str(SDFParserSimple::nameBuffer()->toString()), c.name) << c.text;
    }
}
