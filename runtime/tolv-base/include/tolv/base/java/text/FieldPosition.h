#pragma once
// Where a format reports the place of one field in the text it produced.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(FieldPosition, lang::ObjectPtr);

// Equality is identity: two positions holding the same values are not equal.
class FieldPosition : public lang::Extends<FieldPosition, lang::Object> {
    TOLV_CLASS(FieldPosition, "tolv.base.java.text.FieldPosition", None)
public:
    explicit FieldPosition(std::int32_t field);
    FieldPosition(const FieldPosition& other);
    ~FieldPosition() override;

    virtual std::int32_t getField();
    virtual std::int32_t getBeginIndex();
    virtual std::int32_t getEndIndex();
    // Any value is stored.
    virtual void setBeginIndex(std::int32_t index);
    virtual void setEndIndex(std::int32_t index);

private:
    std::int32_t field;
    std::int32_t endIndex = 0;
    std::int32_t beginIndex = 0;
};

}  // namespace tolv::base::java::text
