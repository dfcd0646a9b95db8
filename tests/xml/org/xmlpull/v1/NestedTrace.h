#pragma once
// The exception chain of the nested-trace tests and the standard output of a trace.
#include <string>

#include "support/StdoutCapture.h"
#include "support/XmlTestInput.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/System.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace velmo::test {

// "outer" with the detail "inner", whose detail is the Exception "root".
inline ::org::xmlpull::v1::XmlPullParserExceptionPtr twoLevelChain() {
    namespace lang = ::tolv::base::java::lang;
    using ::org::xmlpull::v1::XmlPullParserException;
    using ::org::xmlpull::v1::XmlPullParserExceptionPtr;
    using ::org::xmlpull::v1::XmlPullParserPtr;
    lang::ExceptionPtr root(new lang::Exception(jstr(u"root")));
    XmlPullParserExceptionPtr inner(new XmlPullParserException(jstr(u"inner"), XmlPullParserPtr(), root));
    return XmlPullParserExceptionPtr(new XmlPullParserException(jstr(u"outer"), XmlPullParserPtr(), inner));
}

// What printStackTrace writes on standard output.
inline std::string printedTrace(const ::tolv::base::java::lang::ThrowablePtr& e) {
    StdoutCapture out;
    e->printStackTrace();
    ::tolv::base::java::lang::System::out()->flush();
    return out.text();
}

}  // namespace velmo::test
