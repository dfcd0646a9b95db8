#include "xml/org/xmlpull/v1/XmlPullParserException.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace org::xmlpull::v1 {

using namespace java::lang;

namespace {

StringPtr composeMessage(const StringPtr& message, const XmlPullParserPtr& parser, const ThrowablePtr& chain) {
    StringPtr text = message.isNull() ? StringPtr(new String(u"")) : message + u" ";
    if (!parser.isNull()) text = text + u"(position:" + parser->getPositionDescription() + u") ";
    if (!chain.isNull()) text = text + u"caused by: " + chain->toString();
    return text;
}

}  // namespace

XmlPullParserException::XmlPullParserException(const StringPtr& message) : Extends(message) {}

XmlPullParserException::XmlPullParserException(const StringPtr& message, const XmlPullParserPtr& parser,
                                               const ThrowablePtr& chain)
    : Extends(composeMessage(message, parser, chain)), detail(chain) {
    if (!parser.isNull()) {
        row = parser->getLineNumber();
        column = parser->getColumnNumber();
    }
}

ThrowablePtr XmlPullParserException::getDetail() { return detail; }
std::int32_t XmlPullParserException::getLineNumber() { return row; }
std::int32_t XmlPullParserException::getColumnNumber() { return column; }

void XmlPullParserException::printStackTrace() {
    if (detail.isNull()) {
        Exception::printStackTrace();
        return;
    }
    // The log lines go first and outside System::err's monitor: the logging locks come before the
    // print-stream monitors in the lock order. The chain keeps every link alive.
    Throwable* last = this;
    for (;;) {
        auto* link = dynamic_cast<XmlPullParserException*>(last);
        if (link == nullptr || link->detail.isNull()) break;
        if (com::kest::debug::Debug::errorEnabled.load()) {
            com::kest::debug::Debug::error(link->getMessage() + u"; nested exception is:");
        }
        last = link->detail.get();
    }
    MonitorGuard guard(System::err());
    last->printStackTrace();
}

TOLV_EXCEPTION_SOURCE(XmlPullParserException)

}  // namespace org::xmlpull::v1
