// The parser's exception: message building from message, position and cause, its fields, and the
// nested trace.
#include <gtest/gtest.h>

#include <string>

#include "support/CapturingLogWriter.h"
#include "NestedTrace.h"
#include "support/XmlTestInput.h"
#include "debug/Debug.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/System.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace {

namespace lang = ::tolv::base::java::lang;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParserException;
using ::org::xmlpull::v1::XmlPullParserExceptionPtr;
using ::org::xmlpull::v1::XmlPullParserPtr;
using namespace velmo::test;

std::string messageOf(const lang::ThrowablePtr& e) { return XmlEventList::utf8(e->getMessage()); }

TEST(XmlPullParserException, PlainMessageHasNoPosition) {
    XmlPullParserExceptionPtr e(new XmlPullParserException(jstr(u"bad")));
    EXPECT_EQ(messageOf(e), "bad");
    EXPECT_EQ(e->getLineNumber(), -1);
    EXPECT_EQ(e->getColumnNumber(), -1);
    EXPECT_TRUE(e->getDetail().isNull());
}

TEST(XmlPullParserException, MessageOfThreePieces) {
    KXmlParserPtr parser = parserOverText(u"<r>\n<e a='1'/></r>");
    parser->next();
    parser->next();
    parser->next();  // e, at line 2 column 11
    const std::string position = XmlEventList::utf8(parser->getPositionDescription());
    ASSERT_EQ(position.rfind("START_TAG (empty) <e a='1'>@2:11 in ", 0), 0u) << position;
    lang::ExceptionPtr cause(new lang::Exception(jstr(u"root")));
    const struct {
        lang::StringPtr message;
        bool withParser;
        bool withCause;
        std::string expected;
    } cases[] = {
        {jstr(u"m"), true, true, "m (position:" + position + ") caused by: tolv.base.java.lang.Exception: root"},
        {jstr(u"m"), true, false, "m (position:" + position + ") "},
        {jstr(u"m"), false, true, "m caused by: tolv.base.java.lang.Exception: root"},
        {jstr(u"m"), false, false, "m "},
        {lang::StringPtr(), true, false, "(position:" + position + ") "},
        {lang::StringPtr(), false, false, ""},
    };
    for (const auto& c : cases) {
        XmlPullParserExceptionPtr e(new XmlPullParserException(
            c.message, c.withParser ? XmlPullParserPtr(parser) : XmlPullParserPtr(),
            c.withCause ? lang::ThrowablePtr(cause) : lang::ThrowablePtr()));
        EXPECT_EQ(messageOf(e), c.expected);
        EXPECT_EQ(e->getLineNumber(), c.withParser ? 2 : -1);
        EXPECT_EQ(e->getColumnNumber(), c.withParser ? 11 : -1);
        EXPECT_EQ(e->getDetail().get(), c.withCause ? cause.get() : nullptr);
    }
}

TEST(XmlPullParserException, TraceWithoutDetailIsThePlainOne) {
    CapturingLogWriterPtr log = CapturingLogWriter::install();
    EXPECT_EQ(printedTrace(XmlPullParserExceptionPtr(new XmlPullParserException(jstr(u"plain")))),
              "org.xmlpull.v1.XmlPullParserException: plain\n");
    EXPECT_TRUE(log->messages().empty());
}

TEST(XmlPullParserException, NestedTraceLogsEachLinkThenPrintsTheInnermost) {
    CapturingLogWriterPtr log = CapturingLogWriter::install();
    EXPECT_EQ(printedTrace(twoLevelChain()), "tolv.base.java.lang.Exception: root\n");
    const std::string innerText = "inner caused by: tolv.base.java.lang.Exception: root";
    const std::vector<std::string> expected = {
        "outer caused by: org.xmlpull.v1.XmlPullParserException: " + innerText + "; nested exception is:",
        innerText + "; nested exception is:"};
    EXPECT_EQ(log->messages(), expected);
    for (const auto& entry : log->entries()) EXPECT_EQ(entry.level, 1);
}

TEST(XmlPullParserException, NestedTraceLogsNothingWhenErrorsAreOff) {
    CapturingLogWriterPtr log = CapturingLogWriter::install();
    com::kest::debug::Debug::errorEnabled = false;
    lang::ExceptionPtr root(new lang::Exception(jstr(u"root")));
    XmlPullParserExceptionPtr outer(new XmlPullParserException(jstr(u"outer"), XmlPullParserPtr(), root));
    const std::string printed = printedTrace(outer);
    com::kest::debug::Debug::errorEnabled = true;
    EXPECT_EQ(printed, "tolv.base.java.lang.Exception: root\n");
    EXPECT_TRUE(log->messages().empty());
}

}  // namespace
