#include "tolv/base/java/text/FieldPosition.h"

namespace tolv::base::java::text {

FieldPosition::FieldPosition(std::int32_t fieldId) : field(fieldId) {}

FieldPosition::FieldPosition(const FieldPosition& other)
    : Extends(other), field(other.field), endIndex(other.endIndex), beginIndex(other.beginIndex) {}

FieldPosition::~FieldPosition() = default;

std::int32_t FieldPosition::getField() { return field; }
std::int32_t FieldPosition::getBeginIndex() { return beginIndex; }
std::int32_t FieldPosition::getEndIndex() { return endIndex; }
void FieldPosition::setBeginIndex(std::int32_t index) { beginIndex = index; }
void FieldPosition::setEndIndex(std::int32_t index) { endIndex = index; }

TOLV_REGISTER_CLASS_AT_LOAD(FieldPosition)

}  // namespace tolv::base::java::text
