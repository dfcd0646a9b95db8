#include "tolv/base/java/lang/Void.h"

namespace tolv::base::java::lang {

Void::~Void() = default;

TOLV_REGISTER_CLASS_AT_LOAD(Void)

}  // namespace tolv::base::java::lang
