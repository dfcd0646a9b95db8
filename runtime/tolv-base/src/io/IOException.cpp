#include "tolv/base/java/io/IOException.h"

namespace tolv::base::java::io {

TOLV_EXCEPTION_SOURCE(IOException)

}  // namespace tolv::base::java::io
