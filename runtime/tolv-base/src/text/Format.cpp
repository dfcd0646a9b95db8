#include "tolv/base/java/text/Format.h"

#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/ParseException.h"

namespace tolv::base::java::text {

using lang::ObjectPtr;
using lang::StringBuffer;
using lang::StringBufferPtr;
using lang::StringPtr;

Format::Format() = default;

Format::Format(const Format& other) = default;

Format::~Format() = default;

ObjectPtr Format::clone() { return Object::clone(); }

StringBufferPtr Format::format(const ObjectPtr&, const StringBufferPtr&, const FieldPositionPtr&) {
    lang::throwNotImplemented();
}

ObjectPtr Format::parseObject(const StringPtr& source) {
    const ParsePositionPtr status(new ParsePosition(0));
    ObjectPtr result = parseObject(source, status);
    if (status->getIndex() == 0) {
        throw ParseExceptionPtr(new ParseException(lang::String::fromUTF8("Format.parseObject(String) failed"), 0));
    }
    return result;
}

ObjectPtr Format::parseObject(const StringPtr&, const ParsePositionPtr&) { lang::throwNotImplemented(); }

StringPtr Format::format(const ObjectPtr& obj) {
    const StringBufferPtr buffer(new StringBuffer());
    return format(obj, buffer, FieldPositionPtr(new FieldPosition(0)))->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(Format)

}  // namespace tolv::base::java::text
