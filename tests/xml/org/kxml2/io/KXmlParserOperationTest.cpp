// The pull operations over the parse events: require, nextText, nextTag, skipSubTree, the text
// characters, entities, features, properties and input changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/XmlTestInput.h"
#include "tolv/base/java/lang/Boolean.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace {

using namespace velmo::test;
using ::org::kxml2::io::KXmlParser;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParser;
using ::org::xmlpull::v1::XmlPullParserExceptionPtr;
namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
using Lines = std::vector<std::string>;

std::string u8(const lang::StringPtr& s) { return XmlEventList::utf8(s); }
std::string u8(const lang::ObjectPtr& o) { return o.isNull() ? "null" : u8(o->toString()); }

lang::StringPtr property(const char16_t* name) {
    return jstr((std::u16string(u"http://xmlpull.org/v1/doc/properties.html#") + name).c_str());
}

TEST(KXmlParserOperations, RequirePasses) {
    KXmlParserPtr p = parserOverText(u"<a xmlns='u'/>", {.namespaces = true});
    p->require(XmlPullParser::START_DOCUMENT, lang::StringPtr(), lang::StringPtr());
    p->next();
    p->require(XmlPullParser::START_TAG, lang::StringPtr(), lang::StringPtr());
    p->require(XmlPullParser::START_TAG, jstr(u"u"), jstr(u"a"));
    EXPECT_THROW(p->require(XmlPullParser::START_TAG, jstr(u""), jstr(u"a")), XmlPullParserExceptionPtr);
}

TEST(KXmlParserOperations, NextText) {
    KXmlParserPtr p = parserOverText(u"<r><a>x&amp;y</a><b/><c></c></r>");
    p->next();
    p->next();
    EXPECT_EQ(u8(p->nextText()), "x&y");
    EXPECT_EQ(p->getEventType(), XmlPullParser::END_TAG);
    p->next();
    EXPECT_EQ(u8(p->nextText()), "");
    p->next();
    EXPECT_EQ(u8(p->nextText()), "");
    EXPECT_EQ(u8(p->getName()), "c");
}

TEST(KXmlParserOperations, NextTagSkipsWhitespace) {
    KXmlParserPtr p = parserOverText(u"<r>\n  <e/>\n</r>");
    const std::int32_t expected[] = {XmlPullParser::START_TAG, XmlPullParser::START_TAG, XmlPullParser::END_TAG,
                                     XmlPullParser::END_TAG};
    const char* const names[] = {"r", "e", "e", "r"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p->nextTag(), expected[i]);
        EXPECT_EQ(u8(p->getName()), names[i]);
    }
}

