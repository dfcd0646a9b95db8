#pragma once
// The cursor of a parse: where parsing continues. A parse that consumed nothing leaves it where
// it was, which is how parse operations report failure.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(ParsePosition, lang::ObjectPtr);

class ParsePosition : public lang::Extends<ParsePosition, lang::Object> {
    TOLV_CLASS(ParsePosition, "tolv.base.java.text.ParsePosition", None)
public:
    explicit ParsePosition(std::int32_t index);
    ParsePosition(const ParsePosition& other);
    ~ParsePosition() override;

    virtual std::int32_t getIndex();
    // Any value is stored.
    virtual void setIndex(std::int32_t index);

private:
    std::int32_t index;
};

}  // namespace tolv::base::java::text
