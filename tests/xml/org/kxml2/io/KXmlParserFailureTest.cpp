// Every failure text of the parser with its kind: the exception (an XmlPullParserException whose
// message is the text and the position), the error (the exception outside relaxed mode, a COMMENT
// "ERR: " + text under nextToken in relaxed mode), or a runtime exception.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/StreamDoubles.h"
#include "support/XmlTestInput.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/IndexOutOfBoundsException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace {

using namespace velmo::test;
using ::org::kxml2::io::KXmlParser;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParser;
using ::org::xmlpull::v1::XmlPullParserException;
using ::org::xmlpull::v1::XmlPullParserExceptionPtr;
namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;

struct Failure {
    std::string kind;  // "pull" (XmlPullParserException), "runtime", "none"
    std::string message;
};

Failure failureOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const XmlPullParserExceptionPtr& e) {
        return {"pull", XmlEventList::utf8(e->getMessage())};
    } catch (const lang::ExceptionPtr& e) {
        return {"runtime", XmlEventList::utf8(e->getMessage())};
    }
    return {"none", ""};
}

void readToEnd(const KXmlParserPtr& parser) {
    for (int i = 0; i < 100 && parser->next() != XmlPullParser::END_DOCUMENT; ++i) {
    }
}

struct ErrorCase {
    std::u16string text;
    bool namespaces;
    std::string message;
};

class ParseError : public ::testing::TestWithParam<ErrorCase> {};

