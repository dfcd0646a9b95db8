#pragma once
// The base of every text format: formatting an object into a buffer and parsing an object back,
// both with their cursor objects.
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/StringBufferPtr.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/text/FieldPosition.h"
#include "tolv/base/java/text/ParsePosition.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(Format, lang::ObjectPtr);

class Format : public lang::Extends<Format, lang::Object, io::Serializable, lang::Cloneable> {
    TOLV_CLASS(Format, "tolv.base.java.text.Format", None)
public:
    Format();
    Format(const Format& other);
    ~Format() override;

    // The copy of the dynamic class.
    lang::ObjectPtr clone() override;

    // Appends the object's text and returns the buffer. "NOT IMPLEMENTED" here.
    virtual lang::StringBufferPtr format(const lang::ObjectPtr& obj, const lang::StringBufferPtr& toAppendTo,
                                         const FieldPositionPtr& pos);
    // The positioned parse from index 0; ParseException "Format.parseObject(String) failed" with
    // offset 0 when the index stayed 0, whatever the parse returned.
    virtual lang::ObjectPtr parseObject(const lang::StringPtr& source);
    // "NOT IMPLEMENTED" here.
    virtual lang::ObjectPtr parseObject(const lang::StringPtr& source, const ParsePositionPtr& status);

    // The text of the positioned format into a new buffer, for field 0.
    lang::StringPtr format(const lang::ObjectPtr& obj);
};

}  // namespace tolv::base::java::text
