// The parser's documented edge cases. Expected events follow from the parsing rules by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/XmlTestInput.h"
#include "tolv/base/java/lang/NumberFormatException.h"

namespace {

using namespace velmo::test;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParser;
namespace lang = ::tolv::base::java::lang;
using Lines = std::vector<std::string>;

struct TraceCase {
    const char* what;
    std::u16string text;
    bool relaxed;
    bool tokens;
    Lines expected;
};

class EdgeCaseTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(EdgeCaseTrace, GivesTheEvents) {
    const TraceCase& c = GetParam();
    EXPECT_EQ(traceEvents(parserOverText(c.text, {.relaxed = c.relaxed}), c.tokens), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeCaseTrace,
    ::testing::Values(
        TraceCase{"one empty element", u"<a/>", false, false, {"START_TAG a", "END_TAG a", "END_DOCUMENT"}},
        TraceCase{"text joined around an entity and a comment", u"<r>x&amp;y<!--c-->z</r>", false, false,
                  {"START_TAG r", "TEXT x&yz", "END_TAG r", "END_DOCUMENT"}},
        TraceCase{"the same as tokens", u"<r>x&amp;y<!--c-->z</r>", false, true,
                  {"START_TAG r", "TEXT x", "ENTITY_REF &", "TEXT y", "COMMENT c", "TEXT z", "END_TAG r",
                   "END_DOCUMENT"}},
        TraceCase{"nothing before the root", u" \n<!--c--> <?pi d?>\n<r/> ", false, false,
                  {"START_TAG r", "END_TAG r", "END_DOCUMENT"}},
        TraceCase{"prolog as tokens", u" <!--c--><?pi d?><r/>", false, true,
                  {"IGNORABLE_WHITESPACE  ", "COMMENT c", "PROCESSING_INSTRUCTION pi d", "START_TAG r", "END_TAG r",
                   "END_DOCUMENT"}},
        TraceCase{"CR LF and a lone CR", u"<r>1\r\n2\r3</r>", false, false,
                  {"START_TAG r", "TEXT 1\n2\n3", "END_TAG r", "END_DOCUMENT"}},
        TraceCase{"hex and decimal references", u"<r>&#x41;&#65;&#x1F600;</r>", false, false,
                  {"START_TAG r", "TEXT AA\xF0\x9F\x98\x80", "END_TAG r", "END_DOCUMENT"}},
        TraceCase{"attribute without '=' fails", u"<r b></r>", false, false, {"! Attr.value missing f. b"}},
        TraceCase{"attribute without '=' relaxed", u"<r b></r>", true, false,
                  {"START_TAG r", "END_TAG r", "END_DOCUMENT"}},
        TraceCase{"attribute without '=' relaxed, tokens", u"<r b></r>", true, true,
                  {"START_TAG r", "COMMENT ERR: Attr.value missing f. b", "END_TAG r", "END_DOCUMENT"}},
        TraceCase{"one end tag missing", u"<a><b></a>", true, true,
                  {"START_TAG a", "START_TAG b", "END_TAG b", "COMMENT ERR: expected: /b read: a", "END_TAG a",
                   "END_DOCUMENT"}},
        TraceCase{"two end tags missing", u"<a><b><c></a>", true, true,
                  {"START_TAG a", "START_TAG b", "START_TAG c", "END_TAG c", "COMMENT ERR: expected: /c read: a",
                   "END_TAG b", "COMMENT missing end tag /b inserted", "END_TAG a", "END_DOCUMENT"}},
        TraceCase{"two end tags missing, next", u"<a><b><c></a>", true, false,
                  {"START_TAG a", "START_TAG b", "START_TAG c", "END_TAG c", "END_TAG b", "END_TAG a",
                   "END_DOCUMENT"}},
        TraceCase{"end tag search ignores case", u"<a><B></b></A>", true, false,
                  {"START_TAG a", "START_TAG B", "END_TAG B", "END_TAG a", "END_DOCUMENT"}},
        TraceCase{"U+FEFF before the declaration", u"\uFEFF<?xml version='1.0'?><r/>", false, false,
                  {"! PI must not start with xml"}},
        TraceCase{"CDATA and DOCTYPE as tokens", u"<!DOCTYPE r [<!ELEMENT r ANY>]><r><![CDATA[<&>]]></r>", false,
                  true,
                  {"DOCDECL  r [<!ELEMENT r ANY>]", "START_TAG r", "CDSECT <&>", "END_TAG r", "END_DOCUMENT"}},
        TraceCase{"several roots and text at depth 0", u"x<a/><b/>", false, false,
                  {"TEXT x", "START_TAG a", "END_TAG a", "START_TAG b", "END_TAG b", "END_DOCUMENT"}},
        TraceCase{"'--' inside a comment and '<' in a value", u"<r a='<'><!-- a -- b --></r>", false, false,
                  {"START_TAG r", "END_TAG r", "END_DOCUMENT"}},
        TraceCase{"the empty document", u"", false, false, {"END_DOCUMENT"}}));

TEST(KXmlParserEdgeCases, EmptyElementDepthsAndRepeatedEnd) {
    KXmlParserPtr parser = parserOverText(u"<a/>");
    EXPECT_EQ(parser->getDepth(), 0);
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    EXPECT_TRUE(parser->isEmptyElementTag());
    EXPECT_EQ(parser->getDepth(), 1);
    ASSERT_EQ(parser->next(), XmlPullParser::END_TAG);
    EXPECT_EQ(XmlEventList::utf8(parser->getName()), "a");
    EXPECT_EQ(parser->getDepth(), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(parser->next(), XmlPullParser::END_DOCUMENT);
        EXPECT_EQ(parser->getDepth(), 0);
    }
    EXPECT_EQ(parser->nextToken(), XmlPullParser::END_DOCUMENT);
}

TEST(KXmlParserEdgeCases, LineEndsCountOneLineEach) {
    KXmlParserPtr parser = parserOverText(u"<r>\r\n\r<e/></r>");
    parser->next();  // r
    parser->next();  // the text
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(parser->getLineNumber(), 3);
    // A line feed itself sets the column to 1.
    EXPECT_EQ(parser->getColumnNumber(), 5);
}

TEST(KXmlParserEdgeCases, LineFeedInAttributeBecomesBlankTabStays) {
    KXmlParserPtr parser = parserOverText(u"<r a='x\ny\tz\r\nw' b=\"&#10;\"/>");
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(XmlEventList::utf8(parser->getAttributeValue(0)), "x y\tz w");
    // A reference is not a line feed of the document.
    EXPECT_EQ(XmlEventList::utf8(parser->getAttributeValue(1)), "\n");
}

TEST(KXmlParserEdgeCases, UppercaseXReferenceIsReadAsDecimalAndFails) {
    KXmlParserPtr parser = parserOverText(u"<r>&#X41;</r>");
    parser->next();
    EXPECT_THROW(parser->next(), lang::NumberFormatExceptionPtr);
}

TEST(KXmlParserEdgeCases, AttributeWithoutValueReadsOneInRelaxedMode) {
    KXmlParserPtr parser = parserOverText(u"<r b c='2'></r>", {.relaxed = true});
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    ASSERT_EQ(parser->getAttributeCount(), 2);
    EXPECT_EQ(XmlEventList::utf8(parser->getAttributeValue(0)), "1");
    EXPECT_EQ(XmlEventList::utf8(parser->getAttributeValue(1)), "2");
}

TEST(KXmlParserEdgeCases, AttributeValueByNameTakesTheLastAndIgnoresNamespace) {
    KXmlParserPtr repeated = parserOverText(u"<r b='1' b='2'/>");
    repeated->next();
    EXPECT_EQ(XmlEventList::utf8(repeated->getAttributeValue(lang::StringPtr(), jstr(u"b"))), "2");
    EXPECT_TRUE(repeated->getAttributeValue(lang::StringPtr(), jstr(u"c")).isNull());

    KXmlParserPtr prefixed = parserOverText(u"<r xmlns:p='u' p:b='1' c='3'/>", {.namespaces = true});
    prefixed->next();
    EXPECT_EQ(XmlEventList::utf8(prefixed->getAttributeValue(lang::StringPtr(), jstr(u"b"))), "1");
    EXPECT_EQ(XmlEventList::utf8(prefixed->getAttributeValue(jstr(u"u"), jstr(u"b"))), "1");
    EXPECT_TRUE(prefixed->getAttributeValue(jstr(u"v"), jstr(u"b")).isNull());
    EXPECT_EQ(XmlEventList::utf8(prefixed->getAttributeValue(jstr(u""), jstr(u"c"))), "3");
}

TEST(KXmlParserEdgeCases, ByteOrderMarkBeforeTheFirstTag) {
    KXmlParserPtr parser = parserOverBytes("\xEF\xBB\xBF<r>\xC3\xA9</r>");
    EXPECT_TRUE(parser->getInputEncoding().isNull());
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(parser->getColumnNumber(), 3);
    ASSERT_EQ(parser->next(), XmlPullParser::TEXT);
    EXPECT_EQ(XmlEventList::utf8(parser->getText()), "\xC3\xA9");
}

TEST(KXmlParserEdgeCases, DeclaredEncodingIsKnownOnceTheDeclarationIsRead) {
    KXmlParserPtr parser = parserOverBytes("<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE9</r>");
    EXPECT_TRUE(parser->getInputEncoding().isNull());
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(XmlEventList::utf8(parser->getInputEncoding()), "ISO-8859-1");
    ASSERT_EQ(parser->next(), XmlPullParser::TEXT);
    EXPECT_EQ(XmlEventList::utf8(parser->getText()), "\xC3\xA9");
}

// ASCII bytes are delivered one char each; bytes beyond ASCII are decoded as UTF-8.
TEST(KXmlParserEdgeCases, InputsShorterThanFourBytes) {
    const struct {
        std::string bytes;
        Lines expected;
    } cases[] = {
        {"", {"END_DOCUMENT"}},
        {"a", {"TEXT a", "END_DOCUMENT"}},
        {" \n", {"END_DOCUMENT"}},
        {"a\xC3\xA9", {"TEXT a\xC3\xA9", "END_DOCUMENT"}},
        {"\xC3", {"TEXT \xEF\xBF\xBD", "END_DOCUMENT"}},
        {"<a>", {"START_TAG a", "! Unexpected EOF"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(traceEvents(parserOverBytes(c.bytes), false), c.expected) << c.bytes.size() << " bytes";
    }
}

}  // namespace