// Strict: the exception with the position; relaxed: a COMMENT holding the pending error.
TEST_P(ParseError, IsAnExceptionOrACommentInRelaxedMode) {
    const ErrorCase& c = GetParam();
    const Failure strict = failureOf([&] { readToEnd(parserOverText(c.text, {.namespaces = c.namespaces})); });
    EXPECT_EQ(strict.kind, "pull");
    EXPECT_EQ(strict.message.substr(0, c.message.size() + 11), c.message + " (position:") << strict.message;

    const std::vector<std::string> relaxed =
        traceEvents(parserOverText(c.text, {.relaxed = true, .namespaces = c.namespaces}), true);
    EXPECT_NE(std::find(relaxed.begin(), relaxed.end(), "COMMENT ERR: " + c.message), relaxed.end())
        << ::testing::PrintToString(relaxed);
    EXPECT_EQ(relaxed.back(), "END_DOCUMENT") << ::testing::PrintToString(relaxed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseError,
    ::testing::Values(ErrorCase{u"<r></r x>", false, "expected: '>' actual: 'x'"},
                      ErrorCase{u"<1/>", false, "name expected"},
                      ErrorCase{u"<r a='1'", false, "Unexpected EOF"},
                      ErrorCase{u"<r><!-- x", false, "Unexpected EOF"},
                      ErrorCase{u"<r><?pi x", false, "Unexpected EOF"},
                      ErrorCase{u"<r><![CDATA[x", false, "Unexpected EOF"},
                      ErrorCase{u"<!DOCTYPE r [<!ELEMENT r ANY>", false, "Unexpected EOF"},
                      ErrorCase{u"<r b></r>", false, "Attr.value missing f. b"},
                      ErrorCase{u"<r b=c></r>", false, "attr value delimiter missing!"},
                      ErrorCase{u"<r>]]></r>", false, "Illegal: ]]>"},
                      ErrorCase{u"<r a=']]>'/>", false, "Illegal: ]]>"},
                      ErrorCase{u"<r>&a b;</r>", false, "unterminated entity ref"},
                      // No char above U+10FFFF, and a surrogate is half a char.
                      ErrorCase{u"<r>&#x110000;</r>", false, "illegal character reference: &#x110000;"},
                      ErrorCase{u"<r>&#1114112;</r>", false, "illegal character reference: &#1114112;"},
                      ErrorCase{u"<r a='&#xD800;'/>", false, "illegal character reference: &#xD800;"},
                      ErrorCase{u"<r>&#57343;</r>", false, "illegal character reference: &#57343;"},
                      ErrorCase{u"<r>&#-1;</r>", false, "illegal character reference: &#-1;"},
                      ErrorCase{u"</r>", false, "element stack empty"},
                      ErrorCase{u"<r></s>", false, "expected: /r read: s"},
                      ErrorCase{u"<r/><?xml version='1.0'?>", false, "PI must not start with xml"},
                      ErrorCase{u"\n<?xml version='1.0'?><r/>", false, "PI must not start with xml"},
                      ErrorCase{u"<?xml encoding='UTF-8'?><r/>", false, "version expected"},
                      ErrorCase{u"<?xml version='1.0' standalone='maybe'?><r/>", false,
                                "illegal standalone value: maybe"},
                      ErrorCase{u"<?xml version='1.0' other='x'?><r/>", false, "illegal xmldecl"},
                      ErrorCase{u"<?xml version='1.0' standalone='no' encoding='UTF-8'?><r/>", false,
                                "illegal xmldecl"},
                      ErrorCase{u"<r><!-- x ---></r>", false, "illegal comment delimiter: --->"},
                      ErrorCase{u"<r xmlns:p=''/>", true, "illegal empty namespace"},
                      ErrorCase{u"<:r/>", true, "illegal tag name: :r"},
                      ErrorCase{u"<p:r/>", true, "undefined prefix: p"}));

TEST(KXmlParserFailures, RelaxedModeKeepsOnlyTheFirstPendingError) {
    EXPECT_EQ(traceEvents(parserOverText(u"<r b c=d>&x;</r>", {.relaxed = true}), true),
              (std::vector<std::string>{"START_TAG r", "COMMENT ERR: Attr.value missing f. b", "ENTITY_REF null",
                                        "END_TAG r", "END_DOCUMENT"}));
}

// Token mode reports an undefined entity as an unresolved ENTITY_REF, so the error shows under
// next, where the pending error's text joins the text that follows.
TEST(KXmlParserFailures, UnresolvedEntity) {
    const Failure strict = failureOf([] { readToEnd(parserOverText(u"<r>&foo;x</r>")); });
    EXPECT_EQ(strict.kind, "pull");
    EXPECT_EQ(strict.message.substr(0, 28), "unresolved: &foo; (position:");
    EXPECT_EQ(traceEvents(parserOverText(u"<r>&foo;x</r>", {.relaxed = true}), false),
              (std::vector<std::string>{"START_TAG r", "TEXT ERR: unresolved: &foo;x", "END_TAG r", "END_DOCUMENT"}));
    EXPECT_EQ(traceEvents(parserOverText(u"<r>&foo;x</r>", {.relaxed = true}), true),
              (std::vector<std::string>{"START_TAG r", "ENTITY_REF null", "TEXT x", "END_TAG r", "END_DOCUMENT"}));
}

TEST(KXmlParserFailures, ElementStackEmptyIsACommentInRelaxedMode) {
    EXPECT_EQ(traceEvents(parserOverText(u"<a/></b>x", {.relaxed = true}), true),
              (std::vector<std::string>{"START_TAG a", "END_TAG a", "COMMENT ", "COMMENT ERR: element stack empty",
                                        "TEXT x", "END_DOCUMENT"}));
}

TEST(KXmlParserFailures, UnmatchedEndTagIsACommentInRelaxedMode) {
    EXPECT_EQ(traceEvents(parserOverText(u"<a></z></a>", {.relaxed = true}), false),
              (std::vector<std::string>{"START_TAG a", "END_TAG a", "END_DOCUMENT"}));
    EXPECT_EQ(traceEvents(parserOverText(u"<a></z></a>", {.relaxed = true}), true),
              (std::vector<std::string>{"START_TAG a", "COMMENT ", "COMMENT ERR: expected: /a read: z", "END_TAG a",
                                        "END_DOCUMENT"}));
}

// The failed end tag leaves the event END_TAG; the next step must not close an element that is
// not there.
TEST(KXmlParserFailures, NextAfterAFailedEndTagAtDepthZero) {
    KXmlParserPtr parser = parserOverText(u"</a><b/>");
    EXPECT_EQ(failureOf([&] { parser->next(); }).message.substr(0, 19), "element stack empty");
    EXPECT_EQ(parser->getEventType(), XmlPullParser::END_TAG);
    EXPECT_EQ(traceEvents(parser, false), (std::vector<std::string>{"START_TAG b", "END_TAG b", "END_DOCUMENT"}));
    EXPECT_EQ(parser->getDepth(), 0);
}

TEST(KXmlParserFailures, OperationFailures) {
    auto onEvent = [](const char16_t* text, int events) {
        KXmlParserPtr parser = parserOverText(text);
        for (int i = 0; i < events; ++i) parser->next();
        return parser;
    };
    const struct {
        const char* what;
        std::function<void()> call;
        Failure expected;
        bool positioned;
    } cases[] = {
        {"no input", [] { KXmlParserPtr(new KXmlParser())->next(); }, {"pull", "No Input specified"}, true},
        {"no input, tokens", [] { KXmlParserPtr(new KXmlParser())->nextToken(); }, {"pull", "No Input specified"}, true},
        {"released input", [&] {
             KXmlParserPtr p = onEvent(u"<r/>", 1);
             p->setInput(jio::ReaderPtr());
             p->next();
         },
         {"pull", "No Input specified"}, true},
        {"whitespace test on a tag", [&] { onEvent(u"<r/>", 1)->isWhitespace(); }, {"pull", "Wrong event type"}, true},
        {"whitespace test at the start", [&] { onEvent(u"<r/>", 0)->isWhitespace(); }, {"pull", "Wrong event type"}, true},
        {"empty test on text", [&] { onEvent(u"<r>x</r>", 2)->isEmptyElementTag(); }, {"pull", "Wrong event type"}, true},
        {"nextText off a start tag", [&] { onEvent(u"<r/>", 0)->nextText(); },
         {"pull", "precondition: XmlPullParser.START_TAG"}, true},
        {"nextText over an element", [&] { onEvent(u"<r><e/></r>", 1)->nextText(); },
         {"pull", "XmlPullParser.END_TAG expected"}, true},
        {"nextTag on text", [&] { onEvent(u"<r>x</r>", 1)->nextTag(); }, {"pull", "unexpected type"}, true},
        {"require a name", [&] { onEvent(u"<r/>", 1)->require(XmlPullParser::START_TAG, jstr(u""), jstr(u"s")); },
         {"pull", "expected: START_TAG {}s"}, true},
        {"require a type", [&] { onEvent(u"<r/>", 1)->require(XmlPullParser::END_TAG, jstr(u"n"), jstr(u"r")); },
         {"pull", "expected: END_TAG {n}r"}, true},
        {"unknown feature", [&] { onEvent(u"<r/>", 0)->setFeature(jstr(u"f"), true); },
         {"pull", "unsupported feature: f"}, true},
        {"unknown property", [&] { onEvent(u"<r/>", 0)->setProperty(jstr(u"p"), lang::ObjectPtr()); },
         {"pull", "unsupported property: p"}, false},
        {"entity before input", [] { KXmlParserPtr(new KXmlParser())->defineEntityReplacementText(jstr(u"e"), jstr(u"x")); },
         {"runtime", "entity replacement text must be defined after setInput!"}, false},
        {"truncated document", [&] { KXmlParserPtr p = onEvent(u"<r><s>x", 2); p->next(); p->next(); },
         {"pull", "Unexpected EOF"}, true},
    };
    for (const auto& c : cases) {
        const Failure got = failureOf(c.call);
        EXPECT_EQ(got.kind, c.expected.kind) << c.what;
        const std::string wanted = c.positioned ? c.expected.message + " (position:" : c.expected.message;
        EXPECT_EQ(got.message.substr(0, wanted.size()), wanted) << c.what;
        if (!c.positioned) {
            EXPECT_EQ(got.message, c.expected.message) << c.what;
        }
    }
}

TEST(KXmlParserFailures, InvalidStreamCarriesTheCause) {
    KXmlParserPtr parser(new KXmlParser());
    XmlPullParserExceptionPtr caught;
    try {
        parser->setInput(jio::InputStreamPtr(new ScriptedInputStream({'<', 'r'}, 1)), lang::StringPtr());
    } catch (const XmlPullParserExceptionPtr& e) {
        caught = e;
    }
    ASSERT_FALSE(caught.isNull());
    const std::string cause = "tolv.base.java.io.IOException: scripted failure";
    EXPECT_EQ(XmlEventList::utf8(caught->getMessage()),
              "Invalid stream or encoding: " + cause + " (position:START_DOCUMENT null@0:0) caused by: " + cause);
    ASSERT_FALSE(caught->getDetail().isNull());
    EXPECT_EQ(XmlEventList::utf8(caught->getDetail()->getMessage()), "scripted failure");
}

TEST(KXmlParserFailures, NullStreamIsAnIllegalArgument) {
    KXmlParserPtr parser(new KXmlParser());
    EXPECT_THROW(parser->setInput(jio::InputStreamPtr(), lang::StringPtr()), lang::IllegalArgumentExceptionPtr);
}

TEST(KXmlParserFailures, AttributeNameFailuresAreRuntimeExceptionsOutsideRelaxedMode) {
    const struct {
        std::u16string text;
        std::string message;
    } cases[] = {
        {u"<r :b='1'/>", "illegal attribute name: :b at org.kxml2.io.KXmlParser@"},
        {u"<r q:b='1'/>", "Undefined Prefix: q in org.kxml2.io.KXmlParser@"},
    };
    for (const auto& c : cases) {
        KXmlParserPtr parser = parserOverText(c.text, {.namespaces = true});
        const Failure got = failureOf([&] { parser->next(); });
        EXPECT_EQ(got.kind, "runtime");
        EXPECT_EQ(got.message.substr(0, c.message.size()), c.message);
        // The parser's own object text: the class name and the identity hash.
        EXPECT_EQ(got.message.substr(c.message.size() - 24), XmlEventList::utf8(parser->Object::toString()));

        const std::vector<std::string> relaxed =
            traceEvents(parserOverText(c.text, {.relaxed = true, .namespaces = true}), false);
        EXPECT_EQ(relaxed, (std::vector<std::string>{"START_TAG r", "END_TAG r", "END_DOCUMENT"}));
    }
}

TEST(KXmlParserFailures, LongMessageIsCutAfterOneHundredChars) {
    std::u16string feature(150, u'f');
    for (std::size_t i = 0; i < feature.size(); ++i) feature[i] = static_cast<char16_t>(u'a' + i % 26);
    KXmlParserPtr parser(new KXmlParser());
    const Failure got = failureOf([&] { parser->setFeature(jstr(feature.c_str()), true); });
    const std::string full = "unsupported feature: " + XmlEventList::utf8(jstr(feature.c_str()));
    EXPECT_EQ(got.message, full.substr(0, 100) + "\n (position:START_DOCUMENT null@0:0) ");
}

TEST(KXmlParserFailures, IndexesOutsideTheContract) {
    KXmlParserPtr parser = parserOverText(u"<r xmlns:p='u' a='1'><s/></r>", {.namespaces = true});
    parser->next();
    const std::function<void()> calls[] = {
        [&] { parser->getAttributeName(1); },      [&] { parser->getAttributeName(-1); },
        [&] { parser->getAttributeValue(1); },     [&] { parser->getAttributeValue(-1); },
        [&] { parser->getAttributeNamespace(1); }, [&] { parser->getAttributeNamespace(-1); },
        [&] { parser->getAttributePrefix(1); },    [&] { parser->getAttributePrefix(-1); },
        [&] { parser->getNamespaceCount(2); },     [&] { parser->getNamespaceCount(-1); },
        [&] { parser->getNamespacePrefix(1); },    [&] { parser->getNamespacePrefix(-1); },
        [&] { parser->getNamespaceUri(1); },       [&] { parser->getNamespaceUri(-1); },
        [&] { parser->getTextCharacters(lang::IntArrayPtr(new lang::IntArray(1))); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_THROW(calls[i](), lang::IndexOutOfBoundsExceptionPtr) << "call " << i;
    }
    EXPECT_THROW(parser->getTextCharacters(lang::IntArrayPtr()), lang::NullPointerExceptionPtr);
    // Inside the contract.
    EXPECT_EQ(XmlEventList::utf8(parser->getAttributeName(0)), "a");
    EXPECT_EQ(parser->getNamespaceCount(1), 1);
    EXPECT_EQ(XmlEventList::utf8(parser->getNamespaceUri(0)), "u");

    KXmlParserPtr before(new KXmlParser());
    EXPECT_THROW(before->getAttributeName(0), lang::IndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(before->getNamespaceCount(1), lang::IndexOutOfBoundsExceptionPtr);
    EXPECT_EQ(before->getNamespaceCount(0), 0);
}

}  // namespace
