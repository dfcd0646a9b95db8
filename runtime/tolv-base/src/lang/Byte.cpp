#include "tolv/base/java/lang/Byte.h"

namespace tolv::base::java::lang {

Byte::~Byte() = default;

TOLV_REGISTER_CLASS_AT_LOAD(Byte)

}  // namespace tolv::base::java::lang
