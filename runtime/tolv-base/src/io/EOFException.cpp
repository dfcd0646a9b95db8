#include "tolv/base/java/io/EOFException.h"

namespace tolv::base::java::io {

TOLV_EXCEPTION_SOURCE(EOFException)

}  // namespace tolv::base::java::io
