// The pull interface itself: run-time names, and every operation throwing "NOT IMPLEMENTED"
// until a parser provides it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/XmlEventList.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "xml/org/kxml2/io/KXmlParser.h"
#include "xml/org/xmlpull/v1/XmlPullParser.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace {

namespace lang = ::tolv::base::java::lang;
using ::org::kxml2::io::KXmlParser;
using ::org::xmlpull::v1::XmlPullParser;
using ::org::xmlpull::v1::XmlPullParserException;
using velmo::test::XmlEventList;

// Implements the interface and provides nothing.
TOLV_DECLARE_PTR(BareParser, lang::ObjectPtr);
class BareParser : public lang::Extends<BareParser, lang::Object, XmlPullParser> {
    TOLV_CLASS(BareParser, "velmo.test.BareParser", Default)
};

std::string nameOf(const lang::ClassPtr& c) { return XmlEventList::utf8(c->getName()); }

TEST(XmlPullParser, RunTimeNames) {
    EXPECT_EQ(nameOf(XmlPullParser::classInfo()), "org.xmlpull.v1.XmlPullParser");
    EXPECT_TRUE(XmlPullParser::classInfo()->isInterface());
    EXPECT_EQ(XmlEventList::utf8(XmlPullParser::classInfo()->toString()), "interface org.xmlpull.v1.XmlPullParser");

    EXPECT_EQ(nameOf(KXmlParser::classInfo()), "org.kxml2.io.KXmlParser");
    EXPECT_EQ(nameOf(KXmlParser::classInfo()->getSuperclass()), "tolv.base.java.lang.Object");
    EXPECT_TRUE(lang::Object::instanceOf(lang::ObjectPtr(new KXmlParser()), XmlPullParser::classInfo().get()));

    EXPECT_EQ(nameOf(XmlPullParserException::classInfo()), "org.xmlpull.v1.XmlPullParserException");
    EXPECT_EQ(nameOf(XmlPullParserException::classInfo()->getSuperclass()), "tolv.base.java.lang.Exception");

    EXPECT_EQ(XmlEventList::utf8(XmlPullParser::NO_NAMESPACE()), "");
    EXPECT_EQ(XmlEventList::utf8(XmlPullParser::FEATURE_PROCESS_NAMESPACES()),
              "http://xmlpull.org/v1/doc/features.html#process-namespaces");
}

TEST(XmlPullParser, EventTypeNamesAreIndexedByType) {
    const char* const expected[] = {"START_DOCUMENT", "END_DOCUMENT", "START_TAG", "END_TAG",
                                    "TEXT", "CDSECT", "ENTITY_REF", "IGNORABLE_WHITESPACE",
                                    "PROCESSING_INSTRUCTION", "COMMENT", "DOCDECL"};
    const lang::StringArrayPtr& names = KXmlParser::eventTypeNames();
    ASSERT_EQ(names->length, 11);
    const std::int32_t types[] = {XmlPullParser::START_DOCUMENT, XmlPullParser::END_DOCUMENT, XmlPullParser::START_TAG,
                                  XmlPullParser::END_TAG, XmlPullParser::TEXT, XmlPullParser::CDSECT,
                                  XmlPullParser::ENTITY_REF, XmlPullParser::IGNORABLE_WHITESPACE,
                                  XmlPullParser::PROCESSING_INSTRUCTION, XmlPullParser::COMMENT, XmlPullParser::DOCDECL};
    for (std::int32_t i = 0; i < 11; ++i) {
        EXPECT_EQ(types[i], i);
        EXPECT_EQ(XmlEventList::utf8((*names)[i]), expected[i]);
    }
}

TEST(XmlPullParser, EveryOperationThrowsNotImplemented) {
    BareParserPtr bare(new BareParser());
    XmlPullParser& p = *bare;
    const lang::StringPtr s;
    const std::function<void()> calls[] = {
        [&] { p.setFeature(s, true); },
        [&] { p.getFeature(s); },
        [&] { p.setProperty(s, lang::ObjectPtr()); },
        [&] { p.getProperty(s); },
        [&] { p.setInput(::tolv::base::java::io::InputStreamPtr(), s); },
        [&] { p.setInput(::tolv::base::java::io::ReaderPtr()); },
        [&] { p.getInputEncoding(); },
        [&] { p.defineEntityReplacementText(s, s); },
        [&] { p.getNamespaceCount(0); },
        [&] { p.getNamespacePrefix(0); },
        [&] { p.getNamespaceUri(0); },
        [&] { p.getNamespace(); },
        [&] { p.getNamespace(s); },
        [&] { p.getDepth(); },
        [&] { p.getPositionDescription(); },
        [&] { p.getLineNumber(); },
        [&] { p.getColumnNumber(); },
        [&] { p.isWhitespace(); },
        [&] { p.getText(); },
        [&] { p.getTextCharacters(lang::IntArrayPtr()); },
        [&] { p.getName(); },
        [&] { p.getPrefix(); },
        [&] { p.isEmptyElementTag(); },
        [&] { p.getAttributeCount(); },
        [&] { p.getAttributeNamespace(0); },
        [&] { p.getAttributeName(0); },
        [&] { p.getAttributePrefix(0); },
        [&] { p.getAttributeType(0); },
        [&] { p.isAttributeDefault(0); },
        [&] { p.getAttributeValue(s, s); },
        [&] { p.getAttributeValue(0); },
        [&] { p.getEventType(); },
        [&] { p.next(); },
        [&] { p.nextToken(); },
        [&] { p.require(0, s, s); },
        [&] { p.nextText(); },
        [&] { p.nextTag(); },
    };
    ASSERT_EQ(std::size(calls), 37u);
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        try {
            calls[i]();
            ADD_FAILURE() << "operation " << i << " returned";
        } catch (const char* text) {
            EXPECT_STREQ(text, "NOT IMPLEMENTED") << "operation " << i;
        }
    }
}

}  // namespace