TEST(KXmlParserOperations, SkipSubTree) {
    KXmlParserPtr p = parserOverText(u"<r><a><a/><c>t</c></a><d/></r>");
    p->next();
    p->next();
    p->skipSubTree();
    EXPECT_EQ(p->getEventType(), XmlPullParser::END_TAG);
    EXPECT_EQ(u8(p->getName()), "a");
    EXPECT_EQ(p->getDepth(), 2);
    EXPECT_EQ(p->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(u8(p->getName()), "d");
    EXPECT_THROW(p->next() == XmlPullParser::END_TAG ? p->skipSubTree() : void(), XmlPullParserExceptionPtr);
}

TEST(KXmlParserOperations, SkipSubTreeEndsAtTheEndOfTheDocument) {
    // Relaxed mode reports a start tag cut off by the end of input without opening it.
    KXmlParserPtr p = parserOverText(u"<a", {.relaxed = true});
    ASSERT_EQ(p->next(), XmlPullParser::START_TAG);
    p->skipSubTree();
    EXPECT_EQ(p->getEventType(), XmlPullParser::END_DOCUMENT);
}

TEST(KXmlParserOperations, TextCharactersAreTheParsersOwnBuffer) {
    KXmlParserPtr p = parserOverText(u"<r>abc<!--x-->&amp;</r>");
    lang::IntArrayPtr holder(new lang::IntArray(2));
    EXPECT_TRUE(p->getTextCharacters(holder).isNull());
    EXPECT_EQ((*holder)[0], -1);
    EXPECT_EQ((*holder)[1], -1);
    p->nextToken();
    EXPECT_TRUE(p->getTextCharacters(holder).isNull());
    ASSERT_EQ(p->nextToken(), XmlPullParser::TEXT);
    const lang::CharArrayPtr first = p->getTextCharacters(holder);
    EXPECT_EQ((*holder)[0], 0);
    EXPECT_EQ((*holder)[1], 3);
    EXPECT_EQ(std::u16string(first->data, 3), u"abc");
    ASSERT_EQ(p->nextToken(), XmlPullParser::COMMENT);
    EXPECT_EQ(p->getTextCharacters(holder).get(), first.get());
    EXPECT_EQ((*holder)[1], 1);
    ASSERT_EQ(p->nextToken(), XmlPullParser::ENTITY_REF);
    const lang::CharArrayPtr name = p->getTextCharacters(holder);
    EXPECT_EQ((*holder)[1], 3);
    EXPECT_EQ(std::u16string(name->data, 3), u"amp");
    EXPECT_EQ(u8(p->getText()), "&");
    EXPECT_EQ(u8(p->getName()), "amp");
}

TEST(KXmlParserOperations, DefinedEntitiesAreTextAndLastOneInput) {
    KXmlParserPtr p(new KXmlParser());
    EXPECT_THROW(p->defineEntityReplacementText(jstr(u"e"), jstr(u"v")), lang::RuntimeExceptionPtr);
    p->setInput(jio::ReaderPtr(new TextReader(u"<r>&e;&lt;</r>")));
    p->defineEntityReplacementText(jstr(u"e"), jstr(u"<b>&amp;"));
    EXPECT_EQ(traceEvents(p, false), (Lines{"START_TAG r", "TEXT <b>&amp;<", "END_TAG r", "END_DOCUMENT"}));
    // A new input starts from the predefined entities again.
    p->setInput(jio::ReaderPtr(new TextReader(u"<r>&e;</r>")));
    EXPECT_EQ(traceEvents(p, false), (Lines{"START_TAG r", "! unresolved: &e;"}));
}

TEST(KXmlParserOperations, Features) {
    KXmlParserPtr p(new KXmlParser());
    const lang::StringPtr namespaces = XmlPullParser::FEATURE_PROCESS_NAMESPACES();
    EXPECT_FALSE(p->getFeature(namespaces));
    EXPECT_FALSE(p->getFeature(relaxedFeature()));
    p->setFeature(jstr(u"http://xmlpull.org/v1/doc/features.html#process-namespaces"), true);
    p->setFeature(relaxedFeature(), true);
    EXPECT_TRUE(p->getFeature(namespaces));
    EXPECT_TRUE(p->getFeature(relaxedFeature()));
    EXPECT_FALSE(p->getFeature(jstr(u"http://xmlpull.org/v1/doc/features.html#validation")));
    EXPECT_FALSE(p->getFeature(lang::StringPtr()));
}

TEST(KXmlParserOperations, Properties) {
    KXmlParserPtr p = parserOverText(u"<?xml version='1.0' standalone='yes'?><r/>");
    EXPECT_TRUE(p->getProperty(property(u"xmldecl-version")).isNull());
    EXPECT_TRUE(p->getProperty(property(u"xmldecl-standalone")).isNull());
    EXPECT_EQ(u8(p->getProperty(property(u"location"))).rfind("tolv.base.java.io.Reader@", 0), 0u);
    p->next();
    EXPECT_EQ(u8(p->getProperty(property(u"xmldecl-version"))), "1.0");
    EXPECT_EQ(u8(p->getProperty(property(u"xmldecl-standalone"))), "true");
    EXPECT_TRUE(p->getProperty(jstr(u"http://xmlpull.org/v1/doc/properties.html#other")).isNull());

    p->setProperty(property(u"location"), jstr(u"symbols/arrow.svg"));
    EXPECT_EQ(u8(p->getProperty(property(u"location"))), "symbols/arrow.svg");
    EXPECT_EQ(u8(p->getPositionDescription()), "START_TAG (empty) <r>@1:42 in symbols/arrow.svg");

    KXmlParserPtr no = parserOverText(u"<?xml version='1.1' encoding='x' standalone='no'?><r/>");
    no->next();
    EXPECT_EQ(u8(no->getProperty(property(u"xmldecl-version"))), "1.1");
    EXPECT_EQ(u8(no->getProperty(property(u"xmldecl-standalone"))), "false");
    EXPECT_EQ(u8(no->getInputEncoding()), "x");
}

TEST(KXmlParserOperations, PositionDescriptions) {
    KXmlParserPtr p = parserOverText(u"<r xmlns:p='u' p:a='1' b='2'>  <p:e/>a somewhat longer text</r>",
                                     {.namespaces = true});
    p->setProperty(property(u"location"), jstr(u"f"));
    Lines got;
    for (;;) {
        const std::int32_t event = p->nextToken();
        got.push_back(u8(p->getPositionDescription()));
        if (event == XmlPullParser::END_DOCUMENT) break;
    }
    EXPECT_EQ(got, (Lines{"START_TAG <r {u}p:a='1' b='2'>@1:29 in f", "TEXT (whitespace)@1:31 in f",
                          "START_TAG (empty) <{u}p:e>@1:37 in f", "END_TAG </{u}p:e>@1:37 in f",
                          "TEXT a somewhat longe...@1:59 in f", "END_TAG </r>@1:63 in f",
                          "END_DOCUMENT null@1:63 in f"}));
}

TEST(KXmlParserOperations, ReleasingTheInputAndASecondDocument) {
    KXmlParserPtr p = parserOverText(u"<a><b><c></a>\r", {.relaxed = true});
    for (int i = 0; i < 4; ++i) p->nextToken();  // up to END_TAG c, two end tags still owed
    p->setInput(jio::ReaderPtr());
    EXPECT_TRUE(p->getProperty(property(u"location")).isNull());
    EXPECT_EQ(p->getEventType(), XmlPullParser::START_DOCUMENT);

    p->setInput(jio::ReaderPtr(new TextReader(u"\n<x/>")));
    ASSERT_EQ(p->nextToken(), XmlPullParser::IGNORABLE_WHITESPACE);
    EXPECT_EQ(u8(p->getText()), "\n");
    ASSERT_EQ(p->nextToken(), XmlPullParser::START_TAG);
    EXPECT_EQ(p->getLineNumber(), 2);
    EXPECT_EQ(traceEvents(p, true), (Lines{"END_TAG x", "END_DOCUMENT"}));
}

TEST(KXmlParserOperations, CopySharesTheBuffers) {
    KXmlParserPtr p = parserOverText(u"<r>t<a/></r>");
    p->next();
    KXmlParserPtr copy(static_cast<KXmlParser*>(p->newCopy()));
    // Positions are the copy's own; the chars come from the one source buffer.
    ASSERT_EQ(copy->next(), XmlPullParser::TEXT);
    ASSERT_EQ(p->next(), XmlPullParser::TEXT);
    lang::IntArrayPtr holder(new lang::IntArray(2));
    EXPECT_EQ(copy->getTextCharacters(holder).get(), p->getTextCharacters(holder).get());
    EXPECT_EQ(u8(copy->getText()), "t");
    EXPECT_EQ(copy->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(u8(copy->getName()), "a");
}

TEST(KXmlParserOperations, AttributeTypeAndDefault) {
    KXmlParserPtr p = parserOverText(u"<r a='1'/>");
    p->next();
    EXPECT_EQ(u8(p->getAttributeType(0)), "CDATA");
    EXPECT_FALSE(p->isAttributeDefault(0));
}

TEST(KXmlParserOperations, WhitespaceFlag) {
    KXmlParserPtr p = parserOverText(u"<r> \n<![CDATA[ ]]>x</r>");
    p->nextToken();
    ASSERT_EQ(p->nextToken(), XmlPullParser::TEXT);
    EXPECT_TRUE(p->isWhitespace());
    ASSERT_EQ(p->nextToken(), XmlPullParser::CDSECT);
    p->isWhitespace();
    ASSERT_EQ(p->nextToken(), XmlPullParser::TEXT);
    EXPECT_FALSE(p->isWhitespace());
}

}  // namespace
