#pragma once
// The error of the pull interface: a message with the parser's position and the cause it wraps.
#include <cstdint>

#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/lang/Throwable.h"
#include "xml/org/xmlpull/v1/XmlPullParser.h"

namespace org::xmlpull::v1 {

TOLV_EXCEPTION(
    XmlPullParserException, ::tolv::base::java::lang::Exception, "org.xmlpull.v1.XmlPullParserException", None,
    Custom,
    // This message; row and column -1, no detail.
    explicit XmlPullParserException(const java::lang::StringPtr& message);
    // The message, a blank, "(position:" + the parser's position + ") " and "caused by: " + the
    // chain's text, each piece left out when its argument is null; row and column are the
    // parser's, the chain becomes the detail.
    XmlPullParserException(const java::lang::StringPtr& message, const XmlPullParserPtr& parser,
                           const java::lang::ThrowablePtr& chain);

    virtual java::lang::ThrowablePtr getDetail();
    virtual std::int32_t getLineNumber();
    virtual std::int32_t getColumnNumber();

    using Throwable::printStackTrace;
    // With a detail: logs "; nested exception is:" lines for this exception and every further one
    // with a detail down the chain, holding no lock, then prints the last detail's trace holding
    // System::err's monitor. Without one, the plain trace.
    void printStackTrace() override;

    protected:
    java::lang::ThrowablePtr detail;
    std::int32_t row = -1;
    std::int32_t column = -1;);

}  // namespace org::xmlpull::v1
