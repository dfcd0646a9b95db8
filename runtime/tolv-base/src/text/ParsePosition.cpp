#include "tolv/base/java/text/ParsePosition.h"

namespace tolv::base::java::text {

ParsePosition::ParsePosition(std::int32_t start) : index(start) {}

ParsePosition::ParsePosition(const ParsePosition& other) : Extends(other), index(other.index) {}

ParsePosition::~ParsePosition() = default;

std::int32_t ParsePosition::getIndex() { return index; }
void ParsePosition::setIndex(std::int32_t newIndex) { index = newIndex; }

TOLV_REGISTER_CLASS_AT_LOAD(ParsePosition)

}  // namespace tolv::base::java::text
