// Namespace processing: declarations in nested scopes, the counts per depth, the reserved
// prefixes, attribute namespaces and undefined prefixes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/XmlTestInput.h"

namespace {

using namespace velmo::test;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParser;
namespace lang = ::tolv::base::java::lang;

std::string u8(const lang::StringPtr& s) { return XmlEventList::utf8(s); }

// "{namespace}prefix:name" of the current tag, "-" for a null prefix.
std::string tagOf(const KXmlParserPtr& p) {
    return "{" + u8(p->getNamespace()) + "}" + (p->getPrefix().isNull() ? "-" : u8(p->getPrefix())) + ":" +
           u8(p->getName());
}

std::string attributeOf(const KXmlParserPtr& p, std::int32_t i) {
    return "{" + u8(p->getAttributeNamespace(i)) + "}" +
           (p->getAttributePrefix(i).isNull() ? "-" : u8(p->getAttributePrefix(i))) + ":" + u8(p->getAttributeName(i)) +
           "=" + u8(p->getAttributeValue(i));
}

TEST(KXmlParserNamespaces, NestedScopes) {
    KXmlParserPtr p = parserOverText(
        u"<a xmlns='u1' xmlns:p='u2'><p:b xmlns:p='u3' p:x='1' y='2'><c/></p:b><p:d/></a>", {.namespaces = true});
    ASSERT_EQ(p->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(tagOf(p), "{u1}-:a");
    EXPECT_EQ(p->getAttributeCount(), 0);
    EXPECT_EQ(p->getNamespaceCount(0), 0);
    EXPECT_EQ(p->getNamespaceCount(1), 2);

    ASSERT_EQ(p->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(tagOf(p), "{u3}p:b");
    ASSERT_EQ(p->getAttributeCount(), 2);
    EXPECT_EQ(attributeOf(p, 0), "{u3}p:x=1");
    EXPECT_EQ(attributeOf(p, 1), "{}-:y=2");
    EXPECT_EQ(p->getNamespaceCount(2), 3);
    const char* const prefixes[] = {"null", "p", "p"};
    const char* const uris[] = {"u1", "u2", "u3"};
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(u8(p->getNamespacePrefix(i)), prefixes[i]);
        EXPECT_EQ(u8(p->getNamespaceUri(i)), uris[i]);
    }
    EXPECT_EQ(u8(p->getNamespace(jstr(u"p"))), "u3");
    EXPECT_EQ(u8(p->getNamespace(lang::StringPtr())), "u1");
    EXPECT_TRUE(p->getNamespace(jstr(u"q")).isNull());

    ASSERT_EQ(p->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(tagOf(p), "{u1}-:c");
    EXPECT_EQ(p->getNamespaceCount(3), 3);
    ASSERT_EQ(p->next(), XmlPullParser::END_TAG);  // c
    ASSERT_EQ(p->next(), XmlPullParser::END_TAG);  // b: its declarations still count
    EXPECT_EQ(tagOf(p), "{u3}p:b");
    EXPECT_EQ(p->getNamespaceCount(2), 3);

    ASSERT_EQ(p->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(tagOf(p), "{u2}p:d");
    EXPECT_EQ(p->getNamespaceCount(2), 2);
    p->next();
    ASSERT_EQ(p->next(), XmlPullParser::END_TAG);
    EXPECT_EQ(tagOf(p), "{u1}-:a");
    EXPECT_EQ(p->next(), XmlPullParser::END_DOCUMENT);
}

TEST(KXmlParserNamespaces, ReservedPrefixes) {
    KXmlParserPtr p = parserOverText(u"<a xml:lang='de'/>", {.namespaces = true});
    p->next();
    EXPECT_EQ(u8(p->getNamespace(jstr(u"xml"))), "http://www.w3.org/XML/1998/namespace");
    EXPECT_EQ(u8(p->getNamespace(jstr(u"xmlns"))), "http://www.w3.org/2000/xmlns/");
    EXPECT_EQ(attributeOf(p, 0), "{http://www.w3.org/XML/1998/namespace}xml:lang=de");
    EXPECT_EQ(tagOf(p), "{}-:a");
}

TEST(KXmlParserNamespaces, EmptyDefaultNamespaceUndeclares) {
    KXmlParserPtr p = parserOverText(u"<a xmlns='u'><b xmlns=''/></a>", {.namespaces = true});
    p->next();
    EXPECT_EQ(tagOf(p), "{u}-:a");
    p->next();
    EXPECT_EQ(tagOf(p), "{}-:b");
}

TEST(KXmlParserNamespaces, UndefinedPrefixesInRelaxedMode) {
    KXmlParserPtr p = parserOverText(u"<p:a q:b='1'/>", {.relaxed = true, .namespaces = true});
    ASSERT_EQ(p->nextToken(), XmlPullParser::START_TAG);
    EXPECT_EQ(tagOf(p), "{}p:a");
    EXPECT_TRUE(p->getAttributeNamespace(0).isNull());
    EXPECT_EQ(u8(p->getAttributePrefix(0)), "q");
    EXPECT_EQ(u8(p->getAttributeName(0)), "b");
    EXPECT_EQ(p->nextToken(), XmlPullParser::END_TAG);
    ASSERT_EQ(p->nextToken(), XmlPullParser::COMMENT);
    EXPECT_EQ(u8(p->getText()), "ERR: undefined prefix: p");
}

TEST(KXmlParserNamespaces, WithoutProcessingNamesStayAsWritten) {
    KXmlParserPtr p = parserOverText(u"<p:a xmlns:p='u' p:b='1'/>");
    p->next();
    EXPECT_EQ(tagOf(p), "{}-:p:a");
    ASSERT_EQ(p->getAttributeCount(), 2);
    EXPECT_EQ(attributeOf(p, 0), "{}-:xmlns:p=u");
    EXPECT_EQ(attributeOf(p, 1), "{}-:p:b=1");
    EXPECT_EQ(p->getNamespaceCount(1), 0);
}

}  // namespace
